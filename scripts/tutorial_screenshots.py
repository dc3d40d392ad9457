#!/usr/bin/env python3
"""Plays the tutorial headless through --script, as a new player does, and
writes a screenshot of every step once its advice is up: on a phone in
portrait (phone/NN_step.png) and on a tablet in landscape (tablet/...), plus
the win screen and "Tutorial End". With --langs it also writes, for each of
those languages, the step with that language's longest advice
(lang/LANG.png), to look for text that runs out of the panel.

Usage: scripts/tutorial_screenshots.py [--binary build/src/app/nonogram]
         [--out docs/screenshots/tutorial] [--langs ja,hi,th,ru,de]
"""
import argparse
import csv
import os
import re
import shutil
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEVICES = {"phone": [], "tablet": ["--device", "tablet", "--landscape"]}

# What ends each step of the shipped tutorial, by pointer alone (the scenario test plays the same).
ACTIONS = {
    "Welcome": "button ButtonAdvice\n",
    "Read The Clues": "button ButtonAdvice\n",
    "Tap A Cell": "wait 1\ncell 0 0\n",
    "Fill The Row": "dragcell 0 0 4 0\n",
    "Outer Lines": "dragcell 0 1 0 4\ndragcell 4 1 4 4\ndragcell 1 4 3 4\n",
    "Cross A Cell": "button SwitchCross\nwait 0.2\ncell 2 1\n",
    "Cross The Rest": "button SwitchCross\nwait 0.2\ndragcell 1 1 3 1\ndragcell 1 3 3 3\n",
    "Switch To Dots": "button SwitchDot\n",
    "Middle Dot": "cell 2 2\n",
    "Make A Mistake": "cell 1 2\nwait 2\n",
    "Lives": "button ButtonAdvice\n",
    "Well Done": "wait 3\ntap 20 700\n",
    "Hint Button": "button ButtonHint\n",
    "Reveal A Cell": "cell 0 3\n",
    "Finish The Picture": "dragcell 1 2 3 2\ncell 2 3\ndragcell 1 4 3 4\n",
}
FIRST_LAUNCH = '{"format": "nonogram-preferences", "version": 1, "float": {}, "int": {}, "text": {}}\n'
LANG_COLUMNS = {"ja": "ja_JP", "hi": "hi_IN", "th": "th_TH", "ru": "ru_RU", "de": "de_DE", "fr": "fr_FR",
                "zh": "zh_CN", "vi": "vi_VN", "it": "it_IT", "pt-PT": "pt_PT", "pt-BR": "pt_BR", "pl": "pl_PL",
                "es": "es_ES", "en": "en"}


def steps():
    """The shipped steps in order: (name, text key)."""
    out = []
    for line in open(os.path.join(ROOT, "assets", "tutorial", "tutorial.txt"), encoding="utf-8"):
        line = line.split(" #")[0].rstrip()
        m = re.match(r"^step (.+)$", line)
        if m:
            out.append([m.group(1), ""])
        m = re.match(r"^\s+text (\S+)$", line)
        if m and out:
            out[-1][1] = m.group(1)
    return out


def run(binary, args, script_text):
    data = tempfile.mkdtemp(prefix="nonogram-tutorial-shots-")
    with open(os.path.join(data, "prefs.json"), "w") as f:
        f.write(FIRST_LAUNCH)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script_text)
        path = f.name
    try:
        subprocess.run([binary, "--headless", "--data-dir", data, "--script", path] + args, check=True)
    finally:
        os.unlink(path)
        shutil.rmtree(data, ignore_errors=True)


def play(shots, until=None):
    """The whole tutorial; `shots(index, name)` gives the screenshot lines for a step once its advice is up."""
    script = "wait 2\n"
    for i, (name, _) in enumerate(steps()):
        script += "wait 1.4\nexpect tutorial.name " + name + "\n" + shots(i, name)
        if name == until:
            return script
        script += ACTIONS[name]
    return script


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "src", "app", "nonogram"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots", "tutorial"))
    ap.add_argument("--langs", default="ja,hi,th,ru,de")
    args = ap.parse_args()
    for device, device_args in DEVICES.items():
        folder = os.path.join(args.out, device)
        os.makedirs(folder, exist_ok=True)
        shot = lambda i, name: "screenshot %s\n" % os.path.join(
            folder, "%02d_%s.png" % (i + 1, name.lower().replace(" ", "_")))
        script = play(shot)
        script += "wait 8\nscreenshot %s\nbutton ButtonContinue\nwait 1.5\nscreenshot %s\n" % (
            os.path.join(folder, "%02d_win.png" % (len(steps()) + 1)),
            os.path.join(folder, "%02d_tutorial_end.png" % (len(steps()) + 2)))
        run(args.binary, device_args, script)
    table = {row[0]: row for row in csv.reader(open(os.path.join(ROOT, "assets", "localization", "localization.csv"),
                                                    encoding="utf-8"))}
    header = table["key"]
    folder = os.path.join(args.out, "lang")
    os.makedirs(folder, exist_ok=True)
    for lang in [l for l in args.langs.split(",") if l]:
        column = header.index(LANG_COLUMNS[lang])
        longest = max((s for s in steps() if s[1]), key=lambda s: len(table[s[1]][column]))
        target = os.path.join(folder, lang + ".png")
        run(args.binary, ["--lang", lang], play(lambda i, name: "screenshot %s\n" % target if name == longest[0]
                                                  else "", until=longest[0]))
        print("%s: %s (%s)" % (lang, longest[0], longest[1]))


if __name__ == "__main__":
    main()
