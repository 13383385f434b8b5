"""The bar's place on real screens: a stored place off every monitor shows the bar on the
nearest one (and the place is kept until the user drags the bar), the bar follows monitors that
come and go, a drag keeps it wholly on one monitor, and a bar at a monitor's top or bottom edge
reserves that strip, so that a maximized window stays clear of it. The screen is 2048 x 768
pixels laid out as two RandR monitors side by side; each test runs on a bare X server and
again under openbox (where a maximized window shows that the strip is kept free)."""

import unittest

from bar_geometry import CONTROL, Layout
from harness import DesktopTest, HarnessError, TIMEOUT

LEFT = (0, 0, 1024, 768)
RIGHT = (1024, 0, 1024, 768)
BAR_WIDTH = 238  # three screens, all sections, no launch lists
BAR_HEIGHT = 18
MINIMIZED_WIDTH = 190


def on_one_monitor(window, monitors):
    return any(x <= window["x"] and window["x"] + window["w"] <= x + w and
               y <= window["y"] and window["y"] + window["h"] <= y + h
               for x, y, w, h in monitors)


def top_strut(x, bottom, width):
    return [0, 0, bottom, 0, 0, 0, 0, 0, x, x + width - 1, 0, 0]


def bottom_strut(x, height, width):
    return [0, 0, 0, height, 0, 0, 0, 0, 0, 0, x, x + width - 1]


class TwoMonitors(DesktopTest):
    screen_size = (2048, 768)
    monitors = [LEFT, RIGHT]

    def stop_bar(self, bar):
        self.desktop.close_window(bar.id)
        self.assertEqual(bar.wait_exit(), 0)

    def place(self, bar):
        window = bar.refresh()
        return window["x"], window["y"]

    def strut(self, bar):
        return self.desktop.property(bar.id, "_NET_WM_STRUT_PARTIAL")


class Reachable(TwoMonitors):
    def test_a_place_off_every_monitor_shows_the_bar_on_the_nearest_and_is_kept(self):
        cases = (
            ("far right and above", 5000, -300, (2048 - BAR_WIDTH, 0)),
            ("left of the screen", -400, 300, (0, 300)),
            ("below the screen", 300, 900, (300, 768 - BAR_HEIGHT)),
            # Across the line between the monitors: onto the one it covers most.
            ("mostly on the right", 1000, 100, (1024, 100)),
            ("mostly on the left", 1024 - BAR_WIDTH + 20, 100, (1024 - BAR_WIDTH, 100)),
            ("wholly on the right", 1500, 400, (1500, 400)),
        )
        for name, x, y, shown in cases:
            with self.subTest(name):
                ini = "[Settings]\nX=%d\nY=%d\n" % (x, y)
                bar = self.start_bar(ini)
                try:
                    self.assertEqual(self.place(bar), shown)
                finally:
                    self.stop_bar(bar)
                # Only a drag changes the stored place.
                self.assertEqual(self.program.read_ini(), ini.replace("\n", "\r\n"))

    def test_the_bar_follows_monitors_that_are_unplugged_and_plugged_again(self):
        bar = self.start_bar("[Settings]\nX=1500\nY=1\n")
        self.assertEqual(self.place(bar), (1500, 1))
        self.desktop.set_monitors([LEFT])
        self.desktop.wait_place(bar.id, 1024 - BAR_WIDTH, 1, BAR_WIDTH, BAR_HEIGHT)
        self.assertEqual(self.strut(bar), top_strut(1024 - BAR_WIDTH, 19, BAR_WIDTH))
        # A smaller monitor where the right one was.
        self.desktop.set_monitors([LEFT, (1024, 0, 400, 300)])
        self.desktop.wait_place(bar.id, 1424 - BAR_WIDTH, 1, BAR_WIDTH, BAR_HEIGHT)
        self.desktop.set_monitors([LEFT, RIGHT])
        self.desktop.wait_place(bar.id, 1500, 1, BAR_WIDTH, BAR_HEIGHT)
        self.stop_bar(bar)
        self.assertEqual(self.program.read_ini(), "[Settings]\r\nX=1500\r\nY=1\r\n")

    def test_a_drag_keeps_the_whole_bar_on_one_monitor_and_stores_where_it_ended(self):
        # Steps of the pointer from the logo's middle; the pointer cannot leave the bar.
        cases = (
            ("up past the top", 300, 5, [(0, -4)] * 3, (300, 0)),
            ("down past the bottom", 300, 745, [(0, 4)] * 3, (300, 768 - BAR_HEIGHT)),
            ("left past the screen's edge", 3, 300, [(-2, 0)] * 3, (0, 300)),
            ("across onto the right monitor", 1024 - BAR_WIDTH - 4, 300, [(40, 0)] * 4, None),
        )
        for name, x, y, steps, ends in cases:
            with self.subTest(name):
                bar = self.start_bar("[Settings]\nX=%d\nY=%d\n" % (x, y))
                try:
                    bar.drag(x + 8, y + 9, steps, after_each=lambda: self.assertTrue(
                        on_one_monitor(bar.refresh(), self.monitors), bar.window))
                    place = self.place(bar)
                    if ends:
                        self.assertEqual(place, ends)
                    else:
                        self.assertGreaterEqual(place[0], 1024)
                finally:
                    self.stop_bar(bar)
                self.assertIn("\r\nX=%d\r\nY=%d\r\n" % place, self.program.read_ini())


