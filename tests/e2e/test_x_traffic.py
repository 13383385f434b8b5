"""What the bar sends the X server once it is painted, through xtrace: each bitmap goes to the
server once, a repaint copies them there, and a change of the clock's text sends that text and
one copy of the clock's face; between two changes the bar sleeps."""

import unittest

from harness import Bar, DesktopTest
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


if __name__ == "__main__":
    unittest.main()
