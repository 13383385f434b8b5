"""The bar's footprint beside peers from Debian: the panel tint2 with three launchers and a clock
(bench/tint2rc), and the plain clock with seconds `xclock -digital -update 1`, on the same Xvfb
under openbox with two desktops. Prints rows of the table bench/run.sh shows, each figure beside
a peer's from the same run:

- start-up: from the program's start until its window is mapped, and until the window first
  shows its whole picture (pellago_xprobe start-painted reads the screen), the median of several
  starts, beside tint2;
- memory after start, from /proc/PID/smaps_rollup at the end of the idle time: resident and
  private (clean and dirty: the unique set size) beside tint2; private dirty (heap, stacks,
  written data: no file backs it and no other process shares it, so unlike the unique set size
  it does not move with what else runs) beside xclock and tint2;
- over the idle time, after every program has settled (SETTLING), all idle side by side: wakeups (the voluntary context switches of all the
  process's threads: each is a sleep that ended) beside xclock; CPU (utime + stime of
  /proc/PID/stat) and the X traffic both ways, bytes and requests, as xtrace lists it between
  each program and the X server, beside tint2.

With --beside FOLDER, the programs of another build (e.g. one kept from before a change) are
started among the others too, and the start-up figures come again beside that build's.

    footprint.py [--idle SECONDS] [--starts N] [--beside FOLDER]
                                                          (the documented figure uses 60 s)
"""

import argparse
import os
import statistics
import sys
import time

from bench_desktop import BESIDE, HERE, HarnessError, openbox_desktop, program_beside, row
from bench_desktop import settled_program, start_painted, stop
from x_trace import XTrace

TINT2RC = os.path.join(HERE, "tint2rc")
BAR_SETTINGS = ("[Settings]\nX=20\nY=1\n[Launch Item 0]\nTitle=Tools;\nTerminal=xterm;\n"
                "Editor=mousepad;\nFiles=pcmanfm;\n")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


# The peers the idle figures are measured beside; the start-up is timed beside tint2 alone.
TINT2 = ["tint2", "-c", TINT2RC]
XCLOCK = ["xclock", "-digital", "-update", "1"]
# What idle X traffic may be at most, in bytes a second: the bar's figure before it woke once a
# second (and drew the clock then) instead of five times.
IDLE_TRAFFIC_GOAL = 172
# Seconds each program runs before the idle time: past its first paint, and past the first
# drawing of every digit of the seconds, whose glyphs go to the server once.
SETTLING = 11


def wakeups(pid):
    """The voluntary context switches of all the process's threads so far."""
    total = 0
    for thread in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/status" % (pid, thread)) as status:
            for line in status:
                if line.startswith("voluntary_ctxt_switches:"):
                    total += int(line.split()[1])
    return total


def memory_kib(pid):
    """Resident memory, private memory (the unique set size) and private dirty memory in KiB."""
    values = {}
    with open("/proc/%d/smaps_rollup" % pid) as rollup:
        for line in rollup:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                values[parts[0][:-1]] = int(parts[1])
    return (values["Rss"], values["Private_Clean"] + values["Private_Dirty"],
            values["Private_Dirty"])


def time_starts(desktop, commands, log, count, running):
    """The ms from start until the first full paint and until the window is mapped, of each
    program started count times."""
    painted = {name: [] for name in commands}
    mapped = {name: [] for name in commands}
    for _ in range(count):
        for name, argv in commands.items():
            pid, paint_ms, map_ms = start_painted(desktop, argv, log)
            running.append(pid)
            painted[name].append(paint_ms)
            mapped[name].append(map_ms)
            stop(pid)
            running.remove(pid)
    return painted, mapped


def traffic(trace, start, end):
    """Bytes both ways and requests that passed between the monotonic times start and end."""
    messages = [m for m in trace.messages() if start <= m.time <= end]
    return sum(m.size for m in messages), sum(1 for m in messages if m.to_server)


