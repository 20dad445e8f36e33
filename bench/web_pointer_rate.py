#!/usr/bin/env python3
"""How closely the web page's pointer follows the hand, as bench/pointer_rate.sh
measures the window: builds the page (scripts/web --build-only), opens it
with "?frame-log" in chromium headless, lets the welcome screen come and
settle, then moves the mouse over the canvas without pause for a few seconds
through the DevTools protocol (Input.dispatchMouseEvent, a steady 360 moves a
second round a 560 x 360 rectangle in steps of 4 pixels), noting the time each
move was sent. The page's frame log (Module.dravoFrameLog: each frame put on
the canvas, with where the pointer image stands in it) is read afterwards.
Prints, for each pointer rate:
  ratio web_pointer_fps_RATE        frames put on the canvas per second while the mouse moves
  ratio web_pointer_median_ms_RATE  from a move (when it was sent) to the first frame that
  ratio web_pointer_p90_ms_RATE     shows it or a later move
  ratio web_pointer_browser_fps_RATE
                                    the browser's own frames (requestAnimationFrame) meanwhile
  ratio web_pointer_browser_median_ms_RATE
                                    from a move to the first browser frame after the canvas
                                    frame that shows it: when it can reach the screen
The page's clock and this script's are both the wall clock; their offset is
taken from the quickest of a few round trips and the move times moved by it.

Usage: bench/web_pointer_rate.py [--build-dir DIR] [RATE...]
       (default: build-web/, both rates: display tick)"""

import argparse
import bisect
import json
import os
import shutil
import sys
import tempfile
import threading
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "e2e", "web"))
from browser import Failure, build_page, find_tools, serve, start_chromium  # noqa: E402
from devtools import DevTools  # noqa: E402

MOVE_SECONDS = 3
MOVES_PER_SECOND = 360
WELCOME_LIMIT = 120  # seconds for the page to load and show the welcome screen
SETTLE = 3           # seconds after it: the environment screen comes and goes

# The welcome screen: its title bar's white pixel at (171, 180).
WELCOME = ("(() => { const c = document.getElementById('screen');"
           " if (!window.Module || !Module.dravoContext) return false;"
           " const d = c.getContext('2d').getImageData(171, 180, 1, 1).data;"
           " return d[0] == 255 && d[1] == 255 && d[2] == 255; })()")
CANVAS_AT = ("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
             " return [r.left, r.top, r.width]; })()")
# The browser's frames: the time of every requestAnimationFrame callback.
WATCH_BROWSER_FRAMES = ("window.dravoBrowserFrames = []; (function frame(t) {"
                        " dravoBrowserFrames.push(Math.round((performance.timeOrigin + t) * 1000));"
                        " if (!window.dravoBrowserFramesStop) requestAnimationFrame(frame); })"
                        "(performance.now())")
PAGE_CLOCK = "Math.round((performance.timeOrigin + performance.now()) * 1000)"


def path():
    """Round and round a 560 x 360 rectangle in steps of 4 pixels."""
    points = [(x, 120) for x in range(120, 680, 4)]
    points += [(680, y) for y in range(120, 480, 4)]
    points += [(x, 480) for x in range(680, 120, -4)]
    points += [(120, y) for y in range(480, 120, -4)]
    return points


def now_micros():
    return time.time_ns() // 1000


def page_offset(browser):
    """The page's clock minus ours, in microseconds, from the quickest of
    twenty round trips (and that round trip)."""
    best = None
    for _ in range(20):
        sent = now_micros()
        page = browser.evaluate(PAGE_CLOCK)
        back = now_micros()
        if best is None or back - sent < best[1]:
            best = (page - (sent + back) // 2, back - sent)
    return best


def await_welcome(browser):
    deadline = time.time() + WELCOME_LIMIT
    while not browser.evaluate(WELCOME):
        if time.time() > deadline:
            raise Failure("the welcome screen did not come")
        time.sleep(0.2)


def move(browser, left, top, x, y):
    browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=left + x, y=top + y)


def run_moves(browser, left, top):
    """Moves at a steady rate for MOVE_SECONDS: (sent, answered, x, y) each,
    our clock. The browser answers a lone move about a frame after it, so
    moves paced by the answers would go at one a frame: they are sent
    without waiting, and a second thread collects the answers. A move that cannot keep the pace is sent late,
    not doubled."""
    points = path()
    moves, answered = [], {}
    first_id = browser.next_id + 1

    def collect():
        while True:
            message = json.loads(browser.ws.receive())
            if "id" in message:
                answered[message["id"]] = now_micros()
                if message["id"] == browser.next_id and done.is_set():
                    return

    done = threading.Event()
    reader = threading.Thread(target=collect, daemon=True)
    reader.start()
    start = now_micros()
    step = 1_000_000 // MOVES_PER_SECOND
    i = 0
    while now_micros() - start < MOVE_SECONDS * 1_000_000:
        due = start + i * step
        if due > now_micros():
            time.sleep((due - now_micros()) / 1e6)
        x, y = points[i % len(points)]
        browser.next_id += 1
        sent = now_micros()
        browser.ws.send(json.dumps({"id": browser.next_id, "method": "Input.dispatchMouseEvent",
                                    "params": {"type": "mouseMoved", "x": left + x,
                                               "y": top + y}}))
        moves.append((sent, x, y))
        i += 1
    # A last command whose answer comes after every move's.
    browser.next_id += 1
    done.set()
    browser.ws.send(json.dumps({"id": browser.next_id, "method": "Runtime.evaluate",
                                "params": {"expression": "0"}}))
    reader.join(30)
    if reader.is_alive():
        raise Failure("the browser did not answer the moves")
    return [(t, answered.get(first_id + n, t), x, y) for n, (t, x, y) in enumerate(moves)]


