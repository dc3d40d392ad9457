#!/usr/bin/env python3
"""Plays the game headless through --script and writes the screenshots of
the play screens, on a phone in portrait and a tablet in landscape:

  game_lives, game_classic, mistake (the rings mid-way), win (after its
  animation), no_lives (the offer and the countdown), no_solution, no_hints,
  keyboard_line (a line drawn with Shift and its counter), keyboard_cursor,
  keys_help, cursor_info (the cursor mode's introduction), cursor_line (the
  cursor mode: a long press drawing a line, its preview and counter),
  ad_rewarded (the desktop's test video mid-countdown), ad_interstitial (the
  test interstitial after a win), ad_banner (the test banner under the board).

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
OPEN_MEDIUM = "wait 2\nbutton ButtonPlay\nwait 1\nbutton ButtonDifficulty1\nwait 1.5\n"
CLASSIC_ON = ("wait 2\nbutton ButtonSettings\nwait 1\nbutton ButtonGameMode\nwait 1\n"
              "button ButtonModeClassic\nwait 1\nkey Escape\nwait 1\nkey Escape\nwait 1\n"
              "button ButtonPlay\nwait 1\nbutton ButtonDifficulty1\nwait 1.5\n")


# The cursor control mode: offered to this data folder, its introduction read, chosen in the header.
CURSOR_ARGS = ["--ab-cursor", "on"]
# No test ad fills: the screens that show what the game does without a video.
NO_ADS = ["--ads", "fill=0"]
CURSOR_ON = (OPEN_MEDIUM + "button ButtonAction\nwait 0.5\nbutton ButtonAction\nwait 0.5\n"
             "button ButtonAction\nwait 0.5\nbutton ButtonCursorMode\nwait 0.5\n")

# The preferences of a player who has been through the tutorial: the game opens on the main menu.
RETURNING_PLAYER = ('{"format": "nonogram-preferences", "version": 1, "float": {}, "int": {}, '
                    '"text": {"__gamedata_TutorialProgress": "1x0"}}\n')


def run(binary, device_args, script_text, data_dir):
    if not os.path.exists(os.path.join(data_dir, "prefs.json")):
        os.makedirs(data_dir, exist_ok=True)
        with open(os.path.join(data_dir, "prefs.json"), "w") as f:
            f.write(RETURNING_PLAYER)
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


def cursor_step(binary, device_args, work):
    """Screen pixels a finger travels to move the cursor one cell, and the board's middle on screen."""
    data = os.path.join(work, "probe-cursor")
    dump = os.path.join(work, "probe-cursor.json")
    run(binary, device_args + CURSOR_ARGS, CURSOR_ON + f"dump {dump}\n", data)
    shutil.rmtree(data, ignore_errors=True)
    cursor = json.load(open(dump))["game"]["cursor"]
    x, y, w, h = cursor["board_rect"]
    return cursor["step_pixels"] + [x + w / 2, y + h / 2]


def scripts(out, width, solution, step):
    cells = [(i % width, i // width) for i, c in enumerate(solution)]
    filled = [c for i, c in enumerate(cells) if solution[i] == "#"]
    empty = [c for i, c in enumerate(cells) if solution[i] != "#"]
    tap = lambda c, pause=0.05: f"cell {c[0]} {c[1]}\nwait {pause}\n"
    shot = lambda name: f"screenshot {os.path.join(out, name)}.png\n"
    play_some = "".join(tap(c) for c in filled[:12])
    yield "game_lives", OPEN_MEDIUM + play_some + tap(empty[0], 2) + shot("game_lives")
    yield "game_classic", CLASSIC_ON + play_some + tap(empty[0], 0.5) + shot("game_classic")
    yield "mistake", OPEN_MEDIUM + play_some + tap(empty[0], 0.12) + shot("mistake")
    solve = "".join(tap(c) for c in filled)
    yield "win", OPEN_MEDIUM + solve + "wait 9\n" + shot("win"), NO_ADS
    yield "no_lives", (OPEN_MEDIUM + "".join(tap(c, 2) for c in empty[:3]) + shot("no_lives")
                       + "button ButtonRestore\nwait 3.2\n" + shot("no_lives_countdown")), NO_ADS
    # The desktop host's test ads: a video bought for a hint, the interstitial after a win, the banner.
    yield "ad_rewarded", OPEN_MEDIUM + "button ButtonFreeHint\nwait 2.2\n" + shot("ad_rewarded")
    after_win = OPEN_MEDIUM + solve + "wait 4.5\n"
    yield "ad_interstitial", after_win + "wait 1\n" + shot("ad_interstitial")
    yield "ad_banner", (after_win + "wait 4\nbutton HostAdClose\nwait 3\nbutton ButtonNewGame\nwait 1\n"
                        "button ButtonDifficulty1\nwait 2\n" + play_some + "wait 0.5\n" + shot("ad_banner"))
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
    yield "cursor_info", OPEN_MEDIUM + "wait 0.8\n" + shot("cursor_info"), CURSOR_ARGS
    if runs:
        # The cursor starts in the board's middle (a grid corner): slide it to the run's first cell
        # (by way of a detour, so even a short way is a drag), hold, then draw along the run.
        (x0, y0), (sx, sy, fx, fy) = runs[0], step
        dx, dy = (x0 + 0.5 - width / 2) * sx, (y0 + 0.5 - width / 2) * sy
        detour = 3 * sy if y0 < width / 2 else -3 * sy
        slide = (f"press {fx} {fy}\nmove {fx} {fy + detour}\nmove {fx + dx} {fy + detour}\n"
                 f"move {fx + dx} {fy + dy}\nrelease {fx + dx} {fy + dy}\nwait 0.3\n")
        line = f"press {fx} {fy}\nwait 0.5\n" + "".join(f"move {fx + k * sx} {fy}\n" for k in range(1, length))
        yield "cursor_line", CURSOR_ON + slide + line + "wait 0.3\n" + shot("cursor_line"), CURSOR_ARGS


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
            step = cursor_step(args.binary, device_args, work)
            for name, text, *extra in scripts(out, width, solution, step):
                data = os.path.join(work, device + "-" + name)
                run(args.binary, device_args + (extra[0] if extra else []), text, data)
                print(f"{device}: {name}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