def idle_side_by_side(desktop, commands, seconds):
    """Runs every program through xtrace, past its first paint, then idle for the seconds; returns
    per program its CPU ms, wakeups, memory and X traffic (bytes, requests) over that time."""
    pids, traces = {}, {}
    for name, argv in commands.items():
        traces[name] = XTrace(desktop, name="xtrace-" + name)
        process = desktop.spawn(argv, name=name, env=desktop.env(DISPLAY=traces[name].display))
        desktop.wait_window(pid=process.pid)
        pids[name] = process.pid
    time.sleep(SETTLING)
    before = {name: cpu_seconds(pid) for name, pid in pids.items()}
    woken = {name: wakeups(pid) for name, pid in pids.items()}
    start = time.monotonic()
    time.sleep(seconds)
    end = time.monotonic()
    cpu = {name: (cpu_seconds(pid) - before[name]) * 1000 for name, pid in pids.items()}
    woken = {name: wakeups(pid) - woken[name] for name, pid in pids.items()}
    memory = {name: memory_kib(pid) for name, pid in pids.items()}
    time.sleep(0.2)  # xtrace has listed everything up to the end
    sent = {name: traffic(trace, start, end) for name, trace in traces.items()}
    return cpu, woken, memory, sent


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idle", type=float, default=60.0, help="seconds of idle time")
    parser.add_argument("--starts", type=int, default=5, help="starts of each program")
    parser.add_argument("--beside", metavar="FOLDER", help="another build's programs' folder")
    options = parser.parse_args()

    running = []
    try:
        with openbox_desktop() as (desktop, workdir):
            try:
                program = settled_program(workdir)
                program.write_ini(BAR_SETTINGS)
                commands = {"pellago": [program.executable], "tint2": TINT2}
                if options.beside:
                    beside = program_beside(workdir, options.beside, BAR_SETTINGS)
                    commands[BESIDE] = [beside.executable]
                log = os.path.join(workdir, "programs.log")
                painted, mapped = time_starts(desktop, commands, log, options.starts, running)
                # One bar runs on a display: the other build's only starts.
                idle = {name: argv for name, argv in commands.items() if name != BESIDE}
                cpu, woken, memory, sent = idle_side_by_side(
                    desktop, dict(idle, xclock=XCLOCK), options.idle)
            finally:
                for pid in running:
                    stop(pid)
    except HarnessError as error:
        print("| footprint | not measured: %s | | | |" % str(error).splitlines()[0])
        return 1

    for label, starts in (("window is mapped", mapped), ("first full paint", painted)):
        medians = {name: statistics.median(times) for name, times in starts.items()}
        for peer in ("tint2", BESIDE) if options.beside else ("tint2",):
            row("start-up until the %s (median of %d)" % (label, options.starts),
                medians["pellago"], peer, medians[peer], "ms")
    row("resident memory after start", memory["pellago"][0] / 1024, "tint2",
        memory["tint2"][0] / 1024, "MiB")
    row("private memory (USS) after start", memory["pellago"][1] / 1024, "tint2",
        memory["tint2"][1] / 1024, "MiB")
    for peer, goal in (("xclock", "at most 1.0"), ("tint2", "")):
        row("private dirty memory after start", memory["pellago"][2], peer, memory[peer][2], "kB",
            digits=0, goal=goal)
    row("wakeups over %g s idle" % options.idle, woken["pellago"] / options.idle, "xclock",
        woken["xclock"] / options.idle, "/s", digits=2, goal="at most 1.2")
    row("CPU time over %g s idle" % options.idle, cpu["pellago"], "tint2", cpu["tint2"], "ms",
        digits=0)
    row("idle X traffic, both ways", sent["pellago"][0] / options.idle, "tint2",
        sent["tint2"][0] / options.idle, "bytes/s", digits=0,
        goal="at most %d bytes/s" % IDLE_TRAFFIC_GOAL)
    row("idle X requests", sent["pellago"][1] / options.idle, "tint2",
        sent["tint2"][1] / options.idle, "requests/s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
