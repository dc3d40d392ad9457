#!/usr/bin/env python3
"""Whole-process benchmarks of the game against the floor program.

Measured side by side, alternating runs, medians reported:
  start-up   process start to the first presented frame (window under Xvfb):
             the board demo, the splash, and the main menu's first frame less
             the splash's fixed 1 s wait
  memory     resident memory of the window with a 15 x 15 board, and headless
  Start-up ratios are taken per round (the game's runs against the floor's run
  of the same round, so a busy moment of the machine weighs on both) and
  their median is reported next to the ratio of the medians.
  idle CPU   CPU time over a stretch at rest, as a share of one core: the
             floor, the board demo, the main menu, and the game screen with a
             15 x 15 puzzle reached by a script (main menu, Play, the 15 x 15
             difficulty)

Frame times after the first come from bench/libpresent_probe.so, preloaded: it
reports every SDL_RenderPresent. The main menu's first frame is the first
presented 0.8 s or more after the splash's first frame (the splash's own
animation ends well before its 1 s wait does), unless the game reports
"main-menu-frame SECONDS" itself, which is then used.

Usage: bench/run_bench.py BUILD_DIR [--runs N] [--idle-seconds S]
The build should be a Release build (scripts/setup.sh --release).
"""
import argparse
import glob
import os
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLK_TCK = os.sysconf("SC_CLK_TCK")
# The splash's fixed wait before the main menu opens (game time).
SPLASH_WAIT = 1.0
# Presents this long after the splash's first frame belong to the main menu.
MENU_AFTER = 0.8
# The preferences of a player who has been through the tutorial.
RETURNING_PLAYER = ('{"format": "nonogram-preferences", "version": 1, "float": {}, "int": {}, '
                    '"text": {"__gamedata_TutorialProgress": "1x0"}}\n')
# Targets of the measures that have one.
TARGET_MENU_RATIO = 2.0
TARGET_FIRST_FRAME_RATIO = 1.25
TARGET_MEMORY_RATIO = 2.0
TARGET_GAME_IDLE = 0.05

# Main menu, Play, the 15 x 15 difficulty; the dump is written last, so its
# file appearing says the game screen is up and the script has finished.
PLAY_SCRIPT = """\
wait 2
button ButtonPlay
wait 0.8
button ButtonDifficulty3
wait 1.5
expect screens.top Game
expect board.size [15,15]
dump {done}
"""


def start_xvfb():
    if os.environ.get("DISPLAY") and not os.environ.get("BENCH_OWN_XVFB"):
        return None
    # Xvfb picks a free display and writes its number to the pipe once it is ready.
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(w,))
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        proc.kill()
        sys.exit("run_bench: Xvfb did not start")
    os.environ["DISPLAY"] = ":" + number
    return proc


