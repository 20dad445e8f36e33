"""The browser side of the web page's test and measurement: chromium and
emscripten (installed through the set-up when missing), the page built by
scripts/web, served on localhost, and chromium headless with its DevTools
port open."""

import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import threading
import time
import urllib.request

SKIP = 77
START_LIMIT = 60  # seconds for chromium to start on a busy machine


class Failure(Exception):
    pass


def find_tools(root):
    """chromium and emcc, installed through the set-up when missing."""
    if not (shutil.which("chromium") and shutil.which("emcc")):
        if os.geteuid() == 0:
            subprocess.run([os.path.join(root, "scripts", "setup"), "--web"], check=False)
        for tool, package in (("chromium", "chromium"), ("emcc", "emscripten")):
            if not shutil.which(tool):
                why = "" if os.geteuid() == 0 else " (not root, so not installed)"
                print(f"skipped: {tool} is missing and the package {package} could not be "
                      f"installed{why}")
                sys.exit(SKIP)
    return shutil.which("chromium")


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def start_chromium(chromium, profile, url="about:blank"):
    """Starts chromium headless on url; the process and the page's DevTools address."""
    args = [chromium, "--headless", "--disable-gpu", "--remote-debugging-port=0",
            f"--user-data-dir={profile}", "--window-size=1000,800", "--no-first-run",
            "--autoplay-policy=no-user-gesture-required", url]
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # chromium refuses to run as root with its sandbox
    log = open(os.path.join(profile, "chromium.log"), "w")
    process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.time() + START_LIMIT
    while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
        if process.poll() is not None or time.time() > deadline:
            raise Failure("chromium did not start; see " + log.name)
        time.sleep(0.1)
    port = int(open(port_file).read().split()[0])
    targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
    page = next(t for t in targets if t["type"] == "page")
    return process, page["webSocketDebuggerUrl"]




def build_page(root, build_dir):
    """Builds the page with scripts/web into build_dir; the page's directory."""
    built = subprocess.run([os.path.join(root, "scripts", "web"), "--build-only",
                            "--build-dir", build_dir],
                           stdout=subprocess.PIPE, text=True)
    if built.returncode != 0:
        raise Failure("scripts/web --build-only failed")
    return built.stdout.strip().splitlines()[-1]
