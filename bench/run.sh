#!/usr/bin/env bash
# Runs the benchmarks and prints their figures as a table, each beside the peer measured in the
# same run. Usage: bench/run.sh [build folder]   (a build with PELLAGO_BENCH and PELLAGO_X11 on,
# as scripts/build.sh makes it). PELLAGO_BENCH_IDLE sets the seconds of the footprint's idle time
# (60 by default; a few make a quick run).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
"$top/scripts/setup.sh" "$top/scripts/packages.txt" "$top/bench/packages.txt"
idle=${PELLAGO_BENCH_IDLE:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "| benchmark | figure | peer | ratio | goal |"
echo "|---|---|---|---|---|"

# Settings file: Google Benchmark, real time per operation.
"$build/bench/ini_bench" --benchmark_format=json --benchmark_min_time=0.5 > "$work/ini.json" 2>/dev/null
/usr/bin/python3 - "$work/ini.json" <<'PY'
import json, sys
runs = {b["name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]}
for ours, peer, label in (("IniLoad", "ReadLinesPeer", "read lines"), ("IniSave", "WriteFilePeer", "write, sync, rename")):
    print(f"| {ours} of 20 lists x 99 programs | {runs[ours]:.0f} us | {label}: {runs[peer]:.0f} us | {runs[ours] / runs[peer]:.2f} | |")
PY

# Timer tick: instructions counted by callgrind.
(cd "$work" && valgrind --tool=callgrind --instr-atstart=no "$build/bench/tick_cost" > /dev/null 2>&1)
/usr/bin/python3 - "$work" <<'PY'
import glob, re, sys
totals = {}
for name in glob.glob(sys.argv[1] + "/callgrind.out.*"):
    text = open(name).read()
    trigger = re.search(r"desc: Trigger: Client Request: (\S+)", text)
    if trigger:
        totals[trigger.group(1)] = int(re.search(r"^totals: (\d+)", text, re.M).group(1)) / 1000
peer = totals["clock-and-compare"]
for key, label in (("handler", "tick, clock text unchanged (handler)"),
                   ("unchanged", "tick, clock text unchanged (delivered)"),
                   ("changed", "tick, clock text changed, clock redrawn")):
    print(f"| {label} | {totals[key]:.0f} instructions | clock read + compare: {peer:.0f} | {totals[key] / peer:.1f} | |")
PY

# On Xvfb under openbox: start-up, memory, idle CPU and idle X traffic beside tint2, memory and
# wakeups beside xclock, and a screen switch with 30, 100 and 300 client windows beside the window
# manager's own desktops, and without a window manager beside the same windows unmapped and mapped
# by one client in one batch, each half timed from the bar's press as the bar has it, in rounds
# taken in turns. A figure that could not be measured says why in its row; the rest of the table
# still comes.
export PELLAGO_BUILD="$build" PELLAGO_XPROBE="$build/tests/pellago_xprobe"
/usr/bin/python3 "$top/bench/footprint.py" --idle "$idle" || true
/usr/bin/python3 "$top/bench/screen_switch.py" || true
# On a headless sway: start-up, memory, idle CPU and wakeups beside waybar and yambar.
/usr/bin/python3 "$top/bench/wayland_footprint.py" --idle "$idle" || true
# On a headless sway: a screen switch there and back with 30, 100 and 300 native windows beside
# the workspace command that makes the same switch, both timed to sway's own event.
/usr/bin/python3 "$top/bench/sway_switch.py" || true
