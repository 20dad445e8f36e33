#!/usr/bin/env python3
"""The idle demo in a browser tab uses next to no CPU: builds the web page
(scripts/web --build-only), opens it in chromium headless, waits for the
welcome screen, lets it settle, then reads the user and system time of
chromium and all its processes (browser, renderer, GPU, utility) from
/proc/PID/stat over 10 seconds and prints the share of one core. The same
figure for an empty page is printed beside it, as chromium's own floor.

Usage: bench/web_idle_cpu.py"""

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
HZ = os.sysconf("SC_CLK_TCK")


def tree_ticks(pid):
    """User plus system ticks of pid and every process below it."""
    parents, ticks = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
        ticks[int(entry)] = int(fields[11]) + int(fields[12])
    total = 0
    for p, t in ticks.items():
        q = p
        while q and q != pid:
            q = parents.get(q, 0)
        if q == pid:
            total += t
    return total


def idle_share(pid):
    start, started = tree_ticks(pid), time.time()
    time.sleep(SECONDS)
    end, ended = tree_ticks(pid), time.time()
    return 100.0 * (end - start) / HZ / (ended - started), end - start


def main():
    chromium = find_tools(root)
    page_dir = build_page(root)
    server = serve(page_dir)
    profile = tempfile.mkdtemp(prefix="dravo-idle-")
    process = None
    try:
        process, websocket_url = start_chromium(chromium, profile)
        browser = DevTools(websocket_url)
        browser.call("Emulation.setDeviceMetricsOverride", width=1000, height=800,
                     deviceScaleFactor=1, mobile=False)
        time.sleep(3)
        blank, blank_ticks = idle_share(process.pid)
        browser.call("Page.navigate", url=f"http://127.0.0.1:{server.server_port}/index.html")
        # The welcome screen: its title bar's white pixel at (171, 180).
        deadline = time.time() + 60
        while not browser.evaluate(
                "(() => { const c = document.getElementById('screen');"
                " if (!window.Module || !Module.dravoContext) return false;"
                " const d = c.getContext('2d').getImageData(171, 180, 1, 1).data;"
                " return d[0] == 255 && d[1] == 255 && d[2] == 255; })()"):
            if time.time() > deadline:
                print("the welcome screen did not come", file=sys.stderr)
                return 1
            time.sleep(0.2)
        time.sleep(3)
        share, ticks = idle_share(process.pid)
        print(f"idle CPU in chromium, the demo's welcome screen: {share:.2f}% of one core "
              f"({ticks} ticks of 1/{HZ} s in {SECONDS} s)")
        print(f"idle CPU in chromium, an empty page: {blank:.2f}% of one core "
              f"({blank_ticks} ticks of 1/{HZ} s in {SECONDS} s)")
        browser.close()
    finally:
        if process:
            process.terminate()
            process.wait(10)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
