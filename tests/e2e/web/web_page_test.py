#!/usr/bin/env python3
"""The web page in a real browser: builds the page (scripts/web --build-only),
serves it on localhost, and drives Debian's chromium headless through the
DevTools protocol like a user: the welcome screen, HELP and the help screen,
the first pass through the screens with one printed page (offered for
download), "abc" typed into the form's first field, and the quit dialog's OK,
after which the page says the program has ended with status 0.

Each screen is awaited in the canvas's pixels; then a screenshot of the page
is taken and the same pixels are checked in it, at the same places as the
headless end-to-end test checks them. Screenshots go to --shots.

Exits 77 (skipped) only when chromium or emscripten cannot be installed."""

import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Failure, build_page, find_tools, serve, start_chromium  # noqa: E402
from devtools import DevTools  # noqa: E402
from png_pixels import read_rgb  # noqa: E402

SCREEN_LIMIT = 60  # seconds for a screen to come, on a busy 2-core machine
PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
COLOUR_INDEX = {((c >> 16) & 255, (c >> 8) & 255, c & 255): i for i, c in enumerate(PALETTE)}

# Where each screen's window stands (as in the headless demonstration test).
WELCOME, SAVE_AS, GRAPHICS, DATA, FORM = (151, 171), (235, 215), (239, 179), (0, 0), (87, 123)
SELECT_OPTIONS, QUIT, HELP = (275, 247), (231, 251), (31, 131)
PAGE_BYTES = 25 * 82  # the printed page: 25 lines of 80 characters and CR LF


def top_window_at(place):
    """The window at place is the top one: its title bar is white a little
    right of its close box, and the desktop left of it is black."""
    x, y = place
    checks = [(x + 20, y + 9, 15)]
    if x >= 3:
        checks.append((x - 3, y + 9, 0))
    return checks


# The graphics window's drawing (as in the headless demonstration test).
GRAPHICS_PIXELS = [(437, 311, 2), (498, 352, 10), (536, 222, 1), (400, 408, 0), (346, 404, 15),
                   (346, 412, 12), (346, 420, 8), (496, 412, 13)]


def cells_with_white(cells):
    """Each 8x8 text cell whose top-left corner is given holds a white pixel."""
    return [("any", (x, y, x + 7, y + 7), 15) for x, y in cells]


