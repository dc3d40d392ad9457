#!/usr/bin/env python3
"""Plays the game headless through --script and writes the screenshots of
the play screens, on a phone in portrait and a tablet in landscape:

  game_lives, game_classic, mistake (the rings mid-way), win (after its
  animation), no_lives (the offer and the countdown), no_solution, no_hints,
  keyboard_line (a line drawn with Shift and its counter), keyboard_cursor,
  keys_help.

Usage: scripts/screenshots.py [--binary build/src/app/nonogram] [--out DIR]
Each run starts from a fresh data folder, so the first puzzles are played.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

DEVICES = {"phone": [], "tablet": ["--device", "tablet", "--landscape"]}
OPEN_MEDIUM = "wait 1.5\nbutton ButtonPlay\nwait 1\nbutton ButtonDifficulty1\nwait 1.5\n"
CLASSIC_ON = ("wait 1.5\nbutton ButtonSettings\nwait 1\nbutton ButtonGameMode\nwait 1\n"
              "button ButtonModeClassic\nwait 1\nkey Escape\nwait 1\nkey Escape\nwait 1\n"
              "button ButtonPlay\nwait 1\nbutton ButtonDifficulty1\nwait 1.5\n")


def run(binary, device_args, script_text, data_dir):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script_text)
        path = f.name
    try:
        subprocess.run([binary, "--headless", "--data-dir", data_dir, "--script", path] + device_args,
                       check=True)
    finally:
        os.unlink(path)


def board(binary, device_args, work):
    """The first medium puzzle's solution and empty cells, read from a dump."""
    data = os.path.join(work, "probe")
    dump = os.path.join(work, "probe.json")
    run(binary, device_args, OPEN_MEDIUM + f"dump {dump}\n", data)
    shutil.rmtree(data, ignore_errors=True)
    d = json.load(open(dump))["board"]
    return d["size"][0], d["solution"]


def scripts(out, width, solution):
    cells = [(i % width, i // width) for i, c in enumerate(solution)]
    filled = [c for i, c in enumerate(cells) if solution[i] == "#"]
    empty = [c for i, c in enumerate(cells) if solution[i] != "#"]
    tap = lambda c, pause=0.05: f"cell {c[0]} {c[1]}\nwait {pause}\n"
    shot = lambda name: f"screenshot {os.path.join(out, name)}.png\n"
    play_some = "".join(tap(c) for c in filled[:12])
    yield "game_lives", OPEN_MEDIUM + play_some + tap(empty[0], 2) + shot("game_lives")
    yield "game_classic", CLASSIC_ON + play_some + tap(empty[0], 0.5) + shot("game_classic")
    yield "mistake", OPEN_MEDIUM + play_some + tap(empty[0], 0.12) + shot("mistake")
    yield "win", OPEN_MEDIUM + "".join(tap(c) for c in filled) + "wait 9\n" + shot("win")
    yield "no_lives", (OPEN_MEDIUM + "".join(tap(c, 2) for c in empty[:3]) + shot("no_lives")
                       + "button ButtonRestore\nwait 3.2\n" + shot("no_lives_countdown"))
    # Every dot placed, one of them on an empty cell: the classic mode's warning.
    yield "no_solution", (CLASSIC_ON + "".join(tap(c, 0.03) for c in filled[:-1] + [empty[0]]) + "wait 1\n"
                          + shot("no_solution"))
    # Three hints spend the stored ones; the next touch in hint mode asks for more.
    yield "no_hints", (OPEN_MEDIUM + "button ButtonHint\nwait 0.3\n" + "".join(tap(c, 0.3) for c in filled[:4])
                       + "wait 1.5\n" + shot("no_hints"))
    # The keyboard: the cursor walks to the first run of three or more and draws it with Shift held.
    runs = [(x, y) for (x, y) in filled if (x + 2, y) in filled and (x + 1, y) in filled and (x - 1, y) not in filled]
    if runs:
        x0, y0 = runs[0]
        length = 1
        while (x0 + length, y0) in filled:
            length += 1
        walk = "key Right\n" + "key Down\n" * y0 + "key Right\n" * x0 + "key Shift+Right\n" * (length - 1)
        yield "keyboard_line", OPEN_MEDIUM + walk + "wait 0.3\n" + shot("keyboard_line")
        yield "keyboard_cursor", (OPEN_MEDIUM + walk + "keyup Shift\nkey Down\nkey Down\nwait 0.3\n"
                                  + shot("keyboard_cursor"))
    yield "keys_help", OPEN_MEDIUM + "key F1\nwait 1\n" + shot("keys_help")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "src", "app", "nonogram"))
    parser.add_argument("--out", default="screenshots")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="nonogram-shots-")
    try:
        for device, device_args in DEVICES.items():
            out = os.path.join(args.out, device)
            os.makedirs(out, exist_ok=True)
            width, solution = board(args.binary, device_args, work)
            for name, text in scripts(out, width, solution):
                data = os.path.join(work, device + "-" + name)
                run(args.binary, device_args, text, data)
                print(f"{device}: {name}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
