"""Virtual screens on openbox's own desktops: screen n is desktop n - 1. The screen buttons
switch openbox's desktop, a switch made elsewhere (wmctrl -s) moves the bar's current screen, the
Go menu lists each desktop's windows, consolidation brings every window to the first desktop,
and the bar itself is on every desktop. No window is ever withdrawn by the bar."""

import time
import unittest

from harness import TIMEOUT, XPROBE, DesktopTest
from test_virtual_screens import BAR, GO_X, STOP_X, ScreenHelpers

EVERY_DESKTOP = -1  # 0xFFFFFFFF, as the probe reads it


class DesktopScreens(ScreenHelpers, DesktopTest):
    window_manager = True

    # ---- Helpers ---------------------------------------------------------------------

    def setUp(self):
        super().setUp()
        shown = self.desktop.run("xwininfo", "-root")
        self._root = int(shown.split("Window id: ")[1].split()[0], 16)

    def current_desktop(self):
        return self.desktop.property(self._root, "_NET_CURRENT_DESKTOP")[0]

    def desktop_of(self, window):
        return self.desktop.property(window, "_NET_WM_DESKTOP")[0]

    def move_to_desktop(self, window, desktop):
        self.desktop.run("wmctrl", "-i", "-r", str(window), "-t", str(desktop))
        self.wait_for(lambda: self.desktop_of(window), desktop)

    def make_sticky(self, window):
        """Puts the window on every desktop as its program would: before it is mapped again."""
        self.desktop.xdotool("windowunmap", "--sync", window)
        self.wait_state("withdrawn", window)
        self.desktop.run("xprop", "-id", str(window), "-f", "_NET_WM_DESKTOP", "32c", "-set",
                         "_NET_WM_DESKTOP", "4294967295")
        self.desktop.xdotool("windowmap", "--sync", window)
        self.wait_state("normal", window)
        self.wait_for(lambda: self.desktop_of(window), EVERY_DESKTOP)

    def screen_marks(self):
        """The bar's screen buttons as painted: which one is current, by its pixels."""
        shot = self.desktop.screenshot()
        marks = []
        for screen in (1, 2, 3):
            x, y = self.bar.at(BAR.screen_middle(screen))
            marks.append(shot.region(x - 8, y - 6, 16, 12))
        return marks

    # ---- Tests -----------------------------------------------------------------------

    def test_bar_asks_for_a_desktop_per_screen_and_stands_on_every_one(self):
        self.desktop.run("wmctrl", "-n", "2")
        self.wait_for(lambda: self.desktop.property(self._root, "_NET_NUMBER_OF_DESKTOPS"), [2])
        self.bar = self.start_bar("[Settings]\r\nNumVScreens=4\r\n")
        self.wait_for(lambda: self.desktop.property(self._root, "_NET_NUMBER_OF_DESKTOPS"), [4])
        self.assertEqual(self.desktop_of(self.bar.id), EVERY_DESKTOP)

    def test_screen_buttons_switch_the_desktop_and_hide_no_window(self):
        self.bar = self.start_bar()
        term = self.open_term()
        self.click_screen(2)
        self.wait_for(self.current_desktop, 1)
        self.wait_state("iconic", term)  # openbox's mark of a window on another desktop
        self.assertEqual(self.desktop_of(term), 0)
        eyes = self.open_eyes()
        self.assertEqual(self.desktop_of(eyes), 1)

        self.click_screen(1)
        self.wait_for(self.current_desktop, 0)
        self.wait_state("normal", term)
        self.wait_state("iconic", eyes)
        self.desktop.wait_focus(term)

    def test_a_switch_made_elsewhere_moves_the_current_screen(self):
        self.bar = self.start_bar()
        before = self.screen_marks()
        self.desktop.run("wmctrl", "-s", "2")
        self.wait_for(self.current_desktop, 2)
        self.bar.sync()
        after = self.screen_marks()
        # The first button is no longer the current one, the third now is.
        self.assertNotEqual(before[0], after[0])
        self.assertEqual(after[2], before[0])
        self.assertEqual(after[0], before[2])
        # The bar's own switch starts from there.
        self.click_screen(2)
        self.wait_for(self.current_desktop, 1)

    def test_a_switch_asks_again_for_desktops_cut_elsewhere(self):
        self.bar = self.start_bar()
        self.click_screen(3)
        self.wait_for(self.current_desktop, 2)
        self.click_screen(1)
        self.wait_for(self.current_desktop, 0)
        self.desktop.run("wmctrl", "-n", "1")
        self.wait_for(lambda: self.desktop.property(self._root, "_NET_NUMBER_OF_DESKTOPS"), [1])
        self.bar.sync()
        self.click_screen(3)
        self.wait_for(self.current_desktop, 2)
        self.assertEqual(self.desktop.property(self._root, "_NET_NUMBER_OF_DESKTOPS"), [3])

    def test_go_menu_lists_each_desktops_windows_and_goes_to_the_one_chosen(self):
        self.bar = self.start_bar()
        chosen = self.open_term()
        other = self.open_client(["xterm", "-geometry", "30x6+300+420", "-T", "Term Two"])[1]
        eyes = self.open_eyes()
        self.desktop.xdotool("set_window", "--name", "Eyes", eyes)
        self.move_to_desktop(chosen, 2)
        self.move_to_desktop(other, 2)
        self.make_sticky(eyes)
        self.bar.sync()

        items = self.open_bar_menu(GO_X)
        self.assertEqual(items, ["Launch Named Item...", "----", "Task List...", "----", "Eyes",
                                 "Virtual Screen #3...", "----", "Consolidate Virtual Screens"])
        order = self.stacking([chosen, other])
        self.pick(items, "Virtual Screen #3...",
                  then=("Right",) + ("Down",) * (1 + order.index(chosen)))
        self.bar.sync()

        self.wait_for(self.current_desktop, 2)
        self.wait_state("normal", chosen, other, eyes)
        self.desktop.wait_focus(chosen)

    def test_consolidate_brings_every_window_to_the_first_desktop(self):
        self.bar = self.start_bar()
        term = self.open_term()
        eyes = self.open_eyes()
        _, clock = self.open_clock()
        self.move_to_desktop(term, 1)
        self.move_to_desktop(eyes, 2)
        self.make_sticky(clock)
        self.desktop.run("wmctrl", "-s", "1")
        self.wait_for(self.current_desktop, 1)
        self.bar.sync()

        items = self.open_bar_menu(GO_X)
        self.pick(items, "Consolidate Virtual Screens")
        self.bar.sync()

        self.wait_for(self.current_desktop, 0)
        for window in (term, eyes):
            self.wait_for(lambda window=window: self.desktop_of(window), 0)
        self.wait_state("normal", term, eyes, clock)
        self.assertEqual(self.desktop_of(clock), EVERY_DESKTOP)

    def test_consolidate_reaches_the_windows_deep_down_the_stacking_order(self):
        # More windows than the bar reads of the order at a time: the walk goes on to the last.
        self.bar = self.start_bar()
        self.desktop.spawn([XPROBE, "clients", "40", "--class", "Many"])
        self.wait_for(lambda: len([w for w in self.desktop.windows()
                                   if w["class"] == "Many" and w["viewable"]]), 40)
        many = [w["id"] for w in self.desktop.windows() if w["class"] == "Many"]
        for window in many:
            self.desktop.run("wmctrl", "-i", "-r", str(window), "-t", "1")
        for window in many:
            self.wait_for(lambda window=window: self.desktop_of(window), 1)
        self.bar.sync()

        items = self.open_bar_menu(GO_X)
        self.pick(items, "Consolidate Virtual Screens")
        self.bar.sync()

        for window in many:
            self.wait_for(lambda window=window: self.desktop_of(window), 0)

    def test_exit_with_windows_on_other_desktops_warns_then_consolidates(self):
        self.bar = self.start_bar()
        term = self.open_term()
        self.move_to_desktop(term, 2)
        self.bar.sync()

        items = self.open_bar_menu(STOP_X)
        self.pick(items, "Exit Pellago")
        self.answer_box("You have Virtual Screens open.\nAll screens will be consolidated.\n"
                        "Press OK to exit anyway.")
        self.assertEqual(self.bar.wait_exit(), 0)
        self.wait_for(lambda: self.desktop_of(term), 0)
        self.wait_state("normal", term)

if __name__ == "__main__":
    unittest.main()
