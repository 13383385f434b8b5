"""A switch of virtual screens there and back with 30, 100 and 300 client windows on Xvfb under
openbox: from the click on the bar's second screen button until every window is unmapped, plus
from the click on the first until every one is viewable again; beside the same switch there and
back made with openbox's own desktops (a _NET_CURRENT_DESKTOP message to desktop 1, then 0),
timed the same way, with the same windows, in the same run. Then the same without a window
manager, where the bar parks the windows itself: its screen holds the 30 topmost windows (the
most it records), above the rest of the count, untitled, which the bar lists on every switch but
leaves on every screen (a titled one would be recorded, and moved, on the screen the switch
leaves on its way back), and its switch there and back is timed beside the
probe unmapping and mapping the same 30 windows itself in one batch with one flush: the least
the X server can be asked for that change; and beside the same batch sent by a minimal client
answering the same click (pellago_xprobe responder): the least a program woken by the click can
do, which costs the click's way to it and its own wake-up on top of the batch. The windows are small top-level windows of one
process (pellago_xprobe clients), so that 300 of them cost little. Both switches are timed by
pellago_xprobe switch from X events alone: it clicks (XTEST) or sends the message itself, and
waits for the UnmapNotify and MapNotify events, keeping each window's and frame's state from the
events, so that the wait asks the server nothing. Prints one row of bench/run.sh's table per
window count, or says why a figure could not be measured. Without a window manager it also
times the Go menu, from the click on its button until the menu is shown, beside the same menu
with the fewest windows: it lists the same windows whatever lies below them.

    screen_switch.py [--rounds N] [--windows N[,N...]] [--no-bare] [--no-openbox]
"""

import argparse
import json
import statistics
import sys
import time

# bench_desktop puts the end-to-end tests' folder, with the bar's geometry, on the path.
from bench_desktop import TIMEOUT, HarnessError, bare_desktop, openbox_desktop, row, settled_program
from bar_geometry import DEFAULT_X, DEFAULT_Y, GO, MIDDLE_Y, Layout  # noqa: E402

# The bar where it stands without a settings file, at full size with three screens.
SCREEN_BUTTON_X = {screen: DEFAULT_X + Layout().screen_middle(screen) for screen in (1, 2)}
GO_BUTTON_X = DEFAULT_X + Layout().pad_middle(GO)
BUTTON_Y = DEFAULT_Y + MIDDLE_Y
SWITCH_TIMEOUT = 20.0
from harness import XPROBE  # noqa: E402

CLASS = "ProbeClient"
# Windows below the bar's screen without a window manager, untitled: listed on each switch,
# never moved.
BELOW = "ProbeBelow"
# The most windows a screen records without a window manager.
RECORDED = 30
# The minimal client's window, away from the bar and the clients.
RESPONDER = "40x20+0+740"
RESPONDER_CLICK = "20,750"


def switch(desktop, to, how):
    """Times one half of a switch; returns ms, or None when not every window changed."""
    args = ["switch", "--class", CLASS, "--to", to, "--timeout", str(SWITCH_TIMEOUT)]
    for key, value in how.items():
        args += ["--" + key, str(value)]
    answer = json.loads(desktop.xprobe(*args, timeout=SWITCH_TIMEOUT, check=False))
    return answer["ms"] if answer["changed"] == answer["of"] else None


def wait_clients(desktop, count, class_=CLASS):
    deadline = time.monotonic() + TIMEOUT
    while True:
        shown = [w for w in desktop.windows() if w["class"] == class_ and w["viewable"]]
        if len(shown) >= count:
            return
        if time.monotonic() > deadline:
            raise HarnessError("only %d of %d client windows came up" % (len(shown), count))
        time.sleep(0.1)


def wait_responder(process):
    """Waits until the minimal client says its window is up."""
    deadline = time.monotonic() + TIMEOUT
    while '"window"' not in process.output():
        if not process.running() or time.monotonic() > deadline:
            raise HarnessError("the minimal client did not come up:\n" + process.output())
        time.sleep(0.05)


def go_menu(desktop):
    """Times the Go menu from the click on its button until it is shown; ms, or None."""
    args = ["menu", "--click", "%d,%d" % (GO_BUTTON_X, BUTTON_Y), "--timeout",
            str(SWITCH_TIMEOUT)]
    answer = json.loads(desktop.xprobe(*args, timeout=SWITCH_TIMEOUT, check=False))
    return answer["ms"] if answer["opened"] else None


def there_and_back(desktop, there, back, bar=None):
    """Times a switch there, then back; given the bar's window, each once the bar has handled
    everything before it (without a window manager the peers raise the windows they map above
    the bar, which then restacks itself above them: work that would land in the next timing)."""
    if bar:
        desktop.sync(bar)
    hidden = switch(desktop, "hidden", there)
    if hidden is not None and bar:
        desktop.sync(bar)
    shown = switch(desktop, "shown", back) if hidden is not None else None
    return None if shown is None else hidden + shown


