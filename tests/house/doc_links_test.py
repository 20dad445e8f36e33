#!/usr/bin/env python3
"""Every relative link in README.md and docs/*.md points to a file or directory
that exists, and a link with #anchor to a heading of the Markdown page it names
(anchors as GitHub makes them from headings). Prints every broken link and
fails on any."""
import glob
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^```")


def without_code(text):
    """The page's lines outside fenced blocks, with inline code removed."""
    lines, inside = [], False
    for line in text.splitlines():
        if FENCE.match(line):
            inside = not inside
            continue
        if not inside:
            lines.append(re.sub(r"`[^`]*`", "", line))
    return lines


def anchors(path):
    """The anchors GitHub gives the headings of a Markdown page."""
    seen, result = {}, set()
    with open(path, encoding="utf-8") as f:
        text = f.read()
    inside = False
    for line in text.splitlines():
        if FENCE.match(line):
            inside = not inside
            continue
        m = HEADING.match(line) if not inside else None
        if not m:
            continue
        slug = re.sub(r"[^\w\- ]", "", m.group(1).lower()).replace(" ", "-")
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        result.add(slug if n == 0 else f"{slug}-{n}")
    return result


pages = [os.path.join(ROOT, "README.md")] + sorted(glob.glob(os.path.join(ROOT, "docs", "*.md")))
faults = []
checked = 0
for page in pages:
    with open(page, encoding="utf-8") as f:
        lines = without_code(f.read())
    for number, line in enumerate(lines, 1):
        for target in LINK.findall(line):
            if re.match(r"^[a-z]+:", target):
                continue  # http:, https:, mailto: and the like are not checked
            checked += 1
            path, _, anchor = target.partition("#")
            where = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            name = os.path.relpath(page, ROOT)
            if not os.path.exists(where):
                faults.append(f"{name}: {target}: no such file")
            elif anchor and not where.endswith(".md"):
                faults.append(f"{name}: {target}: an anchor in a page that is not Markdown")
            elif anchor and anchor not in anchors(where):
                faults.append(f"{name}: {target}: no heading with that anchor")
for fault in faults:
    print(fault)
print(f"{checked} relative links checked in {len(pages)} pages, {len(faults)} broken")
sys.exit(1 if faults else 0)
