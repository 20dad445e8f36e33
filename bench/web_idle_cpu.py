#!/usr/bin/env python3
"""The idle demo in a browser tab uses next to no CPU: builds the web page
(scripts/web --build-only), opens it in chromium headless, lets the welcome
screen come and settle, then reads the user and system time of chromium and
all its processes (browser, renderer, GPU, utility) from /proc/PID/stat over
10 seconds and prints the share of one core; afterwards it checks that the
welcome screen was up. The same figure for an empty page is printed beside
it, as chromium's own floor.

Usage: bench/web_idle_cpu.py (the page is built into build-web/)"""

import os
import shutil
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "e2e", "web"))
from browser import build_page, find_tools, serve, start_chromium  # noqa: E402
from devtools import DevTools  # noqa: E402

SECONDS = 10
SETTLE = 20  # seconds before measuring: chromium's own start-up work dies down
HZ = os.sysconf("SC_CLK_TCK")


def tree_ticks(pid):
    """User plus system ticks of pid and every process below it, by kind
    (chromium's --type: browser, renderer, gpu-process, utility, zygote)."""
    parents, ticks, kinds = {}, {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{entry}/cmdline") as cmdline:
                args = cmdline.read().replace("\0", " ").split()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
        ticks[int(entry)] = int(fields[11]) + int(fields[12])
        kind = [a[len("--type="):] for a in args if a.startswith("--type=")]
        kinds[int(entry)] = kind[0] if kind else "browser"
    total = {}
    for p, t in ticks.items():
        q = p
        while q and q != pid:
            q = parents.get(q, 0)
        if q == pid:
            total[kinds[p]] = total.get(kinds[p], 0) + t
    return total


def idle_share(pid):
    """chromium's share of one core over SECONDS, and its ticks by kind."""
    start, started = tree_ticks(pid), time.time()
    time.sleep(SECONDS)
    end, ended = tree_ticks(pid), time.time()
    by_kind = {k: end[k] - start.get(k, 0) for k in end if end[k] - start.get(k, 0)}
    return 100.0 * sum(by_kind.values()) / HZ / (ended - started), by_kind


def measure(chromium, url, check=None):
    """chromium's idle share of a core on url, after it has settled. No
    DevTools command is sent until the measurement is over: each one leaves
    the browser process busier for a while, which would be measured too."""
    profile = tempfile.mkdtemp(prefix="dravo-idle-")
    process = None
    try:
        process, websocket_url = start_chromium(chromium, profile, url)
        time.sleep(SETTLE)  # start-up, loading, compiling, the environment screen
        share, ticks = idle_share(process.pid)
        if check:
            browser = DevTools(websocket_url)
            ok = browser.evaluate(check)
            browser.close()
            if not ok:
                raise RuntimeError("the page was not as expected after the measurement")
        return share, ticks
    finally:
        if process:
            process.terminate()
            process.wait(10)
        shutil.rmtree(profile, ignore_errors=True)


def main():
    chromium = find_tools(root)
    server = serve(build_page(root, os.path.join(root, "build-web")))
    try:
        # The welcome screen: its title bar's white pixel at (171, 180).
        welcome = ("(() => { const c = document.getElementById('screen');"
                   " const d = c.getContext('2d').getImageData(171, 180, 1, 1).data;"
                   " return d[0] == 255 && d[1] == 255 && d[2] == 255; })()")
        page = f"http://127.0.0.1:{server.server_port}/index.html"
        share, ticks = measure(chromium, page, welcome)
        blank, blank_ticks = measure(chromium, "about:blank")
    finally:
        server.shutdown()
    for what, figure, by_kind in (("the demo's welcome screen", share, ticks),
                                  ("an empty page", blank, blank_ticks)):
        kinds = ", ".join(f"{k} {t}" for k, t in sorted(by_kind.items()))
        print(f"idle CPU in chromium, {what}: {figure:.2f}% of one core "
              f"(ticks of 1/{HZ} s in {SECONDS} s: {kinds or 'none'})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
