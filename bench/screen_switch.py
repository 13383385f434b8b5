"""A switch of virtual screens with 30 real client windows (xclock) on Xvfb under openbox: from
the click on the bar's second screen button until every window is unmapped, beside the same
switch done by the window manager's own desktops (openbox with two desktops, switched with a
_NET_CURRENT_DESKTOP message) until all 30 are unmapped. Both are timed by pellago_xprobe
switch, which clicks (XTEST) or sends the message itself. Prints one row of bench/run.sh's
table, or says why the bar's switch could not be measured.

    screen_switch.py [--rounds N] [--windows N]
"""

import argparse
import json
import statistics
import sys
import time

# bench_desktop puts the end-to-end tests' folder, with the bar's geometry, on the path.
from bench_desktop import TIMEOUT, HarnessError, Program, openbox_desktop, row
from bar_geometry import DEFAULT_X, DEFAULT_Y, MIDDLE_Y, Layout  # noqa: E402

# The bar where it stands without a settings file, at full size with three screens.
SCREEN_BUTTON_X = {screen: DEFAULT_X + Layout().screen_middle(screen) for screen in (1, 2)}
BUTTON_Y = DEFAULT_Y + MIDDLE_Y
SWITCH_TIMEOUT = 10.0


def switch(screen, to, how):
    """Times one switch; returns (ms, windows that changed, windows)."""
    args = ["switch", "--class", "XClock", "--to", to, "--timeout", str(SWITCH_TIMEOUT)]
    for key, value in how.items():
        args += ["--" + key, str(value)]
    answer = json.loads(screen.xprobe(*args, timeout=SWITCH_TIMEOUT, check=False))
    return answer["ms"], answer["changed"], answer["of"]


def wait_clients(desktop, count):
    deadline = time.monotonic() + TIMEOUT
    while True:
        shown = [w for w in desktop.windows() if w["class"] == "XClock" and w["viewable"]]
        if len(shown) >= count:
            return
        if time.monotonic() > deadline:
            raise HarnessError("only %d of %d xclock windows came up" % (len(shown), count))
        time.sleep(0.05)


def rounds_of(desktop, rounds, there, back):
    """The hiding times of a number of switches there and back."""
    times = []
    for _ in range(rounds):
        ms, changed, of = switch(desktop, "hidden", there)
        if changed != of:
            return None, (changed, of)
        times.append(ms)
        _, changed, of = switch(desktop, "shown", back)
        if changed != of:
            return None, (changed, of)
    return statistics.median(times), None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5, help="switches there and back")
    parser.add_argument("--windows", type=int, default=30, help="xclock windows")
    options = parser.parse_args()

    label = "screen switch with %d xclock windows, until all are unmapped (median of %d)" % (
        options.windows, options.rounds)
    try:
        with openbox_desktop() as (desktop, workdir):
            program = Program(workdir)
            program.write_ini("[Settings]\nX=20\nY=1\nNumVScreens=3\n")
            desktop.spawn([program.executable], name="pellago")
            desktop.wait_window(class_="pellago", type="DOCK")
            for i in range(options.windows):
                geometry = "60x60+%d+%d" % (40 + (i % 10) * 90, 60 + (i // 10) * 90)
                desktop.spawn(["xclock", "-geometry", geometry], name="xclock")
            wait_clients(desktop, options.windows)

            peer, peer_failed = rounds_of(desktop, options.rounds, {"desktop": 1},
                                          {"desktop": 0})
            ours, failed = rounds_of(
                desktop, options.rounds,
                {"click": "%d,%d" % (SCREEN_BUTTON_X[2], BUTTON_Y)},
                {"click": "%d,%d" % (SCREEN_BUTTON_X[1], BUTTON_Y)})
    except HarnessError as error:
        print("| %s | not measured: %s | | |" % (label, str(error).splitlines()[0]))
        return 1

    if peer_failed:
        print("| %s | | openbox desktops: not measured, %d of %d windows hidden within %g s | |"
              % (label, peer_failed[0], peer_failed[1], SWITCH_TIMEOUT))
        return 1
    if failed:
        print("| %s | not measured: the bar hid %d of %d windows within %g s (this build's X11 "
              "desktop does not hide other programs' windows) | openbox desktops: %.1f ms | |"
              % (label, failed[0], failed[1], SWITCH_TIMEOUT, peer))
        return 1
    row(label, ours, "openbox desktops", peer, "ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
