"""A switch of virtual screens there and back under sway with 30, 100 and 300 native windows on
the first workspace: the bar's (a click on its second screen button through the tests' virtual
pointer, then on its first, each sent whole: the motion, the press and the release at once)
beside the command `swaymsg workspace number N` sends making the same switch (sent by this
script on sway's IPC socket, as swaymsg sends it, without starting a process), in the same run,
on the same headless sway with the bar on it, as the unprivileged test user with its own runtime
directory.

Both are timed from the same events: from the request as the program that makes it has it (the
bar's press, stamped by the bar before its logic sees it, or the command written to the socket)
until sway's workspace event "focus" for the workspace arrives on a socket subscribed to
workspace events, stamped as soon as it can be read. The click's way from the virtual pointer
through sway to the bar is no part of either and is printed beside the figure. For the bar the
end of each half is the later of that event and the bar's frame that shows the new screen's
button highlighted (the times of its last presses and frames, from the monotonic clock the bar
and this script share, asked once the switch back is over; the marks of the screens that hold
windows, which the bar draws as it follows sway's event, as for a switch made elsewhere, are in
neither figure). Each switch back is asked for as soon as the event of the first half arrives,
the bar's and the peer's alike, so that whatever sway and the bar still do after a switch
delays it and is in the figure.

The rounds take turns (bar then peer, peer then bar), after a few left out, and the ratio is
the median of each round's bar over its peer: sway's own time for a switch drifts over a run,
and a round's two switches share its state.

The windows are xdg_toplevels of one process (bench_wlwindows), so that 300 of them cost little.
Prints one row of bench/run.sh's table per window count, or says why a figure could not be
measured; with --verbose each round on standard error.

    sway_switch.py [--rounds N] [--windows N[,N...]] [--verbose]
"""

import argparse
import json
import os
import select
import shutil
import socket
import statistics
import struct
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from bar_geometry import Layout  # noqa: E402
from harness import BUILD, HarnessError, Program  # noqa: E402
from wayland_harness import Output, Sway, WaylandBar, _poll  # noqa: E402
from bench_desktop import row  # noqa: E402

WLWINDOWS = os.environ.get("PELLAGO_WLWINDOWS", os.path.join(BUILD, "bench", "bench_wlwindows"))
APP_ID = "bench-window"
SWITCH_TIMEOUT = 20.0
MAGIC = b"i3-ipc"
RUN_COMMAND, SUBSCRIBE = 0, 2
WORKSPACE_EVENT = 0x80000000
# Rounds left out at the start: the first switches of a sway and a bar just started are slower
# than any later one, for both.
WARM_UP = 3


class Ipc:
    """One connection to sway's IPC socket."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)

    def send(self, kind, payload):
        data = payload.encode()
        self.sock.sendall(MAGIC + struct.pack("=II", len(data), kind) + data)

    def _exactly(self, size):
        data = b""
        while len(data) < size:
            got = self.sock.recv(size - len(data))
            if not got:
                raise HarnessError("sway closed its IPC socket")
            data += got
        return data

    def read(self):
        header = self._exactly(len(MAGIC) + 8)
        length, kind = struct.unpack("=II", header[len(MAGIC):])
        return kind, json.loads(self._exactly(length))

    def close(self):
        self.sock.close()


class WorkspaceEvents:
    """sway's workspace events, each stamped with the monotonic clock as soon as it can be read,
    by this script's one thread: no hand-over between threads delays the stamp."""

    def __init__(self, path):
        self.ipc = Ipc(path)
        self.ipc.send(SUBSCRIBE, '["workspace"]')
        kind, reply = self.ipc.read()
        if not reply.get("success"):
            raise HarnessError("sway refused the subscription: %s" % reply)

    def focus(self, workspace, sway=None):
        """The time the focus event for that workspace could be read (the first from now on);
        with sway given, also waits for its virtual pointer's answer to the tap sent, and
        returns when the tap went to sway too."""
        deadline = time.monotonic() + SWITCH_TIMEOUT
        stamp, answered, tapped = None, sway is None, None
        while stamp is None or not answered:
            watched = ([] if stamp else [self.ipc.sock]) + ([] if answered else
                                                            [sway.pointer_answers])
            ready, _, _ = select.select(watched, [], [], max(0.0, deadline - time.monotonic()))
            now = time.monotonic()
            if not ready:
                raise HarnessError("no focus event for workspace %d within %g s"
                                   % (workspace, SWITCH_TIMEOUT))
            if self.ipc.sock in ready:
                kind, event = self.ipc.read()
                if (kind == WORKSPACE_EVENT and event.get("change") == "focus"
                        and (event.get("current") or {}).get("num") == workspace):
                    stamp = now
            if not answered and sway.pointer_answers in ready:
                tapped = sway.pointer_done()
                answered = True
        return stamp if sway is None else (tapped, stamp)

    def drain(self):
        while select.select([self.ipc.sock], [], [], 0)[0]:
            self.ipc.read()

    def close(self):
        self.ipc.close()


