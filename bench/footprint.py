"""The bar's footprint beside a peer panel from Debian: tint2 with three launchers and a clock
(bench/tint2rc), on the same Xvfb under openbox with two desktops. Prints rows of the table
bench/run.sh shows, each figure beside tint2's from the same run:

- start-up: from the program's start until its window is mapped, and until the window first
  shows its whole picture (pellago_xprobe start-painted reads the screen), the median of several
  starts;
- memory after start: resident, and private (clean and dirty: the unique set size) from
  /proc/PID/smaps_rollup, read at the end of the idle time;
- over the idle time, both programs idle side by side: CPU (utime + stime of /proc/PID/stat),
  and the X traffic both ways, bytes and requests, as xtrace lists it between each program and
  the X server.

    footprint.py [--idle SECONDS] [--starts N]     (the documented figure uses 60 s)
"""

import argparse
import os
import statistics
import sys
import time

from bench_desktop import HERE, HarnessError, Program, openbox_desktop, row, start_painted, stop
from x_trace import XTrace

TINT2RC = os.path.join(HERE, "tint2rc")
BAR_SETTINGS = ("[Settings]\nX=20\nY=1\n[Launch Item 0]\nTitle=Tools;\nTerminal=xterm;\n"
                "Editor=mousepad;\nFiles=pcmanfm;\n")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory_kib(pid):
    """Resident and private memory in KiB."""
    values = {}
    with open("/proc/%d/smaps_rollup" % pid) as rollup:
        for line in rollup:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                values[parts[0][:-1]] = int(parts[1])
    return values["Rss"], values["Private_Clean"] + values["Private_Dirty"]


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
    per program its CPU ms, memory and X traffic (bytes, requests) over that time."""
    pids, traces = {}, {}
    for name, argv in commands.items():
        traces[name] = XTrace(desktop, name="xtrace-" + name)
        process = desktop.spawn(argv, name=name, env=desktop.env(DISPLAY=traces[name].display))
        desktop.wait_window(pid=process.pid)
        pids[name] = process.pid
    time.sleep(1.0)  # past the first paints
    before = {name: cpu_seconds(pid) for name, pid in pids.items()}
    start = time.monotonic()
    time.sleep(seconds)
    end = time.monotonic()
    cpu = {name: (cpu_seconds(pid) - before[name]) * 1000 for name, pid in pids.items()}
    memory = {name: memory_kib(pid) for name, pid in pids.items()}
    time.sleep(0.2)  # xtrace has listed everything up to the end
    sent = {name: traffic(trace, start, end) for name, trace in traces.items()}
    return cpu, memory, sent


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idle", type=float, default=60.0, help="seconds of idle time")
    parser.add_argument("--starts", type=int, default=5, help="starts of each program")
    options = parser.parse_args()

    running = []
    try:
        with openbox_desktop() as (desktop, workdir):
            try:
                program = Program(workdir)
                program.write_ini(BAR_SETTINGS)
                commands = {"pellago": [program.executable], "tint2": ["tint2", "-c", TINT2RC]}
                log = os.path.join(workdir, "programs.log")
                painted, mapped = time_starts(desktop, commands, log, options.starts, running)
                cpu, memory, sent = idle_side_by_side(desktop, commands, options.idle)
            finally:
                for pid in running:
                    stop(pid)
    except HarnessError as error:
        print("| footprint | not measured: %s | | |" % str(error).splitlines()[0])
        return 1

    for label, starts in (("window is mapped", mapped), ("first full paint", painted)):
        medians = {name: statistics.median(times) for name, times in starts.items()}
        row("start-up until the %s (median of %d)" % (label, options.starts),
            medians["pellago"], "tint2", medians["tint2"], "ms")
    row("resident memory after start", memory["pellago"][0] / 1024, "tint2",
        memory["tint2"][0] / 1024, "MiB")
    row("private memory (USS) after start", memory["pellago"][1] / 1024, "tint2",
        memory["tint2"][1] / 1024, "MiB")
    row("CPU time over %g s idle" % options.idle, cpu["pellago"], "tint2", cpu["tint2"], "ms",
        digits=0)
    row("idle X traffic, both ways", sent["pellago"][0] / options.idle, "tint2",
        sent["tint2"][0] / options.idle, "bytes/s", digits=0)
    row("idle X requests", sent["pellago"][1] / options.idle, "tint2",
        sent["tint2"][1] / options.idle, "requests/s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
