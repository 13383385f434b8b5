"""What the bar sends the X server once it is painted, through xtrace: each bitmap goes to the
server once, a repaint copies them there, and a change of the clock's text sends that text and
one copy of the clock's face; between two changes the bar sleeps. Without a window manager a
switch of screens sends its unmaps and maps and asks nothing about the windows it lists."""

import time
import unittest

from bar_geometry import Layout
from harness import TIMEOUT, XPROBE, Bar, DesktopTest, HarnessError
from x_trace import XTrace

SETTINGS = "[Settings]\nX=20\nY=1\n[Launch Item 0]\nTitle=Tools;\nTerminal=xterm;\n"


def names(messages):
    return [message.name for message in messages if message.to_server]


def wakeups(pid):
    """How often the process has woken from a wait so far (its voluntary context switches)."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise AssertionError("no context switches in /proc/%d/status" % pid)


def text_draws(messages):
    return sum(1 for name in names(messages) if name.startswith("CompositeGlyphs"))


class ServerSideBitmaps(DesktopTest):
    def setUp(self):
        super().setUp()
        self.trace = XTrace(self.desktop)
        self.program.write_ini(SETTINGS)
        self.bar = Bar(self.desktop, self.program,
                       env=self.desktop.env(DISPLAY=self.trace.display))
        self.bar.wait_ready()
        self.bar.sync()
        self.painted = len(self.trace.messages())

    def test_the_first_paint_uploads_and_a_repaint_only_copies(self):
        self.assertIn("PutImage", names(self.trace.messages()))
        # xrefresh covers the whole screen for a moment: the bar is exposed and paints again.
        self.desktop.run("xrefresh")
        self.bar.sync()
        repaint = names(self.trace.messages()[self.painted:])
        self.assertNotIn("PutImage", repaint)
        # The logo, the control pad, the clock, the screens, viewer, printer, the launch
        # button and the minimize button at least.
        self.assertGreaterEqual(repaint.count("CopyArea"), 8)

    def test_a_change_of_the_clock_text_sends_the_text_and_one_copy(self):
        ticks = self.trace.wait_for(lambda messages: text_draws(messages) >= 3,
                                    since=self.painted)
        self.assertNotIn("PutImage", names(ticks))
        self.assertEqual(names(ticks).count("CopyArea"), text_draws(ticks))

    def test_the_bar_wakes_once_for_each_second_it_shows(self):
        since = len(self.trace.wait_for(lambda messages: text_draws(messages) >= 1,
                                        since=self.painted)) + self.painted
        before = wakeups(self.bar.pid)
        self.trace.wait_for(lambda messages: text_draws(messages) >= 4, since=since)
        woken = wakeups(self.bar.pid) - before
        # Four seconds shown at most, one wakeup each, and room for an event from the server;
        # a timer of a fifth of a second would have woken the bar some fifteen times.
        self.assertLessEqual(woken, 7)



class BareSwitch(DesktopTest):
    CLIENTS = 10
    # What listing the root's children would ask of each of them (three listings a switch). The
    # bar asks a few of these about its own window as it stays on top, never one for each.
    LISTING = ("QueryTree", "GetWindowAttributes", "GetGeometry")

    def setUp(self):
        super().setUp()
        self.trace = XTrace(self.desktop)
        self.bar = Bar(self.desktop, self.program,
                       env=self.desktop.env(DISPLAY=self.trace.display))
        self.bar.wait_ready()
        self.desktop.spawn([XPROBE, "clients", str(self.CLIENTS), "--class", "ProbeClient"])
        self.wait_clients(viewable=True)

    def wait_clients(self, viewable):
        deadline = time.monotonic() + TIMEOUT
        while True:
            clients = [w for w in self.desktop.windows() if w["class"] == "ProbeClient"]
            if len(clients) == self.CLIENTS and all(w["viewable"] == viewable for w in clients):
                return
            if time.monotonic() > deadline:
                raise HarnessError("the clients are not %s" % ("shown" if viewable else "hidden"))
            time.sleep(0.05)

    def switch(self, screen, viewable):
        """Clicks the screen's button; returns what the bar sent until the switch was done."""
        since = len(self.trace.messages())
        self.desktop.click(*self.bar.at(Layout().screen_middle(screen)))
        self.bar.sync()
        self.wait_clients(viewable)
        return names(self.trace.messages()[since:])

    def test_a_switch_sends_its_unmaps_and_maps_and_asks_nothing_of_the_windows(self):
        self.switch(2, viewable=False)  # the first switch meets the windows
        self.switch(1, viewable=True)
        for screen, viewable, change in ((2, False, "UnmapWindow"), (1, True, "MapWindow")):
            sent = self.switch(screen, viewable)
            self.assertEqual(sent.count(change), self.CLIENTS, screen)
            for question in self.LISTING:
                self.assertLess(sent.count(question), self.CLIENTS, (screen, question, sent))


if __name__ == "__main__":
    unittest.main()
