"""A switch of virtual screens there and back with 30, 100 and 300 client windows on Xvfb under
openbox: a click on the bar's second screen button until every window is unmapped, then a click
on the first until every one is viewable again; beside the same switch there and back made with
openbox's own desktops (a _NET_CURRENT_DESKTOP message to desktop 1, then 0), with the same
windows, in the same run. Then the same without a window manager, where the bar parks the
windows itself: its screen holds the 30 topmost windows (the most it records), above the rest of
the count, untitled, which the bar leaves on every screen (a titled one would be recorded, and
moved, on the screen the switch leaves on its way back); its switch there and back is beside the
probe unmapping and mapping the same 30 windows itself in one batch with one flush: the least
the X server can be asked for that change.

Both are timed from the same events: each half from the request as the program that makes it
has it (the bar's press, stamped by the bar as it reads it, before its logic sees it; the
probe's first request, or its message to openbox) until pellago_xprobe switch sees the last
UnmapNotify or MapNotify of the windows (it keeps each window's and frame's state from the
events, so that its wait asks the server nothing). The bar tells the times of its last presses,
on the monotonic clock the probe and this script share, in its sync answer, asked once the
switch back is over. The click's way from the probe's XTEST request through the server to the
bar is no part of either figure and is printed beside it. The switch back is asked for as soon
as the last event of the first half came, the bar's and the peer's alike, so that what either
leaves to do after a switch delays the second half.

The rounds take turns (bar then peer, peer then bar), after a few left out, each once the bar
has handled everything before it (without a window manager the peer raises the windows it maps
above the bar, which then restacks itself above them; under openbox the bar follows each
switch). The ratio is the median of each round's bar over its peer: the server's own time for a
switch drifts over a run on a shared machine, for both alike, and a round's two switches share
its state.

The windows are small top-level windows of one process (pellago_xprobe clients), so that 300 of
them cost little. Prints one row of bench/run.sh's table per window count, or says why a figure
could not be measured; with --verbose each round on standard error. Without a window manager it
times the Go menu (it lists the same windows whatever lies below them): a desktop for each
count of windows, all at once, whose bars take turns in each round, each making a switch there
and back and then opening the menu; from the bar's press on the menu's button until the bar
asks for the menu (its listing of the windows and the logic's items, told by the bar's
stamps), and until the menu is mapped, each beside the same on the desktop with the fewest
windows in the same round. The click's way to the bar, which grows with the windows the server
looks through for the pointer, is printed beside it.

    screen_switch.py [--rounds N] [--windows N[,N...]] [--no-bare] [--no-openbox] [--verbose]
"""

import argparse
import contextlib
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
# Rounds left out at the start: the first switches after the windows came up are slower than
# any later one, for both.
WARM_UP = 3


def switch(desktop, how):
    """Makes a switch there and back; each half's start and end (ms of the monotonic clock)."""
    args = ["switch", "--class", CLASS, "--to", "hidden", "--timeout", str(SWITCH_TIMEOUT)]
    for key, value in how.items():
        args += ["--" + key, str(value)]
    try:
        answer = json.loads(desktop.xprobe(*args, timeout=2 * SWITCH_TIMEOUT, check=False))
    except ValueError as error:
        raise HarnessError("the probe did not time the switch: %s" % error) from error
    if answer["changed"] != answer["of"] or len(answer["halves"]) != 2:
        raise HarnessError("the switch did not change every window within %g s" % SWITCH_TIMEOUT)
    return answer["halves"]


def wait_clients(desktop, count, class_=CLASS):
    deadline = time.monotonic() + TIMEOUT
    while True:
        shown = [w for w in desktop.windows() if w["class"] == class_ and w["viewable"]]
        if len(shown) >= count:
            return
        if time.monotonic() > deadline:
            raise HarnessError("only %d of %d client windows came up" % (len(shown), count))
        time.sleep(0.1)


def go_menu(desktop):
    """Opens the Go menu by a click on its button; the click's start and the menu's mapping (ms
    of the monotonic clock)."""
    args = ["menu", "--click", "%d,%d" % (GO_BUTTON_X, BUTTON_Y), "--timeout",
            str(SWITCH_TIMEOUT)]
    answer = json.loads(desktop.xprobe(*args, timeout=SWITCH_TIMEOUT, check=False))
    if not answer["opened"]:
        raise HarnessError("the Go menu did not come within %g s" % SWITCH_TIMEOUT)
    return answer["start"], answer["shown"]


