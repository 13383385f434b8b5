"""The bar's spine on a real desktop: its window, one copy per display, closing from outside.
Each test runs on a bare X server and again under openbox."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from bar_geometry import DEFAULT_X, DEFAULT_Y, HEIGHT, LOGO_WIDTH, Layout
from harness import TIMEOUT, XPROBE, Bar, DesktopTest, HarnessError, Program
from x_trace import XTrace

# Where a bar without a settings file stands.
PLACE = (DEFAULT_X, DEFAULT_Y, Layout().width, HEIGHT)


class Foundation:
    def dismiss(self, box):
        raise NotImplementedError

    def test_bar_is_a_dock_at_its_place_above_the_others(self):
        bar = self.start_bar()
        window = bar.window
        self.assertEqual((window["x"], window["y"], window["w"], window["h"]), PLACE)
        self.assertEqual(window["types"], ["_NET_WM_WINDOW_TYPE_DOCK"])
        self.assertIn("_NET_WM_STATE_ABOVE", window["states"])
        self.assertEqual((window["instance"], window["class"], window["name"]),
                         ("pellago", "Pellago", "Pellago"))
        bar.sync()
        shot = self.desktop.screenshot()
        background = shot.pixel(600, 600)
        self.assertNotEqual(shot.region(*PLACE), {background})
        self.assertEqual(shot.region(DEFAULT_X + Layout().width, DEFAULT_Y, 10, HEIGHT),
                         {background})

    def test_bar_stays_above_a_window_opened_over_it(self):
        bar = self.start_bar()
        bar.sync()
        logo = self.desktop.screenshot().region(DEFAULT_X, DEFAULT_Y, LOGO_WIDTH, HEIGHT)
        xterm = self.desktop.spawn(["xterm", "-geometry", "80x10+0+0"])
        term = self.desktop.wait_window(pid=xterm.pid)
        bar.sync()
        order = [window["id"] for window in self.desktop.windows() if window["viewable"]]
        self.assertLess(order.index(bar.id), order.index(term["id"]))
        self.assertEqual(self.desktop.screenshot().region(DEFAULT_X, DEFAULT_Y, LOGO_WIDTH, HEIGHT),
                         logo)

    def test_second_copy_shows_its_message_and_ends_leaving_the_first(self):
        first = self.start_bar()
        second = self.launch_bar()
        box, text = second.wait_box()
        self.assertEqual(box["name"], "Pellago")
        self.assertEqual(text, "Can't Launch more than one copy")
        shown = [w["id"] for w in self.desktop.windows() if w["pid"] == second.pid and w["viewable"]]
        self.assertEqual(shown, [box["id"]], "the second copy shows no bar of its own")
        self.dismiss(box)
        self.assertEqual(second.wait_exit(), 0)
        first.sync()
        self.assertTrue(first.running())
        self.assertEqual(first.refresh()["id"], first.id)
        self.assertFalse(self.program.ini_exists())

    def test_copies_started_together_leave_exactly_one_bar(self):
        copies = [self.launch_bar() for _ in range(3)]
        windows = [self.desktop.wait_window(pid=copy.pid) for copy in copies]
        refused = [copy for copy, window in zip(copies, windows)
                   if "_NET_WM_WINDOW_TYPE_DIALOG" in window["types"]]
        self.assertEqual(len(refused), 2)
        boxes = {copy.pid: window for copy, window in zip(copies, windows)}
        # Each answer goes to the box that has the keyboard: one mapped just before may have
        # taken it from the box activated, so the answered copy is whichever ends.
        for left in (1, 0):
            copy = next(copy for copy in refused if copy.running())
            self.desktop.activate(boxes[copy.pid]["id"])
            self.dismiss(boxes[copy.pid])
            deadline = time.monotonic() + TIMEOUT
            while sum(copy.running() for copy in refused) > left:
                self.assertLess(time.monotonic(), deadline, "no refused copy ended")
                time.sleep(0.05)
        self.assertEqual([copy.wait_exit() for copy in refused], [0, 0])
        self.assertEqual(sum(copy.running() for copy in copies), 1)

    def test_closing_from_outside_ends_the_bar_with_status_zero(self):
        # WM_DELETE_WINDOW as a window manager sends it, and the window destroyed outright.
        for how in ("close", "destroy"):
            with self.subTest(how=how):
                bar = self.start_bar()
                self.desktop.xprobe(how, str(bar.id))
                self.assertEqual(bar.wait_exit(), 0)
                self.assertEqual(bar.output(), "")

    def test_help_and_version_answer_on_the_terminal_while_a_bar_runs(self):
        bar = self.start_bar()
        before = [window["id"] for window in self.desktop.windows()]
        for question, first_line in (("--help", "Usage: pellago [--help | --version]"),
                                     ("--version", "pellago 1.0.0")):
            with self.subTest(question=question):
                done = subprocess.run([self.program.executable, question],
                                      env=self.desktop.env(), cwd=self.workdir,
                                      capture_output=True, timeout=TIMEOUT)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                self.assertEqual(done.stdout.decode().splitlines()[0], first_line)
        bar.sync()
        self.assertEqual([window["id"] for window in self.desktop.windows()], before,
                         "no box, no second bar")

    def test_escape_over_the_bar_leaves_it_running(self):
        bar = self.start_bar()
        self.desktop.move(*bar.at(Layout().clock_middle))
        self.desktop.key("Escape")
        bar.sync()
        self.assertTrue(bar.running())


class WithoutWindowManager(Foundation, DesktopTest):
    def dismiss(self, box):
        # The box takes the keyboard itself; Enter presses its OK button.
        self.desktop.wait_focus(box["id"])
        self.desktop.key("Return")

    def settled_raises(self, bar, keeper):
        """The keeper's raises once they no longer grow while the bar handles two syncs."""
        deadline = time.monotonic() + TIMEOUT
        raises = None
        while True:
            bar.sync()
            bar.sync()
            now = self.desktop.property(keeper, "_PROBE_RAISES")
            if now == raises:
                return raises[0]
            if time.monotonic() > deadline:
                raise HarnessError("the bar and the keeper still fight: %s raises" % now)
            raises = now

    def test_a_window_that_keeps_itself_on_top_is_left_above_after_a_few_answers(self):
        bar = self.start_bar()
        self.desktop.spawn([XPROBE, "on-top", "Keeper"], name="keeper")
        keeper = self.desktop.wait_window(name="Keeper")["id"]
        self.assertLessEqual(self.settled_raises(bar, keeper), 4)
        # Above every other window the bar still stands, below the keeper.
        xterm = self.desktop.spawn(["xterm", "-geometry", "80x10+0+0"])
        term = self.desktop.wait_window(pid=xterm.pid)["id"]
        self.settled_raises(bar, keeper)
        order = [window["id"] for window in self.desktop.windows() if window["viewable"]]
        self.assertLess(order.index(keeper), order.index(bar.id))
        self.assertLess(order.index(bar.id), order.index(term))

    def test_a_second_copy_and_its_box_do_not_fight_the_first_bar(self):
        trace = XTrace(self.desktop)
        first = Bar(self.desktop, self.program, env=self.desktop.env(DISPLAY=trace.display))
        first.wait_ready()
        second = self.launch_bar()
        box, _ = second.wait_box()
        deadline = time.monotonic() + TIMEOUT
        restacks = None
        while True:
            first.sync()
            first.sync()
            now = sum(1 for message in trace.messages()
                      if message.to_server and message.name == "ConfigureWindow")
            if now == restacks:
                break
            if time.monotonic() > deadline:
                raise HarnessError("the first bar still restacks: %d times" % now)
            restacks = now
        self.dismiss(box)
        self.assertEqual(second.wait_exit(), 0)

class UnderOpenbox(Foundation, DesktopTest):
    window_manager = True

    def dismiss(self, box):
        # The box's only button sits centred, 12 pixels above its bottom edge.
        self.desktop.click(box["x"] + box["w"] // 2, box["y"] + box["h"] - 12 - 13)


class WithoutDisplay(unittest.TestCase):
    def test_says_in_one_line_why_it_cannot_start(self):
        workdir = tempfile.mkdtemp(prefix="pellago-e2e-")
        self.addCleanup(shutil.rmtree, workdir, ignore_errors=True)
        program = Program(workdir)
        cases = ((None, "pellago: cannot open the X display: DISPLAY is not set\n"),
                 (":59999", 'pellago: cannot open the X display ":59999"\n'))
        for display, said in cases:
            with self.subTest(display=display):
                env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
                if display:
                    env["DISPLAY"] = display
                done = subprocess.run([program.executable], env=env, cwd=workdir,
                                      capture_output=True, timeout=TIMEOUT)
                self.assertNotEqual(done.returncode, 0)
                self.assertEqual(done.stderr.decode(), said)
                self.assertEqual(done.stdout, b"")


if __name__ == "__main__":
    unittest.main()