class Session:
    def __init__(self, browser, shots):
        self.browser = browser
        self.shots = shots
        self.origin = (0, 0)
        self.started = time.time()

    def canvas_pixels(self, points):
        """Palette indices (-1 for any other colour) of the canvas at points."""
        expression = ("(() => { const c = document.getElementById('screen');"
                      " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
                      f" return {json.dumps(points)}.map(([x, y]) => {{"
                      " const i = 4 * (y * c.width + x); return [d[i], d[i + 1], d[i + 2]]; }); })()")
        return [COLOUR_INDEX.get(tuple(rgb), -1) for rgb in self.browser.evaluate(expression)]

    def failed_checks(self, checks, pixel):
        failed = []
        for check in checks:
            if check[0] == "any":
                _, (left, top, right, bottom), colour = check
                if not any(pixel(x, y) == colour for y in range(top, bottom + 1)
                           for x in range(left, right + 1)):
                    failed.append(f"no colour {colour} in ({left}, {top})-({right}, {bottom})")
            else:
                x, y, colour = check
                if pixel(x, y) != colour:
                    failed.append(f"({x}, {y}) is {pixel(x, y)}, not {colour}")
        return failed

    def canvas_failures(self, checks):
        points = []
        for check in checks:
            if check[0] == "any":
                _, (left, top, right, bottom), _ = check
                points += [[x, y] for y in range(top, bottom + 1) for x in range(left, right + 1)]
            else:
                points.append([check[0], check[1]])
        values = dict(zip(map(tuple, points), self.canvas_pixels(points)))
        return self.failed_checks(checks, lambda x, y: values[(x, y)])

    def canvas_rect(self):
        """The canvas's place on the page, or None before the program drew."""
        return self.browser.evaluate(
            "(() => { const c = document.getElementById('screen');"
            " if (!c || !window.Module || !Module.dravoContext) return null;"
            " const r = c.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")

    def canvas_checksum(self):
        return self.browser.evaluate(
            "(() => { const c = document.getElementById('screen');"
            " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            " let h = 0; for (let i = 0; i < d.length; i += 4)"
            " h = (Math.imul(h, 31) + d[i] + 7 * d[i + 1] + 13 * d[i + 2]) | 0; return h; })()")

    def await_settled(self):
        """Waits until the canvas stays the same for half a second."""
        deadline = time.time() + SCREEN_LIMIT
        last = self.canvas_checksum()
        while time.time() < deadline:
            time.sleep(0.5)
            now = self.canvas_checksum()
            if now == last:
                return
            last = now

    def await_printout(self):
        """The printed page is offered for download as one page of 25 lines."""
        deadline = time.time() + SCREEN_LIMIT
        while not self.browser.evaluate("!!document.getElementById('printout')"):
            if time.time() > deadline:
                raise Failure("the printed page was not offered for download")
            time.sleep(0.2)
        name = self.browser.evaluate("document.getElementById('printout').download")
        printout = self.browser.evaluate(
            "fetch(document.getElementById('printout').href).then(r => r.text())",
            await_promise=True)
        if name != "dravo-lpt1.txt" or len(printout) != PAGE_BYTES or \
                any(printout[i * 82 + 80:i * 82 + 82] != "\r\n" for i in range(25)):
            raise Failure(f"the download {name!r} is not one page of 25 lines: {printout!r}")
        print("ok: the printed page offered as dravo-lpt1.txt")

    def await_text(self, text):
        deadline = time.time() + SCREEN_LIMIT
        while text not in (self.browser.evaluate("document.body.innerText") or ""):
            if time.time() > deadline:
                raise Failure(f"the page never said \"{text}\"")
            time.sleep(0.2)
        print(f"ok: the page says \"{text}\"")

    def await_screen(self, name, checks, expected=None):
        """Waits until the canvas passes checks and has settled, then checks
        a screenshot of the page (saved as name.png) at the same pixels and,
        given the headless host's frame, everywhere."""
        rect = self.canvas_rect()
        if (rect[0], rect[1]) != self.origin:
            raise Failure(f"{name}: the canvas moved on the page, to {rect}")
        deadline = time.time() + SCREEN_LIMIT
        while True:
            failed = self.canvas_failures(checks)
            if not failed:
                break
            if time.time() > deadline:
                self.screenshot(name + "-timeout")
                raise Failure(f"{name}: the screen did not come: " + "; ".join(failed))
            time.sleep(0.2)
        self.await_settled()
        width, height, rows = self.screenshot(name)
        if (width, height) != (800, 600):
            raise Failure(f"{name}: the screenshot is {width}x{height}")
        failed = self.failed_checks(checks, lambda x, y: COLOUR_INDEX.get(rows[y][x], -1))
        if failed:
            raise Failure(f"{name}: the screenshot differs from the canvas: " + "; ".join(failed))
        if expected:
            differ = [(x, y) for y in range(600) for x in range(800)
                      if COLOUR_INDEX.get(rows[y][x], -1) != expected[y][x]]
            if differ:
                raise Failure(f"{name}: {len(differ)} pixels differ from the headless host's "
                              f"screenshot, first at {differ[:5]}")
        print(f"ok: {name} ({time.time() - self.started:.0f} s)")

    def screenshot(self, name):
        x, y = self.origin
        result = self.browser.call("Page.captureScreenshot", format="png",
                                   clip={"x": x, "y": y, "width": 800, "height": 600, "scale": 1})
        data = base64.b64decode(result["data"])
        with open(os.path.join(self.shots, name + ".png"), "wb") as out:
            out.write(data)
        return read_rgb(data)

    def mouse(self, kind, x, y, **extra):
        ox, oy = self.origin
        self.browser.call("Input.dispatchMouseEvent", type=kind, x=ox + x, y=oy + y, **extra)

    def click(self, x, y):
        """Moves to screen pixel (x, y) and clicks the left button, as a hand would."""
        self.mouse("mouseMoved", x, y)
        time.sleep(0.15)
        self.mouse("mousePressed", x, y, button="left", buttons=1, clickCount=1)
        time.sleep(0.08)
        self.mouse("mouseReleased", x, y, button="left", buttons=0, clickCount=1)
        time.sleep(0.3)  # the hand rests before it moves on

    def key(self, key, code, key_code, text=""):
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": key_code}
        if text:
            down["text"] = text
        self.browser.call("Input.dispatchKeyEvent", **down)
        self.browser.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                          windowsVirtualKeyCode=key_code)
        time.sleep(0.1)

    def type_text(self, text):
        for c in text:
            self.key(c, "Key" + c.upper(), ord(c.upper()), c)


# The way through the demo: what the hand does, then the screen it leads to
# and the pixels that show it. "printout" is the page offered for download,
# "ended" the page's closing message. The same steps, as script lines, drive
# the headless host, whose screenshots the browser's must equal.
STEPS = [
    ([], "welcome", top_window_at(WELCOME)),
    ([("click", 198, 421)], "help", top_window_at(HELP)),  # HELP
    ([("click", 718, 461)], "welcome-again", top_window_at(WELCOME)),  # its OK
    ([("click", 598, 421)], "save-as", top_window_at(SAVE_AS)),  # OK
    ([("click", 282, 377)], "graphics", top_window_at(GRAPHICS) + GRAPHICS_PIXELS),  # CANCEL
    ([("key", "Enter")], "data", top_window_at(DATA)),  # any key
    ([("click", 43, 210)], "printout", None),  # PRINT
    ([("click", 607, 210)], "form", top_window_at(FORM)),  # OK
    # The first field, and "abc" in its cells from (214, 186).
    ([("click", 294, 189), ("type", "abc"), ("key", "Enter")], "form-typed",
     cells_with_white([(214, 186), (222, 186), (230, 186)])),
    ([("click", 642, 469)], "select-options", top_window_at(SELECT_OPTIONS)),  # SAVE UPDATE
    # RETURN TO Operating System, and OK.
    ([("click", 350, 320), ("click", 474, 345)], "quit", top_window_at(QUIT)),
    ([("click", 518, 341)], "ended", None),  # the quit dialog's OK
]
ENDED = "Dravo has ended (status 0)"
# Keys the steps press: their DOM code, Windows key code and text.
KEYS = {"Enter": ("Enter", 13, "\r")}