def measure(windows, rounds, bare):
    """Median ms of the bar's switch there and back and of its peer's, taken in turns: under
    openbox its own desktops; without a window manager the probe unmapping and mapping the same
    windows itself, with the windows the bar does not record below them. Without a window
    manager also the median ms until the Go menu is shown and of the minimal client's switch
    (else 0)."""
    ours, peer, menus, answered = [], [], [], []
    shown = min(windows, RECORDED) if bare else windows
    with (bare_desktop() if bare else openbox_desktop()) as (desktop, workdir):
        program = settled_program(workdir)
        program.write_ini("[Settings]\nNumVScreens=3\n")
        desktop.spawn([program.executable], name="pellago")
        bar = desktop.wait_window(class_="pellago", type="DOCK")["id"]
        if windows > shown:
            desktop.spawn([XPROBE, "clients", str(windows - shown), "--class", BELOW,
                           "--untitled", "1"], name="below")
            wait_clients(desktop, windows - shown, BELOW)
        desktop.spawn([XPROBE, "clients", str(shown), "--class", CLASS], name="clients")
        wait_clients(desktop, shown)
        if bare:
            wait_responder(desktop.spawn([XPROBE, "responder", "--class", CLASS, "--at",
                                          RESPONDER], name="responder"))
        bar_switch = ({"click": "%d,%d" % (SCREEN_BUTTON_X[2], BUTTON_Y)},
                      {"click": "%d,%d" % (SCREEN_BUTTON_X[1], BUTTON_Y)})
        peer_switch = ({"direct": 1}, {"direct": 1}) if bare else ({"desktop": 1}, {"desktop": 0})
        responder_switch = ({"click": RESPONDER_CLICK}, {"click": RESPONDER_CLICK})
        for _ in range(rounds):
            settled = bar if bare else None
            peer.append(there_and_back(desktop, *peer_switch, settled))
            ours.append(there_and_back(desktop, *bar_switch, settled))
            if bare:
                answered.append(there_and_back(desktop, *responder_switch, bar))
                desktop.sync(bar)
                menus.append(go_menu(desktop))
    if None in peer:
        raise HarnessError("the peer's switch did not change every window within %g s"
                           % SWITCH_TIMEOUT)
    if None in ours:
        raise HarnessError("the bar's switch did not change every window within %g s"
                           % SWITCH_TIMEOUT)
    if None in menus:
        raise HarnessError("the Go menu did not come within %g s" % SWITCH_TIMEOUT)
    if None in answered:
        raise HarnessError("the minimal client's switch did not change every window within %g s"
                           % SWITCH_TIMEOUT)
    return (statistics.median(ours), statistics.median(peer), statistics.median(menus or [0]),
            statistics.median(answered or [0]))


def measure_rows(counts, rounds, bare):
    """Prints a row per window count, and without a window manager one per count for the Go
    menu beside the same menu with the fewest windows; returns 1 when one could not be
    measured."""
    failed = 0
    menus = {}
    for windows in counts:
        if bare:
            label = ("screen switch there and back without a window manager, %d of %d windows"
                     " parked (median of %d)" % (min(windows, RECORDED), windows, rounds))
        else:
            label = ("screen switch there and back, %d client windows (median of %d)"
                     % (windows, rounds))
        try:
            ours, peer, menus[windows], answered = measure(windows, rounds, bare)
        except HarnessError as error:
            print("| %s | not measured: %s | | | |" % (label, str(error).splitlines()[0]))
            failed = 1
            continue
        row(label, ours, "one client's batched unmap and map" if bare else "openbox desktops",
            peer, "ms", goal="at most 1.5" if bare else "at most 1.2")
        if bare:
            row(label, ours, "the same batch sent by a minimal client the click woke", answered,
                "ms")
    if bare and menus:
        fewest = min(menus)
        for windows, ms in sorted(menus.items()):
            if windows == fewest:
                continue
            row("Go menu shown without a window manager, %d of %d windows listed (median of %d)"
                % (min(windows, RECORDED), windows, rounds), ms,
                "the same with %d windows" % fewest, menus[fewest], "ms", goal="about 1")
    return failed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=7, help="switches there and back")
    parser.add_argument("--windows", default="30,100,300", help="window counts, comma separated")
    parser.add_argument("--bare", action=argparse.BooleanOptionalAction, default=True,
                        help="the parking switch without a window manager")
    parser.add_argument("--openbox", action=argparse.BooleanOptionalAction, default=True,
                        help="the switch under openbox beside its own desktops")
    options = parser.parse_args()
    counts = [int(count) for count in options.windows.split(",")]
    failed = 0
    if options.openbox:
        failed |= measure_rows(counts, options.rounds, bare=False)
    if options.bare:
        failed |= measure_rows(counts, options.rounds, bare=True)
    return failed


if __name__ == "__main__":
    sys.exit(main())
