#!/usr/bin/env python3
"""Runs dravo-demo headless on monkey scripts and checks that it survives.

Each run gets its own C: drive and printer file in a fresh directory. A run
passes when it ends with status 0 (the quit dialog) or 2 (script used up)
within the time limit and standard error holds no sanitizer report.

  monkey_check.py DEMO --seeds 1 2 3 [--commands 1500] [--guide TOUR]
  monkey_check.py DEMO --scripts a.script b.script
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer",
                   "runtime error:")


def run_one(demo, script, timeout):
    """Returns (None, how the run ended) when it passed, else (what went wrong, "")."""
    with tempfile.TemporaryDirectory(prefix="dravo-monkey-") as work:
        drive = os.path.join(work, "c")
        os.mkdir(drive)
        env = dict(os.environ)
        env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
        env["SDL_VIDEODRIVER"] = "dummy"
        try:
            run = subprocess.run(
                [demo, "--headless", "--script", script, "--drive", "C=" + drive,
                 "--drive", "D=" + work, "--printer", os.path.join(work, "lpt1.txt"),
                 "--shots", work],
                cwd=work, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return "no end within %d seconds (hang?)" % timeout, ""
        err = run.stderr.decode("latin-1")
        if any(mark in err for mark in SANITIZER_MARKS):
            return "sanitizer report:\n" + err[-6000:], ""
        if run.returncode not in (0, 2):
            return "exit status %d\n%s" % (run.returncode, err[-3000:]), ""
        last = err.strip().splitlines()[-1] if err.strip() else ""
    return None, "status %d %s" % (run.returncode, last)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("demo")
    parser.add_argument("--seeds", type=int, nargs="*", default=[])
    parser.add_argument("--scripts", nargs="*", default=[])
    parser.add_argument("--commands", type=int, default=1500)
    parser.add_argument("--guide", help="a script the monkey mixes in (monkey.py --guide)")
    parser.add_argument("--timeout", type=int, default=120)
    parser.add_argument("--keep", help="directory to keep the generated scripts in")
    args = parser.parse_args()

    failures = 0
    with tempfile.TemporaryDirectory(prefix="dravo-monkey-scripts-") as scratch:
        jobs = [(path, path) for path in args.scripts]
        for seed in args.seeds:
            path = os.path.join(args.keep or scratch, "monkey-%d.script" % seed)
            command = [sys.executable, os.path.join(HERE, "monkey.py"), "--seed", str(seed),
                       "--commands", str(args.commands), path]
            if args.guide:
                command[2:2] = ["--guide", args.guide]
            subprocess.run(command, check=True)
            jobs.append(("seed %d" % seed, path))
        for name, path in jobs:
            problem, ending = run_one(args.demo, path, args.timeout)
            print("%s: %s" % (name, "ok, " + ending if problem is None else "FAILED"), flush=True)
            if problem is not None:
                failures += 1
                print(problem, flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
