"""Window managers that come and go while the bar runs, and the manager's desktops left as they
were: with openbox killed the windows of its other desktops become the bar's hidden screens;
openbox arriving takes the windows the bar hid onto its desktops, also when it takes its time
between naming itself and taking the windows there are; a screen button whose desktop
is missing asks for it; Exit Pellago gives back the number of desktops openbox had; a signal
ends the bar without moving any window; and a manager that does not carry out a switch leaves the
screens to the bar."""

import os
import signal
import unittest

from harness import TIMEOUT, XPROBE, DesktopTest
from test_virtual_screens import BAR, STOP_X, ScreenHelpers

SHOTS = os.environ.get("PELLAGO_SHOTS")  # a folder to keep the screenshots in, when given


class ComeAndGo(ScreenHelpers, DesktopTest):
    # ---- Helpers ---------------------------------------------------------------------

    def setUp(self):
        super().setUp()
        shown = self.desktop.run("xwininfo", "-root")
        self._root = int(shown.split("Window id: ")[1].split()[0], 16)

    def root(self, name):
        return self.desktop.property(self._root, name)

    def map_state(self, window):
        shown = self.desktop.run("xwininfo", "-id", str(window))
        return shown.split("Map State: ")[1].split()[0]

    def wait_mapped(self, *windows):
        for window in windows:
            self.wait_for(lambda window=window: self.map_state(window), "IsViewable")

    def wait_unmapped(self, *windows):
        for window in windows:
            self.wait_for(lambda window=window: self.map_state(window), "IsUnMapped")

    def desktop_of(self, window):
        return self.desktop.property(window, "_NET_WM_DESKTOP")

    def shot(self, name):
        if SHOTS:
            self.desktop.screenshot(os.path.join(SHOTS, "come-and-go-%s.png" % name))

    # ---- Tests -----------------------------------------------------------------------

    def test_openbox_killed_its_other_desktops_become_the_bars_hidden_screens(self):
        self.desktop.start_window_manager()
        self.bar = self.start_bar()
        term = self.open_term()
        eyes = self.open_eyes()
        self.desktop.run("wmctrl", "-i", "-r", str(eyes), "-t", "1")
        self.wait_for(lambda: self.desktop_of(eyes), [1])
        self.bar.sync()

        self.desktop.kill_window_manager()
        # The X server maps what openbox held; the bar hides at once what stood elsewhere.
        self.wait_unmapped(eyes)
        self.wait_mapped(term)
        self.bar.sync()
        self.shot("killed")

        self.click_screen(2)
        self.wait_mapped(eyes)
        self.wait_unmapped(term)
        self.click_screen(1)
        self.wait_mapped(term)
        self.wait_unmapped(eyes)

    def test_openbox_arriving_takes_the_hidden_windows_onto_its_desktops(self):
        self.bar = self.start_bar()
        term = self.open_term()
        self.click_screen(2)
        self.wait_unmapped(term)
        eyes = self.open_eyes()

        self.desktop.start_window_manager()
        self.wait_for(lambda: self.root("_NET_CURRENT_DESKTOP"), [1])
        self.wait_for(lambda: self.desktop_of(term), [0])
        self.wait_for(lambda: self.desktop_of(eyes), [1])
        # openbox takes a window mapped onto a desktop not shown without marking it Iconic.
        self.wait_for(lambda: term in self.root("_NET_CLIENT_LIST"), True)
        self.wait_state("normal", eyes)
        self.bar.sync()
        self.shot("arrived")

        self.click_screen(1)
        self.wait_for(lambda: self.root("_NET_CURRENT_DESKTOP"), [0])
        self.wait_state("normal", term)

    def test_a_slow_openbox_takes_every_window_before_the_bar_follows_it(self):
        self.bar = self.start_bar()
        term = self.open_term()
        self.click_screen(2)
        self.wait_unmapped(term)
        eyes = self.open_eyes()

        # openbox held still for 3 s once it has named itself, before it takes any window.
        self.desktop.spawn([XPROBE, "hold-manager", "3", "openbox", "--sm-disable"],
                           name="openbox")
        self.wait_for(lambda: self.root("_NET_CURRENT_DESKTOP"), [1])
        # The window shown on screen 2 is on its desktop, and stays in sight.
        self.wait_for(lambda: self.desktop_of(eyes), [1])
        self.wait_for(lambda: self.desktop_of(term), [0])
        self.wait_state("normal", eyes)
        self.bar.sync()
        self.assertEqual(self.map_state(eyes), "IsViewable")

    def test_desktops_are_asked_for_at_a_switch_and_given_back_at_exit(self):
        self.desktop.start_window_manager()
        before = self.root("_NET_NUMBER_OF_DESKTOPS")
        self.bar = self.start_bar("[Settings]\r\nNumVScreens=5\r\n")
        self.wait_for(lambda: self.root("_NET_NUMBER_OF_DESKTOPS"), [5])
        self.desktop.run("wmctrl", "-n", "2")
        self.wait_for(lambda: self.root("_NET_NUMBER_OF_DESKTOPS"), [2])

        self.desktop.click(*self.bar.at(BAR.screens_start + 18 * 4 + 9))
        self.bar.sync()
        self.wait_for(lambda: self.root("_NET_CURRENT_DESKTOP"), [4])

        items = self.open_bar_menu(STOP_X)
        self.pick(items, "Exit Pellago")
        self.assertEqual(self.bar.wait_exit(), 0)
        self.wait_for(lambda: self.root("_NET_NUMBER_OF_DESKTOPS"), before)

    def test_a_signal_leaves_the_windows_on_their_desktops(self):
        self.desktop.start_window_manager()
        self.bar = self.start_bar()
        term = self.open_term()
        self.desktop.run("wmctrl", "-i", "-r", str(term), "-t", "2")
        self.wait_for(lambda: self.desktop_of(term), [2])
        self.bar.sync()

        os.kill(self.bar.pid, signal.SIGTERM)
        self.assertEqual(self.bar.wait_exit(), 0)
        # openbox takes requests in order: whatever the bar asked is done before this switch.
        self.desktop.run("wmctrl", "-s", "1")
        self.wait_for(lambda: self.root("_NET_CURRENT_DESKTOP"), [1])
        self.assertEqual(self.desktop_of(term), [2])

    def test_a_manager_that_does_not_switch_leaves_the_screens_to_the_bar(self):
        self.bar = self.start_bar()
        term = self.open_term()
        self.desktop.spawn([XPROBE, "stuck-manager"], name="stuck-manager")
        self.desktop.xprobe("wait-wm", "--timeout", str(TIMEOUT))
        self.bar.sync()

        self.click_screen(2)
        # The bar notices that the switch was not made, and hides the windows itself.
        self.wait_unmapped(term)
        eyes = self.open_eyes()
        self.click_screen(1)
        self.wait_mapped(term)
        self.wait_unmapped(eyes)
        self.assertEqual(self.root("_NET_CURRENT_DESKTOP"), [0])


if __name__ == "__main__":
    unittest.main()