class Bench:
    def __init__(self, desktop, bar, bare):
        self.desktop, self.bar = desktop, bar
        self.ours_how = {"click": "%d,%d" % (SCREEN_BUTTON_X[2], BUTTON_Y),
                         "back-click": "%d,%d" % (SCREEN_BUTTON_X[1], BUTTON_Y)}
        self.peer_how = ({"direct": 1, "back-direct": 1} if bare else
                         {"desktop": 1, "back-desktop": 0})

    def settle(self):
        """Once the bar has handled everything before; the times of its last presses."""
        return self.desktop.sync(self.bar, timeout=SWITCH_TIMEOUT)["presses"]

    def ours(self):
        """The bar's switch there and back, each half from its press, and the clicks' way to
        the bar."""
        self.settle()
        (there, there_end), (back, back_end) = switch(self.desktop, self.ours_how)
        presses = self.settle()
        there_press = min([t for t in presses if there <= t < back], default=None)
        back_press = min([t for t in presses if t >= back], default=None)
        if there_press is None or back_press is None:
            raise HarnessError("the bar did not tell a press for each click: %s" % presses)
        # The first click comes to a bar and a server with nothing else to do: its way is the
        # click's own. The click back may wait behind what the bar or the window manager still
        # do after the first half, as the peer's second request does; that wait is the
        # switch's, so the second half starts where its press would have come on that same
        # way, and the bar's own stamp of it bounds it from the other side.
        way = there_press - there
        back_start = min(back + way, back_press)
        return ((there_end - there_press) + (back_end - back_start), 2 * way,
                back_press - back_start)

    def peer(self):
        self.settle()
        return sum(end - start for start, end in switch(self.desktop, self.peer_how))

    def menu(self):
        """The Go menu from the bar's press until it is shown, the part of it until the bar
        asked for the menu (its listing of the windows and the logic's items), and the click's
        way to the bar."""
        self.settle()
        start, shown = go_menu(self.desktop)
        answer = self.desktop.sync(self.bar, timeout=SWITCH_TIMEOUT)
        press = min([t for t in answer["presses"] if t >= start], default=None)
        asked = min([t for t in answer["menus"] if t >= start], default=None)
        if press is None or asked is None:
            raise HarnessError("the bar did not tell a press and a menu for the Go menu's click")
        return shown - press, asked - press, press - start


def start_bench(desktop, workdir, windows, bare):
    """Starts the bar with three screens, the windows below its screen (without a window
    manager) and its screen's windows; the bench of them."""
    shown = min(windows, RECORDED) if bare else windows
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
    return Bench(desktop, bar, bare)


def measure(windows, rounds, bare, verbose=False):
    """Median ms of the bar's switch there and back, of its peer's, taken in turns, and of the
    clicks' way to the bar; the median of the rounds' ratios."""
    ours, peer, ways, waits = [], [], [], []
    with (bare_desktop() if bare else openbox_desktop()) as (desktop, workdir):
        bench = start_bench(desktop, workdir, windows, bare)
        for turn in range(WARM_UP + rounds):
            # Each goes first in every other round, so that what one leaves behind falls on
            # both alike.
            if turn % 2:
                switch_ms, way, wait = bench.ours()
                peer.append(bench.peer())
            else:
                peer.append(bench.peer())
                switch_ms, way, wait = bench.ours()
            ours.append(switch_ms)
            ways.append(way)
            waits.append(wait)
    for kept in (ours, peer, ways, waits):
        del kept[:WARM_UP]
    if verbose:
        for turn, (a, b, c, d) in enumerate(zip(ours, peer, ways, waits)):
            print("round %d: bar %.2f ms, peer %.2f ms, ratio %.2f, the clicks' way %.2f ms,"
                  " the click back's wait before the bar had it %.2f ms"
                  % (turn, a, b, a / b, c, d), file=sys.stderr)
    ratio = statistics.median(a / b for a, b in zip(ours, peer))
    return (statistics.median(ours), statistics.median(peer), statistics.median(ways), ratio)