def percentile(values, p):
    return values[min(len(values) - 1, int(p / 100 * len(values)))] if values else float("nan")


def analyse(rate, moves, frames, browser_frames, answer_ms):
    """The figures, as bench/pointer_rate.sh reckons them: each frame shows the
    latest move up to its time whose position it shows."""
    times = [m[0] for m in moves]
    first, last = times[0], times[-1]
    shown = []
    for t, x, y in frames:
        j = bisect.bisect_right(times, t) - 1
        while j >= 0 and (moves[j][1], moves[j][2]) != (x, y) and t - moves[j][0] < 1_000_000:
            j -= 1
        shown.append((t, j if j >= 0 and (moves[j][1], moves[j][2]) == (x, y) else -1))
    moving = [t for t, *_ in frames if first <= t <= last]
    browser_moving = [t for t in browser_frames if first <= t <= last]
    seconds = (last - first) / 1e6
    latency, reach = [], []
    k = 0
    for i, (t, _, _) in enumerate(moves):
        while k < len(shown) and shown[k][0] < t:
            k += 1
        f = next((ft for ft, j in shown[k:] if j >= i), None)
        if f is None:
            continue
        latency.append((f - t) / 1000)
        b = bisect.bisect_left(browser_frames, f)
        if b < len(browser_frames):
            reach.append((browser_frames[b] - t) / 1000)
    latency.sort()
    reach.sort()
    print(f"ratio web_pointer_fps_{rate} {len(moving) / seconds:.1f}")
    print(f"ratio web_pointer_median_ms_{rate} {percentile(latency, 50):.1f}")
    print(f"ratio web_pointer_p90_ms_{rate} {percentile(latency, 90):.1f}")
    print(f"ratio web_pointer_browser_fps_{rate} {len(browser_moving) / seconds:.1f}")
    print(f"ratio web_pointer_browser_median_ms_{rate} {percentile(reach, 50):.1f}")
    print(f"# {rate}: {len(moves)} moves in {seconds:.1f} s ({len(moves) / seconds:.0f} a second,"
          f" DevTools answer median {answer_ms:.1f} ms), {len(latency)} seen,"
          f" {len(moving)} canvas frames and {len(browser_moving)} browser frames meanwhile",
          flush=True)


def measure(chromium, url, rate):
    profile = tempfile.mkdtemp(prefix="dravo-pointer-")
    process = None
    try:
        process, websocket_url = start_chromium(chromium, profile, url)
        browser = DevTools(websocket_url)
        # Room for the screen at scale 1, so a CSS pixel is a screen pixel.
        browser.call("Emulation.setDeviceMetricsOverride", width=1000, height=800,
                     deviceScaleFactor=1, mobile=False)
        await_welcome(browser)
        left, top, width = browser.evaluate(CANVAS_AT)
        if round(width) != 800:
            raise Failure(f"the canvas is {width} CSS pixels wide, not 800 (scale 1)")
        move(browser, left, top, 400, 300)
        time.sleep(SETTLE)
        offset, trip = page_offset(browser)
        browser.evaluate(WATCH_BROWSER_FRAMES)
        browser.evaluate("Module.dravoFrameLog.length = 0")
        sent = run_moves(browser, left, top)
        time.sleep(0.5)
        browser.evaluate("window.dravoBrowserFramesStop = true")
        lines = browser.evaluate("Module.dravoFrameLog")
        browser_frames = browser.evaluate("dravoBrowserFrames")
        browser.close()
        moves = [(s + offset, x, y) for s, _, x, y in sent]
        answers = sorted((a - s) / 1000 for s, a, _, _ in sent)
        frames = [tuple(map(int, line.split())) for line in lines]
        print(f"# {rate}: page clock {offset / 1000:+.1f} ms from ours"
              f" (round trip {trip / 1000:.1f} ms)")
        analyse(rate, moves, frames, browser_frames, percentile(answers, 50))
    finally:
        if process:
            process.terminate()
            process.wait(10)
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(root, "build-web"))
    parser.add_argument("rates", nargs="*", metavar="RATE", help="display or tick")
    args = parser.parse_args()
    args.rates = args.rates or ["display", "tick"]
    if any(rate not in ("display", "tick") for rate in args.rates):
        parser.error("a rate is display or tick")
    chromium = find_tools(root)
    server = serve(build_page(root, os.path.abspath(args.build_dir)))
    try:
        for rate in args.rates:
            query = "frame-log" + ("&pointer-rate=tick" if rate == "tick" else "")
            measure(chromium, f"http://127.0.0.1:{server.server_port}/index.html?{query}", rate)
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
