"""The bar's footprint beside a peer panel from Debian: tint2 with a launcher, a pager and a
clock (bench/tint2rc), on the same Xvfb under openbox with two desktops. Prints rows of the
table bench/run.sh shows, each figure beside tint2's from the same run:

- start-up: from the program's start until its window is mapped, as the X server tells
  (pellago_xprobe start), the median of several starts;
- memory after start: resident and private (clean and dirty) from /proc/PID/smaps_rollup, read
  at the end of the idle time;
- CPU over idle time: utime + stime of /proc/PID/stat, both programs idle side by side.

    footprint.py [--idle SECONDS] [--starts N]     (the documented figure uses 60 s)
"""

import argparse
import os
import statistics
import sys
import time

from bench_desktop import HERE, HarnessError, Program, openbox_desktop, row, start_timed, stop

TINT2RC = os.path.join(HERE, "tint2rc")
BAR_SETTINGS = "[Settings]\nX=20\nY=1\n[Launch Item 0]\nTitle=Tools;\nTerminal=xterm;\nEditor=mousepad;\n"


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
    """The ms from start until the window is mapped, of each program started count times."""
    starts = {name: [] for name in commands}
    for _ in range(count):
        for name, argv in commands.items():
            pid, ms = start_timed(desktop, argv, log)
            running.append(pid)
            starts[name].append(ms)
            stop(pid)
            running.remove(pid)
    return starts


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
                starts = time_starts(desktop, commands, log, options.starts, running)

                # Both idle side by side over the same time.
                pids = {}
                for name, argv in commands.items():
                    pids[name], _ = start_timed(desktop, argv, log)
                    running.append(pids[name])
                time.sleep(1.0)  # past the first paints
                before = {name: cpu_seconds(pid) for name, pid in pids.items()}
                time.sleep(options.idle)
                cpu = {name: (cpu_seconds(pid) - before[name]) * 1000 for name, pid in pids.items()}
                memory = {name: memory_kib(pid) for name, pid in pids.items()}
            finally:
                for pid in running:
                    stop(pid)
    except HarnessError as error:
        print("| footprint | not measured: %s | | |" % str(error).splitlines()[0])
        return 1

    start_ms = {name: statistics.median(times) for name, times in starts.items()}
    row("start-up until the window is mapped (median of %d)" % options.starts,
        start_ms["pellago"], "tint2", start_ms["tint2"], "ms")
    row("resident memory after start", memory["pellago"][0] / 1024, "tint2",
        memory["tint2"][0] / 1024, "MiB")
    row("private memory after start", memory["pellago"][1] / 1024, "tint2",
        memory["tint2"][1] / 1024, "MiB")
    row("CPU time over %g s idle" % options.idle, cpu["pellago"], "tint2", cpu["tint2"], "ms",
        digits=0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