class Bench:
    def __init__(self, sway, bar, events):
        self.sway, self.bar, self.events = sway, bar, events
        self.commands = Ipc(sway.swaysock)
        layout = Layout()
        self.button = {screen: bar.at(layout.screen_middle(screen)) for screen in (1, 2)}

    def settle(self):
        self.bar.sync(timeout=SWITCH_TIMEOUT)
        self.events.drain()

    def peer_half(self, workspace):
        start = time.monotonic()
        self.commands.send(RUN_COMMAND, "workspace number %d" % workspace)
        end = self.events.focus(workspace)
        kind, reply = self.commands.read()
        if not all(result.get("success") for result in reply):
            raise HarnessError("sway did not switch: %s" % reply)
        return (end - start) * 1000

    def peer(self):
        self.settle()
        return self.peer_half(2) + self.peer_half(1)

    def click(self, workspace):
        """Clicks the screen's button; the time the click went to sway, and of sway's event."""
        self.sway.send_pointer("tap", *self.button[workspace], "left")
        return self.events.focus(workspace, self.sway)

    def ours(self):
        """The bar's switch there and back, and the time the two clicks took to reach it."""
        self.settle()
        there, there_event = self.click(2)
        back, back_event = self.click(1)
        self.bar.sync(timeout=SWITCH_TIMEOUT)
        frames = [ms / 1000 for ms in self.bar.state["frames"]]
        presses = [ms / 1000 for ms in self.bar.state["presses"]]
        # Each half starts when the bar has its press, as the peer's when the command is
        # written: the click's way from the pointer through sway to the bar is no part of
        # either program's work, and is told beside the figure.
        there_press = min([t for t in presses if there <= t < back], default=None)
        back_press = min([t for t in presses if t >= back], default=None)
        if there_press is None or back_press is None:
            raise HarnessError("the bar did not tell a press for each click: %s" % presses)
        # The highlight of the switch there is the bar's first frame after its press (the mark
        # of the screen left, drawn when the bar follows sway's event, may come after the click
        # back); that of the switch back its last frame.
        there_frame = min([t for t in frames if t >= there_press], default=there_press)
        back_frame = max([t for t in frames if t >= back_press], default=back_press)
        # Each half from its own press: this script's wait for the event between them is not
        # the bar's.
        switch = ((max(there_event, there_frame) - there_press) +
                  (max(back_event, back_frame) - back_press))
        return switch * 1000, ((there_press - there) + (back_press - back)) * 1000

    def close(self):
        self.commands.close()


def measure(windows, rounds, verbose=False):
    """Median ms of the bar's switch there and back, of the peer's, taken in turns, and of the
    clicks' way to the bar; and the median of the rounds' ratios."""
    workdir = tempfile.mkdtemp(prefix="pellago-swaybench-")
    sway = Sway(workdir, [Output(1024, 768)])
    events = bench = None
    try:
        sway.start()
        program = Program(workdir)
        program.write_ini("[Settings]\nNumVScreens=3\n")
        sway.give(program.path)
        bar = WaylandBar(sway, program)
        bar.wait_ready(timeout=SWITCH_TIMEOUT)
        clients = sway.spawn([WLWINDOWS, str(windows), "--app-id", APP_ID], name="windows")
        _poll(lambda: "ready" in clients.output() or not clients.running(),
              "the windows never came up", SWITCH_TIMEOUT)
        if not clients.running():
            raise HarnessError("bench_wlwindows ended: %s" % clients.output()[-300:])
        _poll(lambda: bar.sync(timeout=SWITCH_TIMEOUT) is not None and len(
            [w for w in bar.reply["toplevels"] if not w["own"]]) >= windows,
            "the bar never listed the %d windows" % windows, SWITCH_TIMEOUT)
        events = WorkspaceEvents(sway.swaysock)
        bench = Bench(sway, bar, events)
        ours, ways, peer = [], [], []
        for turn in range(WARM_UP + rounds):
            # Each goes first in every other round, so that what one leaves behind falls on
            # both alike.
            if turn % 2:
                switch, way = bench.ours()
                peer.append(bench.peer())
            else:
                peer.append(bench.peer())
                switch, way = bench.ours()
            ours.append(switch)
            ways.append(way)
        del ours[:WARM_UP], peer[:WARM_UP], ways[:WARM_UP]
        if verbose:
            for turn, (a, b, c) in enumerate(zip(ours, peer, ways)):
                print("round %d: bar %.2f ms, peer %.2f ms, ratio %.2f, the clicks' way %.2f ms"
                      % (turn, a, b, a / b, c), file=sys.stderr)
        # The ratio is each round's own, the bar's switch over the peer's beside it, whose
        # median is the figure: sway's time for the same switch drifts by a factor of four
        # over a run, for both alike, and the two medians taken apart keep part of it.
        ratio = statistics.median(a / b for a, b in zip(ours, peer))
        return statistics.median(ours), statistics.median(peer), statistics.median(ways), ratio
    finally:
        if bench:
            bench.close()
        if events:
            events.close()
        sway.stop()
        shutil.rmtree(workdir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=101, help="switches there and back")
    parser.add_argument("--windows", default="30,100,300", help="window counts, comma separated")
    parser.add_argument("--verbose", action="store_true", help="each round on standard error")
    options = parser.parse_args()
    failed = 0
    for windows in [int(count) for count in options.windows.split(",")]:
        label = ("sway: screen switch there and back, %d native windows (median of %d)"
                 % (windows, options.rounds))
        for tool in ("sway", "swaymsg", WLWINDOWS):
            if not shutil.which(tool):
                print("| %s | not measured: %s is not installed | | | |" % (label, tool))
                return 1
        try:
            ours, peer, way, ratio = measure(windows, options.rounds, options.verbose)
        except HarnessError as error:
            print("| %s | not measured: %s | | | |" % (label, str(error).splitlines()[0]))
            failed = 1
            continue
        row("%s (the clicks' way to the bar, not counted: %.2f ms)" % (label, way), ours,
            "swaymsg workspace number N", peer, "ms", digits=2, goal="at most 1.2", ratio=ratio)
    return failed


if __name__ == "__main__":
    sys.exit(main())
