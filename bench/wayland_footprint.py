"""The bar's footprint on Wayland beside two panels from Debian, waybar and yambar, configured
as the bar is (the workspaces, three launchers, a clock with seconds: bench/wayland/), on the
same headless sway. Prints rows of the table bench/run.sh shows, each figure beside the lighter
of the two peers from the same run (the other in the row's label):

- start-up: from the spawn of the program until the compositor has its first frame, the first
  wl_surface.commit of a surface with a buffer attached larger than a pixel, seen on the way by a
  relay between the program and sway (wayland_first_frame.py); the median of several starts;
- after every program has settled (SETTLING), all idle side by side over the idle time: CPU time
  in nanoseconds as the scheduler counts it (/proc/PID/task/*/schedstat), and wakeups per second
  (the voluntary context switches of all the program's threads: each is a sleep that ended);
- private dirty memory (/proc/PID/smaps_rollup: heap, stacks, written data), read at the end.

With --beside FOLDER, the programs of another build (its pellago, pellago-x11 and
pellago-wayland, e.g. one kept from before a change) are measured in the same run too, and each
of the bar's figures comes again beside that build's: its starts among the others, and, as one copy of the bar runs on a
display, the idle time of each build alone, one after the other, after the peers'.

    wayland_footprint.py [--idle SECONDS] [--starts N] [--beside FOLDER]
                                                          (the documented figure uses 60 s)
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
from harness import TIMEOUT, HarnessError  # noqa: E402
from wayland_harness import Output, Sway  # noqa: E402
from bench_desktop import BESIDE, program_beside, row, settled_program  # noqa: E402
from wayland_first_frame import FirstFrameRelay  # noqa: E402

BAR_SETTINGS = ("[Settings]\nX=0\nY=0\n[Launch Item 0]\nTitle=Tools;\nTerminal=foot;\n"
                "Editor=mousepad;\nFiles=pcmanfm;\n")
PEERS = ("waybar", "yambar")
GOAL = "at most 0.5"
# Seconds each program runs before the idle time: past its start, and past the first drawing of
# every digit of the seconds.
SETTLING = 11


def _task_sum(pid, read):
    """The sum over the process's threads of read(task folder); a thread that ends meanwhile
    counts nothing."""
    total = 0
    for task in glob.glob("/proc/%d/task/*" % pid):
        try:
            total += read(task)
        except (OSError, ValueError, IndexError):
            pass
    return total


def cpu_ns(pid):
    """The nanoseconds the process's threads have run on a CPU so far."""
    def ran(task):
        with open(task + "/schedstat") as schedstat:
            return int(schedstat.read().split()[0])
    return _task_sum(pid, ran)


def wakeups(pid):
    """The voluntary context switches of all the process's threads so far."""
    def switches(task):
        with open(task + "/status") as status:
            for line in status:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
        return 0
    return _task_sum(pid, switches)


def private_dirty_kib(pid):
    with open("/proc/%d/smaps_rollup" % pid) as rollup:
        for line in rollup:
            if line.startswith("Private_Dirty:"):
                return int(line.split()[1])
    return 0


def first_frame_ms(sway, argv):
    """Starts the program through a relay to sway and returns the ms from the spawn until the
    compositor had its first frame; the program is stopped again."""
    relay = FirstFrameRelay(sway.runtime, os.path.join(sway.runtime, sway.display), sway.uid,
                            sway.gid)
    try:
        start = time.monotonic()
        process = sway.spawn(argv, env=sway.env(WAYLAND_DISPLAY=relay.name))
        shown = relay.first_frame.wait(TIMEOUT)
        running = process.running()
        process.stop()
        if not shown:
            raise HarnessError("%s showed no frame: %s" % (argv[0], process.output()[-300:]))
        if not running:
            raise HarnessError("%s ended: %s" % (argv[0], process.output()[-300:]))
        return (relay.first_frame_time - start) * 1000
    finally:
        relay.close()


