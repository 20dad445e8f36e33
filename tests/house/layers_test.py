#!/usr/bin/env python3
"""Holds the layers below the toolkit to their order: each folder includes only
its own files and those of the folders listed before it, in src/ and in
include/dravo/ alike. Prints every include that runs upward and fails on any."""
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
ORDER = ["machine", "graphics", "script", "hosts"]
TOOLKIT = ["startup", "pointer", "draw", "windows", "controls", "dialogs", "launcher", "demo"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"(?:dravo/)?([a-z_]+)/[^"]+"', re.M)

def folder_files(folder):
    for base in (os.path.join(ROOT, "src", folder), os.path.join(ROOT, "include", "dravo", folder)):
        if os.path.isdir(base):
            for name in sorted(os.listdir(base)):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(base, name)

faults = []
for rank, folder in enumerate(ORDER):
    allowed = set(ORDER[: rank + 1])
    for path in folder_files(folder):
        with open(path, encoding="utf-8") as f:
            for target in INCLUDE.findall(f.read()):
                if target not in allowed and (target in ORDER or target in TOOLKIT):
                    faults.append(f"{os.path.relpath(path, ROOT)} includes {target}/ (above {folder}/)")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