def headless_script():
    """The steps as a headless script, with a shot of each screen."""
    lines = ["wait 40"]  # the environment screen
    for actions, name, checks in STEPS:
        for action in actions:
            if action[0] == "click":
                lines += [f"move {action[1]} {action[2]}", "click", "wait 20"]
            elif action[0] == "key":
                lines += [f"key {action[1].upper()}", "wait 10"]
            else:
                lines += [f"type {action[1]}", "wait 2"]
        if checks:
            lines.append(f"shot {name}")
    return "\n".join(lines) + "\n"


def headless_frames(demo, work):
    """Runs the steps on the headless host: each screen's palette indices."""
    # The drives as the page has them: C: a private directory made for the
    # run (no label), D: a directory named "dravo".
    os.makedirs(os.path.join(work, "dravo"), exist_ok=True)
    script = os.path.join(work, "steps.script")
    with open(script, "w") as out:
        out.write(headless_script())
    run = subprocess.run([demo, "--headless", "--script", script, "--shots", work,
                          "--drive", "D=" + os.path.join(work, "dravo"),
                          "--printer", os.path.join(work, "lpt1.txt")],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        raise Failure(f"the headless run ended with status {run.returncode}: {run.stdout}")
    frames = {}
    for _, name, checks in STEPS:
        if checks:
            with open(os.path.join(work, name + ".png"), "rb") as shot:
                _, _, rows = read_rgb(shot.read())
            frames[name] = [[COLOUR_INDEX.get(rgb, -1) for rgb in row] for row in rows]
    return frames


def run(root, build_dir, chromium, shots, demo):
    page_dir = build_page(root, build_dir)
    size = sum(os.path.getsize(os.path.join(page_dir, f)) for f in os.listdir(page_dir)
               if f.endswith((".js", ".wasm")))
    print(f"the page's JavaScript and WebAssembly: {size} bytes")
    if size > 2 * 1024 * 1024:
        raise Failure(f"the page's JavaScript and WebAssembly are {size} bytes, over 2 MB")
    expected = headless_frames(demo, os.path.join(shots, "headless")) if demo else {}

    server = serve(page_dir)
    profile = tempfile.mkdtemp(prefix="dravo-chromium-")
    process = None
    try:
        process, websocket_url = start_chromium(chromium, profile)
        browser = DevTools(websocket_url)
        browser.call("Page.enable")
        browser.call("Emulation.setDeviceMetricsOverride", width=1000, height=800,
                     deviceScaleFactor=1, mobile=False)
        browser.call("Page.navigate", url=f"http://127.0.0.1:{server.server_port}/index.html")
        s = Session(browser, shots)

        # The canvas at scale 1 on whole pixels, so screenshot pixels are screen pixels.
        deadline = time.time() + SCREEN_LIMIT
        while True:
            rect = s.canvas_rect()
            if rect:
                break
            if time.time() > deadline:
                raise Failure("the program never drew into the canvas")
            time.sleep(0.2)
        left, top, width, height = rect
        if (width, height) != (800, 600) or left != int(left) or top != int(top):
            raise Failure(f"the canvas is not at scale 1 on whole pixels: {rect}")
        s.origin = (int(left), int(top))

        for actions, name, checks in STEPS:
            for action in actions:
                if action[0] == "click":
                    s.click(action[1], action[2])
                elif action[0] == "key":
                    s.key(action[1], *KEYS[action[1]])
                else:
                    s.type_text(action[1])
            if name == "printout":
                s.await_printout()
            elif name == "ended":
                s.await_text(ENDED)
            else:
                s.await_screen(name, checks, expected.get(name))
        browser.close()
    finally:
        if process:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--build-dir", required=True,
                        help="where the page is built (inside the test's build directory)")
    parser.add_argument("--shots", required=True, help="where the screenshots go")
    parser.add_argument("--demo", help="dravo-demo, whose headless screenshots the page's must equal")
    options = parser.parse_args()
    chromium = find_tools(options.root)
    # A fresh directory each run: no screenshot of an earlier run is taken for this one's.
    shutil.rmtree(options.shots, ignore_errors=True)
    os.makedirs(options.shots)
    started = time.time()
    try:
        run(options.root, options.build_dir, chromium, options.shots, options.demo)
    except Failure as failure:
        print(f"FAIL: {failure}  (screenshots in {options.shots})")
        return 1
    print(f"passed in {time.time() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