class Run:
    """A started program and what it reported on stderr (read on a thread)."""

    def __init__(self, cmd, probe=None):
        env = dict(os.environ, NONOGRAM_REPORT_FIRST_FRAME="1", SDL_AUDIODRIVER="dummy")
        if probe:
            env["LD_PRELOAD"] = probe
        self.first_frame = None
        self.menu_frame = None
        self.presents = []
        self.cond = threading.Condition()
        self.t0 = time.monotonic()
        self.proc = subprocess.Popen(cmd, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            parts = line.split()
            with self.cond:
                try:
                    if line.startswith("first-frame ") and self.first_frame is None:
                        self.first_frame = float(parts[1])
                    elif line.startswith("main-menu-frame ") and self.menu_frame is None:
                        self.menu_frame = float(parts[1])
                    elif line.startswith("present ") and len(parts) == 3:
                        self.presents.append(float(parts[2]))
                except ValueError:
                    pass
                self.cond.notify_all()
        with self.cond:
            self.cond.notify_all()

    def wait_for(self, predicate, timeout, what):
        with self.cond:
            if not self.cond.wait_for(lambda: predicate() or self.proc.poll() is not None, timeout):
                raise RuntimeError("%s: no %s within %.0f s" % (self.proc.args[0], what, timeout))
            if not predicate():
                raise RuntimeError("%s ended (status %s) before its %s" % (self.proc.args[0], self.proc.poll(), what))

    def wait_first_frame(self, timeout=20.0):
        self.wait_for(lambda: self.first_frame is not None, timeout, "first frame")
        return self.first_frame

    def wait_menu_frame(self, timeout=20.0):
        """The main menu's first presented frame (see the module's notes)."""
        first = self.wait_first_frame(timeout)

        def found():
            return self.menu_frame is not None or any(t >= first + MENU_AFTER for t in self.presents)

        self.wait_for(found, timeout, "main menu frame")
        if self.menu_frame is not None:
            return self.menu_frame
        return next(t for t in self.presents if t >= first + MENU_AFTER)

    def present_count(self):
        with self.cond:
            return len(self.presents)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def rss_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def thread_cpu(pid):
    """CPU seconds of each live thread, by "name/tid", from schedstat (ns) or stat (clock ticks)."""
    out = {}
    for task in glob.glob("/proc/%d/task/*" % pid):
        tid = os.path.basename(task)
        try:
            with open(task + "/comm") as f:
                name = f.read().strip()
            try:
                with open(task + "/schedstat") as f:
                    seconds = int(f.read().split()[0]) / 1e9
            except OSError:
                with open(task + "/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                seconds = (int(fields[11]) + int(fields[12])) / CLK_TCK
        except (OSError, ValueError, IndexError):
            continue  # the thread ended meanwhile
        out[name + "/" + tid] = seconds
    return out


def measure_idle(run, seconds):
    """Share of one core over `seconds`, per thread, and the frames presented meanwhile."""
    before = thread_cpu(run.proc.pid)
    frames = run.present_count()
    time.sleep(seconds)
    if run.proc.poll() is not None:
        raise RuntimeError("%s ended (status %s) while at rest" % (run.proc.args[0], run.proc.poll()))
    after = thread_cpu(run.proc.pid)
    per_thread = {k: 100.0 * (v - before.get(k, 0.0)) / seconds for k, v in after.items()}
    return sum(per_thread.values()), per_thread, run.present_count() - frames


def wait_file(path, run, timeout=30.0):
    deadline = time.monotonic() + timeout
    while not os.path.exists(path):
        if run.proc.poll() is not None:
            raise RuntimeError("the game ended (status %s) before the script reached the game screen"
                               % run.proc.poll())
        if time.monotonic() > deadline:
            raise RuntimeError("the script did not reach the game screen within %.0f s" % timeout)
        time.sleep(0.05)


def ratio(a, b):
    return a / b if b else float("nan")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--idle-seconds", type=float, default=20.0)
    args = ap.parse_args()
    game = os.path.join(args.build, "src/app/nonogram")
    floor = os.path.join(args.build, "bench/floor_window")
    probe = os.path.abspath(os.path.join(args.build, "bench/libpresent_probe.so"))
    if not os.path.exists(probe):
        sys.exit("run_bench: %s is missing (build the present_probe target)" % probe)
    data = tempfile.mkdtemp(prefix="nonogram-bench-")
    # A returning player: the main menu is timed, not the first launch's tutorial over it.
    with open(os.path.join(data, "prefs.json"), "w") as f:
        f.write(RETURNING_PLAYER)
    board15 = ["--board-demo", "--demo-size", "15"]
    board_cmd = [game, "--data-dir", data, "--renderer", "software"] + board15
    # The game proper: its first frame is the splash; the main menu follows 1 s later.
    menu_cmd = [game, "--data-dir", data, "--renderer", "software"]
    floor_cmd = [floor]
    xvfb = start_xvfb()
    try:
        starts = {"floor": [], "board": [], "splash": [], "menu": []}
        rounds = {"board": [], "splash": [], "menu": []}  # each round's ratio to that round's floor
        for _ in range(args.runs):
            for name, cmd in (("floor", floor_cmd), ("board", board_cmd), ("game", menu_cmd)):
                # Only the game's runs need the probe: the floor and the board report their first frame.
                run = Run(cmd, probe if name == "game" else None)
                try:
                    t = run.wait_first_frame()
                    if name == "game":
                        starts["splash"].append((t - run.t0) * 1000)
                        starts["menu"].append((run.wait_menu_frame() - run.t0 - SPLASH_WAIT) * 1000)
                    else:
                        starts[name].append((t - run.t0) * 1000)
                finally:
                    run.stop()
            for name in rounds:
                rounds[name].append(ratio(starts[name][-1], starts["floor"][-1]))

        mem = {}
        idle = {}
        for name, cmd in (("floor", floor_cmd), ("board", board_cmd), ("menu", menu_cmd), ("screen", None)):
            done = os.path.join(data, "script-done.json")
            if name == "screen":
                # A fresh data folder each time: the first Play opens the difficulty sheet.
                shutil.rmtree(data, ignore_errors=True)
                os.makedirs(data)
                script = os.path.join(data, "play.txt")
                with open(script, "w") as f:
                    f.write(PLAY_SCRIPT.format(done=done))
                cmd = menu_cmd + ["--script", script]
            run = Run(cmd, probe)
            try:
                run.wait_first_frame()
                if name == "menu":
                    run.wait_menu_frame()
                    time.sleep(2.0)  # the menu's opening animation
                elif name == "screen":
                    wait_file(done, run)
                time.sleep(1.5)
                mem[name] = rss_mib(run.proc.pid)
                idle[name] = measure_idle(run, args.idle_seconds)
            finally:
                run.stop()

        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        subprocess.run([game, "--headless", "--data-dir", data, "--seconds", "3"] + board15,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        headless_rss = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
        med = {k: statistics.median(v) for k, v in starts.items()}
        round_med = {k: statistics.median(v) for k, v in rounds.items()}

        print("start-up to first frame (median of %d): floor %.1f ms, board %.1f ms (ratio %.2f), "
              "splash %.1f ms (ratio %.2f)"
              % (args.runs, med["floor"], med["board"], ratio(med["board"], med["floor"]), med["splash"],
                 ratio(med["splash"], med["floor"])))
        print("start-up to the main menu's first frame less the %.0f s splash wait (median of %d): %.1f ms "
              "(min %.1f, max %.1f), ratio to the floor %.2f"
              % (SPLASH_WAIT, args.runs, med["menu"], min(starts["menu"]), max(starts["menu"]),
                 ratio(med["menu"], med["floor"])))
        print("per-round ratios to the floor (median of %d rounds): board %.2f, splash %.2f, main menu %.2f"
              % (args.runs, round_med["board"], round_med["splash"], round_med["menu"]))
        for name in ("board", "splash", "menu"):
            print("  %-6s %s" % (name, " ".join("%.2f" % r for r in rounds[name])))
        print("resident memory (window): floor %.1f MiB, board 15x15 %.1f MiB (ratio %.2f), "
              "game screen 15x15 %.1f MiB (ratio %.2f)"
              % (mem["floor"], mem["board"], ratio(mem["board"], mem["floor"]), mem["screen"],
                 ratio(mem["screen"], mem["floor"])))
        print("resident memory headless (peak): game %.1f MiB%s"
              % (headless_rss, "" if before < headless_rss * 1024 else " (peak of all children)"))
        labels = {"floor": "floor", "board": "board demo", "menu": "main menu", "screen": "game screen 15x15"}
        print("CPU at rest over %.0f s, %% of one core (frames presented meanwhile):" % args.idle_seconds)
        for name, (total, per_thread, frames) in idle.items():
            busy = ", ".join("%s %.3f" % (k, v) for k, v in sorted(per_thread.items(), key=lambda kv: -kv[1])
                             if v >= 0.0005)
            print("  %-18s %.3f %%  (%d frames)%s" % (labels[name], total, frames, "  [" + busy + "]" if busy else ""))

        floor_idle = idle["floor"][0]
        # Start-up ratios: the median of the per-round ratios.
        rows = [
            ("start-up, main menu's first frame less 1 s (ms)", med["menu"], med["floor"],
             "%.2f" % round_med["menu"], "<= %.0fx floor" % TARGET_MENU_RATIO),
            ("start-up, splash's first frame (ms)", med["splash"], med["floor"],
             "%.2f" % round_med["splash"], "<= %.2fx floor" % TARGET_FIRST_FRAME_RATIO),
            ("start-up, board demo's first frame (ms)", med["board"], med["floor"],
             "%.2f" % round_med["board"], "-"),
            ("CPU at rest, game screen 15x15 (% core)", idle["screen"][0], floor_idle, "-",
             "< %.2f %%" % TARGET_GAME_IDLE),
            ("CPU at rest, main menu (% core)", idle["menu"][0], floor_idle, "-", "-"),
            ("resident memory, game screen 15x15 (MiB)", mem["screen"], mem["floor"],
             "%.2f" % ratio(mem["screen"], mem["floor"]), "<= %.0fx floor" % TARGET_MEMORY_RATIO),
        ]
        print()
        print("| measure | game | floor | ratio | target |")
        print("|---|---|---|---|---|")
        for label, g, fl, r, target in rows:
            print("| %s | %.3f | %.3f | %s | %s |" % (label, g, fl, r, target))
    finally:
        if xvfb:
            xvfb.terminate()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