def measure_menus(counts, rounds):
    """The Go menu without a window manager, each count of windows on a desktop of its own, all
    at once, the desktops taking turns in each round (after a switch there and back, as the
    switch rows make them): for each count, the medians of the ms from the bar's press until it
    asks for the menu, until the menu is mapped, and of the click's way, and the medians of the
    rounds' ratios of the first two to the same with the fewest windows."""
    fewest = min(counts)
    with contextlib.ExitStack() as stack:
        benches = {}
        for windows in counts:
            desktop, workdir = stack.enter_context(bare_desktop())
            benches[windows] = start_bench(desktop, workdir, windows, True)
        taken = {windows: [] for windows in counts}
        for turn in range(WARM_UP + rounds):
            for windows in (counts if turn % 2 else list(reversed(counts))):
                benches[windows].ours()
                taken[windows].append(benches[windows].menu())
    figures = {}
    for windows in counts:
        rounds_taken = taken[windows][WARM_UP:]
        few = taken[fewest][WARM_UP:]
        shown, asked, way = (statistics.median(each) for each in zip(*rounds_taken))
        asked_ratio = statistics.median(a[1] / b[1] for a, b in zip(rounds_taken, few))
        shown_ratio = statistics.median(a[0] / b[0] for a, b in zip(rounds_taken, few))
        figures[windows] = (shown, asked, way, shown_ratio, asked_ratio)
    return figures


def measure_rows(counts, rounds, bare, verbose=False):
    """Prints a row per window count; returns 1 when one could not be measured."""
    failed = 0
    for windows in counts:
        if bare:
            label = ("screen switch there and back without a window manager, %d of %d windows"
                     " parked (median of %d)" % (min(windows, RECORDED), windows, rounds))
        else:
            label = ("screen switch there and back, %d client windows (median of %d)"
                     % (windows, rounds))
        try:
            ours, peer, way, ratio = measure(windows, rounds, bare, verbose)
        except HarnessError as error:
            print("| %s | not measured: %s | | | |" % (label, str(error).splitlines()[0]))
            failed = 1
            continue
        row("%s (the clicks' way to the bar, not counted: %.2f ms)" % (label, way), ours,
            "one client's batched unmap and map" if bare else "openbox desktops", peer, "ms",
            digits=2, goal="at most 1.5" if bare else "at most 1.2", ratio=ratio)
    return failed


def menu_rows(counts, rounds):
    """Prints two rows per window count but the fewest, beside the menu with the fewest;
    returns 1 when they could not be measured."""
    label = "Go menu without a window manager"
    try:
        figures = measure_menus(counts, rounds)
    except HarnessError as error:
        print("| %s | not measured: %s | | | |" % (label, str(error).splitlines()[0]))
        return 1
    fewest = min(counts)
    few_shown, few_asked, few_way, _, _ = figures[fewest]
    for windows in sorted(counts):
        if windows == fewest:
            continue
        shown, asked, way, shown_ratio, asked_ratio = figures[windows]
        listed = ("%d of %d windows listed, in turns with %d on another display (median of %d)"
                  % (min(windows, RECORDED), windows, fewest, rounds))
        peer = "the same with %d windows" % fewest
        row("%s, from the bar's press until it asks for the menu (its listing and the items), %s"
            % (label, listed), asked, peer, few_asked, "ms", digits=2, goal="about 1",
            ratio=asked_ratio)
        row("%s, from the bar's press until the menu is mapped, %s (the click's way to the bar,"
            " not counted: %.2f ms, with %d windows %.2f ms)"
            % (label, listed, way, fewest, few_way), shown, peer, few_shown, "ms", digits=2,
            ratio=shown_ratio)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=101, help="switches there and back")
    parser.add_argument("--windows", default="30,100,300", help="window counts, comma separated")
    parser.add_argument("--bare", action=argparse.BooleanOptionalAction, default=True,
                        help="the parking switch without a window manager")
    parser.add_argument("--openbox", action=argparse.BooleanOptionalAction, default=True,
                        help="the switch under openbox beside its own desktops")
    parser.add_argument("--verbose", action="store_true", help="each round on standard error")
    options = parser.parse_args()
    counts = [int(count) for count in options.windows.split(",")]
    failed = 0
    if options.openbox:
        failed |= measure_rows(counts, options.rounds, False, options.verbose)
    if options.bare:
        failed |= measure_rows(counts, options.rounds, True, options.verbose)
        if len(counts) > 1:
            failed |= menu_rows(counts, options.rounds)
    return failed


if __name__ == "__main__":
    sys.exit(main())