class ReachableUnderOpenbox(Reachable):
    window_manager = True


class MenusOnTheMonitor(TwoMonitors):
    def test_a_menu_near_the_line_between_monitors_stays_on_the_bar_s_monitor(self):
        bar = self.start_bar("[Settings]\nX=%d\nY=300\n" % (1024 - BAR_WIDTH))
        self.desktop.click(*bar.at(Layout.pad_middle(CONTROL)))
        menu, _ = bar.wait_menu()
        self.assertTrue(on_one_monitor(menu, [LEFT]), menu)
        self.assertGreater(menu["y"], 300, "below the bar")


class MenusOnTheMonitorUnderOpenbox(MenusOnTheMonitor):
    window_manager = True


class EdgeSpace(TwoMonitors):
    def test_a_bar_at_a_top_or_bottom_edge_reserves_that_strip_across_its_width(self):
        cases = (
            ("the default place", "", top_strut(20, 19, BAR_WIDTH)),
            ("two pixels down", "X=100\nY=2\n", top_strut(100, 20, BAR_WIDTH)),
            ("three pixels down", "X=100\nY=3\n", None),
            ("floating", "X=100\nY=300\n", None),
            ("at the bottom", "X=100\nY=749\n", bottom_strut(100, 19, BAR_WIDTH)),
            ("on the right monitor", "X=1500\nY=0\n", top_strut(1500, 18, BAR_WIDTH)),
            ("minimized", "Minimized=1\n", top_strut(20, 19, MINIMIZED_WIDTH)),
        )
        for name, settings, strut in cases:
            with self.subTest(name):
                bar = self.start_bar("[Settings]\n" + settings)
                try:
                    self.assertEqual(self.strut(bar), strut)
                    whole = self.desktop.property(bar.id, "_NET_WM_STRUT")
                    self.assertEqual(whole, strut and strut[:4])
                finally:
                    self.stop_bar(bar)

    def test_the_reservation_follows_a_drag_and_minimize_and_restore(self):
        bar = self.start_bar("[Settings]\nX=100\nY=1\n")
        bar.drag(100 + 8, 1 + 9, [(5, 5)] * 2)
        self.assertIsNone(self.strut(bar))
        bar.drag(110 + 8, 11 + 9, [(0, -5)] * 3)
        self.assertEqual(self.place(bar), (110, 0))
        self.assertEqual(self.strut(bar), top_strut(110, 18, BAR_WIDTH))
        self.desktop.click(110 + BAR_WIDTH - 6, 9)
        bar.sync()
        self.assertEqual(self.strut(bar), top_strut(110, 18, MINIMIZED_WIDTH))
        self.desktop.click(110 + MINIMIZED_WIDTH - 1, 9, button=3)
        bar.sync()
        self.assertEqual(self.strut(bar), top_strut(110, 18, BAR_WIDTH))
        self.stop_bar(bar)


class EdgeSpaceUnderOpenbox(EdgeSpace):
    window_manager = True

    def maximized_frame(self, xterm):
        """Maximizes the xterm and returns its frame's (x, y, w, h) once it is maximized."""
        window = self.desktop.wait_window(pid=xterm.pid)
        self.desktop.run("wmctrl", "-i", "-r", str(window["id"]), "-b",
                         "add,maximized_vert,maximized_horz")
        for _ in range(int(TIMEOUT * 10)):
            window = self.desktop.wait_window(pid=xterm.pid)
            extents = self.desktop.property(window["id"], "_NET_FRAME_EXTENTS")
            if "_NET_WM_STATE_MAXIMIZED_VERT" in window["states"] and extents:
                left, right, top, bottom = extents
                return (window["x"] - left, window["y"] - top, window["w"] + left + right,
                        window["h"] + top + bottom)
            self.bar.sync()  # a round trip before the next look
        raise HarnessError("xterm was not maximized: %s" % window)

    def test_a_maximized_window_stays_clear_of_the_bar(self):
        # The frame fills the bar's monitor but for the bar's strip.
        for name, settings, frame in (("top", "X=100\nY=1\n", (0, 19, 1024, 768 - 19)),
                                      ("bottom", "X=100\nY=750\n", (0, 0, 1024, 750))):
            with self.subTest(name):
                self.bar = self.start_bar("[Settings]\n" + settings)
                xterm = self.desktop.spawn(["xterm", "-title", "maximized"], name="xterm")
                try:
                    self.assertEqual(self.maximized_frame(xterm), frame)
                finally:
                    xterm.stop()
                    self.stop_bar(self.bar)


if __name__ == "__main__":
    unittest.main()
