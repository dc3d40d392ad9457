#!/usr/bin/env python3
"""Whole-process benchmarks of the game against the floor program.

Measured side by side, alternating runs, medians reported:
  start-up   process start to the first presented frame (window under Xvfb)
  memory     resident memory of the window with a 15 x 15 board, and headless
  idle CPU   CPU time over a stretch at rest, as a share of one core

Usage: bench/run_bench.py BUILD_DIR [--runs N] [--idle-seconds S]
The build should be a Release build (scripts/setup.sh --release).
"""
import argparse
import os
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLK_TCK = os.sysconf("SC_CLK_TCK")


def start_xvfb():
    if os.environ.get("DISPLAY") and not os.environ.get("BENCH_OWN_XVFB"):
        return None
    display = ":87"
    proc = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = display
    time.sleep(1.0)
    return proc


def launch(cmd, env_extra=None):
    env = dict(os.environ, NONOGRAM_REPORT_FIRST_FRAME="1", SDL_AUDIODRIVER="dummy")
    env.update(env_extra or {})
    t0 = time.monotonic()
    proc = subprocess.Popen(cmd, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env, text=True)
    return proc, t0


def wait_first_frame(proc, timeout=20.0):
    """Reads stderr until the program reports its first presented frame."""
    deadline = time.monotonic() + timeout
    for line in proc.stderr:
        if line.startswith("first-frame "):
            return float(line.split()[1])
        if time.monotonic() > deadline:
            break
    raise RuntimeError("no first frame reported by %s" % proc.args)


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def rss_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def drain(proc):
    # Keeps the child's stderr from filling up while it runs.
    import threading
    threading.Thread(target=lambda: [None for _ in proc.stderr], daemon=True).start()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--idle-seconds", type=float, default=20.0)
    args = ap.parse_args()
    game = os.path.join(args.build, "src/app/nonogram")
    floor = os.path.join(args.build, "bench/floor_window")
    data = tempfile.mkdtemp(prefix="nonogram-bench-")
    board15 = ["--board-demo", "--demo-size", "15"]
    game_cmd = [game, "--data-dir", data, "--renderer", "software"] + board15
    # The game proper: its first frame is the splash; the main menu follows 1 s later.
    menu_cmd = [game, "--data-dir", data, "--renderer", "software"]
    floor_cmd = [floor]
    xvfb = start_xvfb()
    try:
        starts = {"floor": [], "game": [], "splash": []}
        for _ in range(args.runs):
            for name, cmd in (("floor", floor_cmd), ("game", game_cmd), ("splash", menu_cmd)):
                proc, t0 = launch(cmd)
                t = wait_first_frame(proc)
                starts[name].append((t - t0) * 1000)
                stop(proc)
        mem = {}
        idle = {}
        for name, cmd in (("floor", floor_cmd), ("game", game_cmd), ("menu", menu_cmd)):
            proc, _ = launch(cmd)
            wait_first_frame(proc)
            drain(proc)
            time.sleep(1.5)
            mem[name] = rss_mib(proc.pid)
            c0 = cpu_seconds(proc.pid)
            time.sleep(args.idle_seconds)
            idle[name] = 100.0 * (cpu_seconds(proc.pid) - c0) / args.idle_seconds
            stop(proc)
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        subprocess.run([game, "--headless", "--data-dir", data, "--seconds", "3"] + board15,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        headless_rss = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
        med = {k: statistics.median(v) for k, v in starts.items()}
        print("start-up to first frame (median of %d): floor %.1f ms, board %.1f ms (ratio %.2f), "
              "splash %.1f ms (ratio %.2f)"
              % (args.runs, med["floor"], med["game"], med["game"] / med["floor"], med["splash"],
                 med["splash"] / med["floor"]))
        print("resident memory (window, 15x15 board): floor %.1f MiB, game %.1f MiB, ratio %.2f"
              % (mem["floor"], mem["game"], mem["game"] / mem["floor"]))
        print("resident memory headless (peak): game %.1f MiB%s"
              % (headless_rss, "" if before < headless_rss * 1024 else " (peak of all children)"))
        print("CPU at rest over %.0f s: floor %.3f %%, board %.3f %%, main menu %.3f %% of one core"
              % (args.idle_seconds, idle["floor"], idle["game"], idle["menu"]))
    finally:
        if xvfb:
            xvfb.terminate()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