def idle_side_by_side(sway, commands, seconds):
    """Runs every program past its start, then idle for the seconds; returns per program its CPU
    ms and wakeups per second over that time, and its private dirty memory (MiB) at the end."""
    processes = {name: sway.spawn(argv) for name, argv in commands.items()}
    pids = {name: process.pid for name, process in processes.items()}
    time.sleep(SETTLING)
    cpu0 = {name: cpu_ns(pid) for name, pid in pids.items()}
    wake0 = {name: wakeups(pid) for name, pid in pids.items()}
    time.sleep(seconds)
    cpu = {name: (cpu_ns(pid) - cpu0[name]) / 1e6 for name, pid in pids.items()}
    wake = {name: (wakeups(pid) - wake0[name]) / seconds for name, pid in pids.items()}
    dirty = {name: private_dirty_kib(pid) / 1024 for name, pid in pids.items()}
    for process in processes.values():
        process.stop()
    return cpu, wake, dirty


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idle", type=float, default=60.0, help="seconds of idle time")
    parser.add_argument("--starts", type=int, default=7, help="starts of each program")
    parser.add_argument("--beside", metavar="FOLDER", help="another build's programs' folder")
    options = parser.parse_args()
    for tool in ("sway",) + PEERS:
        if not shutil.which(tool):
            print("| Wayland footprint | not measured: %s is not installed | | | |" % tool)
            return 1

    workdir = tempfile.mkdtemp(prefix="pellago-wlbench-")
    sway = Sway(workdir, [Output(1024, 768)])
    try:
        sway.start()
        program = settled_program(workdir)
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
        if options.beside:
            beside = program_beside(workdir, options.beside, BAR_SETTINGS, sway.give)
            commands[BESIDE] = [beside.executable]
        starts = {name: [] for name in commands}
        for _ in range(options.starts):
            for name, argv in commands.items():
                starts[name].append(first_frame_ms(sway, argv))
        cpu, wake, dirty = idle_side_by_side(
            sway, {name: argv for name, argv in commands.items() if name != BESIDE}, options.idle)
        # The two builds of the bar idle alone each, one after the other.
        alone = {"cpu": {}, "wake": {}, "dirty": {}}
        if options.beside:
            for name in ("pellago", BESIDE):
                cpu_alone, wake_alone, dirty_alone = idle_side_by_side(
                    sway, {name: commands[name]}, options.idle)
                alone["cpu"].update(cpu_alone)
                alone["wake"].update(wake_alone)
                alone["dirty"].update(dirty_alone)
    except HarnessError as error:
        print("| Wayland footprint | not measured: %s | | | |" % str(error).splitlines()[0])
        return 1
    finally:
        sway.stop()
        shutil.rmtree(workdir, ignore_errors=True)

    def beside_lighter(label, figures, unit, digits=1):
        peer = min(PEERS, key=lambda name: figures[name])
        other = PEERS[1] if peer == PEERS[0] else PEERS[0]
        row("%s (%s: %.*f %s)" % (label, other, digits, figures[other], unit), figures["pellago"],
            peer, figures[peer], unit, digits, GOAL)

    medians = {name: statistics.median(times) for name, times in starts.items()}
    together = {"start": medians, "dirty": dirty, "cpu": cpu, "wake": wake}
    rows = [("Wayland: start-up until the compositor has the first frame (median of %d)"
             % options.starts, "start", "ms", 1),
            ("Wayland: private dirty memory after start", "dirty", "MiB", 2),
            ("Wayland: CPU time over %g s idle" % options.idle, "cpu", "ms", 1),
            ("Wayland: wakeups over %g s idle" % options.idle, "wake", "per s", 2)]
    for label, key, unit, digits in rows:
        beside_lighter(label, together[key], unit, digits)
    if options.beside:
        alone["start"] = medians  # the starts were among the others
        for label, key, unit, digits in rows:
            figures = alone[key]
            row(label + ("" if key == "start" else ", alone"), figures["pellago"], BESIDE,
                figures[BESIDE], unit, digits)
    return 0


if __name__ == "__main__":
    sys.exit(main())
