"""The bar's footprint on Wayland beside two panels from Debian, waybar and yambar, configured
as the bar is (the workspaces, three launchers, a clock with seconds: bench/wayland/), on the
same headless sway. Prints rows of the table bench/run.sh shows, each figure beside the lighter
of the two peers from the same run (the other in the row's label):

- start-up: from the program's start until its first frame is on the output (grim reads it),
  the median of several starts;
- private dirty memory (/proc/PID/smaps_rollup), read at the end of the idle time;
- over the idle time, the three side by side: CPU (utime + stime) and wakeups per second (the
  context switches of all the program's threads).

    wayland_footprint.py [--idle SECONDS] [--starts N]
"""

import argparse
import glob
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import HarnessError, Program  # noqa: E402
from wayland_harness import Output, Sway, _poll  # noqa: E402
from bench_desktop import row  # noqa: E402

BAR_SETTINGS = ("[Settings]\nX=0\nY=0\n[Launch Item 0]\nTitle=Tools;\nTerminal=foot;\n"
                "Editor=mousepad;\nFiles=pcmanfm;\n")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wakeups(pid):
    """The context switches of all the process's threads so far."""
    total = 0
    for status in glob.glob("/proc/%d/task/*/status" % pid):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def private_dirty_kib(pid):
    with open("/proc/%d/smaps_rollup" % pid) as rollup:
        for line in rollup:
            if line.startswith("Private_Dirty:"):
                return int(line.split()[1])
    return 0


def first_frame_ms(sway, argv, env, empty):
    """Starts the program and returns it and the ms until the output first shows it."""
    start = time.monotonic()
    process = sway.spawn(argv, env=env)
    _poll(lambda: sway.screenshot().rgb != empty.rgb or not process.running(),
          "%s never showed a frame" % argv[0])
    if not process.running():
        raise HarnessError("%s ended: %s" % (argv[0], process.output()[-300:]))
    return process, (time.monotonic() - start) * 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idle", type=float, default=60.0, help="seconds of idle time")
    parser.add_argument("--starts", type=int, default=5, help="starts of each program")
    options = parser.parse_args()
    for tool in ("sway", "grim", "waybar", "yambar"):
        if not shutil.which(tool):
            print("| Wayland footprint | not measured: %s is not installed | | | |" % tool)
            return 1

    workdir = tempfile.mkdtemp(prefix="pellago-wlbench-")
    sway = Sway(workdir, [Output(1024, 768)])
    try:
        sway.start()
        program = Program(workdir)
        program.write_ini(BAR_SETTINGS)
        sway.give(program.path)
        configs = os.path.join(workdir, "configs")
        shutil.copytree(os.path.join(HERE, "wayland"), configs)
        sway.give(configs)
        commands = {
            "pellago": [program.executable],
            "waybar": ["waybar", "-c", os.path.join(configs, "waybar.json"),
                       "-s", os.path.join(configs, "waybar.css")],
            "yambar": ["yambar", "-c", os.path.join(configs, "yambar.yml")],
        }
        env = sway.env()
        empty = sway.screenshot()
        starts = {name: [] for name in commands}
        for _ in range(options.starts):
            for name, argv in commands.items():
                process, ms = first_frame_ms(sway, argv, env, empty)
                starts[name].append(ms)
                process.stop()
                _poll(lambda: sway.screenshot().rgb == empty.rgb, "%s left its frame" % name)
        running = {}
        for name, argv in commands.items():
            running[name], _ = first_frame_ms(sway, argv, env, sway.screenshot())
        time.sleep(2.0)  # past the start
        pids = {name: process.pid for name, process in running.items()}
        cpu0 = {name: cpu_seconds(pid) for name, pid in pids.items()}
        wake0 = {name: wakeups(pid) for name, pid in pids.items()}
        time.sleep(options.idle)
        cpu = {name: (cpu_seconds(pid) - cpu0[name]) * 1000 for name, pid in pids.items()}
        wake = {name: (wakeups(pid) - wake0[name]) / options.idle for name, pid in pids.items()}
        dirty = {name: private_dirty_kib(pid) / 1024 for name, pid in pids.items()}
    except HarnessError as error:
        print("| Wayland footprint | not measured: %s | | | |" % str(error).splitlines()[0])
        return 1
    finally:
        sway.stop()
        shutil.rmtree(workdir, ignore_errors=True)

    def beside_lighter(label, figures, unit, digits=1):
        peer = min(("waybar", "yambar"), key=lambda name: figures[name])
        other = "yambar" if peer == "waybar" else "waybar"
        row("%s (%s: %.*f %s)" % (label, other, digits, figures[other], unit), figures["pellago"],
            peer, figures[peer], unit, digits)

    medians = {name: statistics.median(times) for name, times in starts.items()}
    beside_lighter("Wayland: start-up until the first frame (median of %d)" % options.starts,
                   medians, "ms")
    beside_lighter("Wayland: private dirty memory after start", dirty, "MiB")
    beside_lighter("Wayland: CPU time over %g s idle" % options.idle, cpu, "ms", digits=0)
    beside_lighter("Wayland: idle wakeups", wake, "per s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
