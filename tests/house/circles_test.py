#!/usr/bin/env python3
"""Holds the toolkit's circles to docs/architecture.md: every pair of toolkit
folders that include each other must be named under "Circles that stay", and
every pair named there must still be a circle. Prints each difference."""
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
TOOLKIT = ["startup", "pointer", "draw", "windows", "controls", "dialogs", "launcher"]
INCLUDE = re.compile(r'^\s*#\s*include\s+[<"](?:dravo/)?([a-z_]+)/[^">]+[">]', re.M)


def includes(folder):
    found = set()
    for base in (os.path.join(ROOT, "src", folder), os.path.join(ROOT, "include", "dravo", folder)):
        if not os.path.isdir(base):
            continue
        for name in os.listdir(base):
            if name.endswith((".h", ".cpp")):
                with open(os.path.join(base, name), encoding="utf-8") as f:
                    found.update(INCLUDE.findall(f.read()))
    return found


uses = {folder: includes(folder) for folder in TOOLKIT}
actual = {frozenset((a, b)) for a in TOOLKIT for b in TOOLKIT
          if a < b and b in uses[a] and a in uses[b]}

with open(os.path.join(ROOT, "docs", "architecture.md"), encoding="utf-8") as f:
    text = f.read()
section = text.split("## Circles that stay", 1)[1].split("\n## ", 1)[0]
named = {frozenset(pair) for pair in re.findall(r"^- \*\*([a-z]+) and ([a-z]+)\*\*", section, re.M)}

faults = [f"{' and '.join(sorted(p))} include each other, but docs/architecture.md does not name it"
          for p in sorted(actual - named, key=sorted)]
faults += [f"docs/architecture.md names {' and '.join(sorted(p))}, which no longer include each other"
           for p in sorted(named - actual, key=sorted)]
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
