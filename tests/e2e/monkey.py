#!/usr/bin/env python3
"""Writes a long random headless script for dravo-demo from a seed.

The same seed always gives the same script. Most moves aim at places the
demo's screens answer (buttons, fields, title bars, close boxes) so a run
gets past the first screens; the rest go anywhere, some jumps far off the
screen. Disk and printer faults are armed at random along the way. With a
guide script (the tour), its lines come in order between the random ones, so
the monkey also reaches the screens deep in the demo.
"""
import argparse
import random

# Screen pixels the demo's screens answer at (from the guided tour), the
# error dialog's RETRY and CANCEL, and a few title bars and corners.
HOT_POINTS = [
    (198, 421), (598, 237), (17, 18), (698, 317), (718, 461), (598, 421),
    (282, 377), (43, 210), (607, 210), (294, 189), (642, 469), (350, 320),
    (474, 345), (518, 341), (294, 325), (454, 325), (294, 325), (454, 325), (400, 300), (5, 5),
]
KEY_NAMES = ["ENTER", "ESC", "BACKSPACE", "TAB", "LEFT", "RIGHT", "UP", "DOWN",
             "HOME", "END", "DEL"] + ["F%d" % n for n in range(1, 11)]
BUTTONS = ["left", "right", "middle"]
DISK_STEPS = ["create", "open", "write", "read"]
TYPE_CHARS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$.-_\\:*?"
# Most screens read no keys, and a keyboard left full for a minute ends the
# run: a script holds less than a keyboard's worth of key codes, spread over
# the run.
KEY_BUDGET = 14


class Monkey:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.keys_left = KEY_BUDGET

    def keys(self, words, codes):
        """The key command words, or a short wait when the key budget is spent."""
        if codes > self.keys_left:
            return "wait 1"
        self.keys_left -= codes
        return words

    def point(self):
        rng = self.rng
        if rng.random() < 0.6:
            x, y = rng.choice(HOT_POINTS)
            return max(0, x + rng.randint(-6, 6)), max(0, y + rng.randint(-6, 6))
        return rng.randint(0, 799), rng.randint(0, 599)

    def command(self):
        rng = self.rng
        r = rng.random()
        if r < 0.22:
            return "move %d %d" % self.point()
        if r < 0.28:
            # Anywhere the driver takes, often far off the screen.
            return "jump %d %d" % (rng.choice([rng.randint(0, 799), rng.randint(0, 4095)]),
                                   rng.choice([rng.randint(0, 599), rng.randint(0, 4095)]))
        if r < 0.48:
            return "click" if rng.random() < 0.5 else "click " + rng.choice(BUTTONS)
        if r < 0.52:
            return rng.choice(["press ", "release "]) + rng.choice(BUTTONS)
        if r < 0.535:
            return self.keys("key " + rng.choice(KEY_NAMES), 1)
        if r < 0.54:
            if rng.random() < 0.5:
                return self.keys("key %d" % rng.randint(1, 255), 1)
            return self.keys("key 0 %d" % rng.randint(0, 255), 1)
        if r < 0.545:
            text = "".join(rng.choice(TYPE_CHARS) for _ in range(rng.randint(1, 4)))
            return self.keys("type " + text, len(text))
        if r < 0.975:
            return "wait %d" % rng.choice([0, 1, 2, 3, 5, 10, 20])
        if r < 0.99:
            words = "fail disk " + rng.choice(DISK_STEPS)
            return words + (" %d" % rng.randint(1, 4) if rng.random() < 0.5 else "")
        words = "fail printer"
        if rng.random() < 0.6:
            words += " %d" % rng.randint(1, 4)
        if rng.random() < 0.4:
            words += " after %d" % rng.randint(0, 10)
        return words


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--commands", type=int, default=1500)
    parser.add_argument("--guide", help="a script whose lines are mixed in, in order")
    parser.add_argument("output")
    args = parser.parse_args()
    monkey = Monkey(args.seed)
    guide = []
    if args.guide:
        with open(args.guide, encoding="ascii") as script:
            guide = [line.split("#")[0].strip() for line in script]
        # Its screenshots and checks are the tour's own: a monkey's run looks
        # different by design.
        guide = [line for line in guide
                 if line and not line.startswith("shot") and not line.startswith("expect-")]
        # The guide's own keys come out of the same keyboard.
        for line in guide:
            if line.startswith("key "):
                monkey.keys_left -= 1
            elif line.startswith("type "):
                monkey.keys_left -= len(line) - len("type ")
    # The environment screen stays 1.5 seconds before anything answers.
    lines = ["# monkey seed %d" % args.seed, "wait 40"]
    while len(lines) < args.commands + 2:
        if guide and monkey.rng.random() < 0.5:
            lines.append(guide.pop(0))
        else:
            lines.append(monkey.command())
    with open(args.output, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
