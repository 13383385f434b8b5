"""Virtual screens the bar makes itself, where the window manager keeps no desktops: the screen
buttons park and bring back other programs' windows where they stood, the Go menu switches to a
parked window, and leaving the bar, even killed, brings every parked window back as it stood.
Each test runs on a bare X server and under openbox that keeps its desktops from the bar."""

import signal
import time
import unittest

from bar_geometry import GO, STOP, Layout
from harness import TIMEOUT, XPROBE, DesktopTest

DESKTOP_ATOMS = ("_NET_CURRENT_DESKTOP", "_NET_NUMBER_OF_DESKTOPS", "_NET_WM_DESKTOP")

BAR = Layout()  # three screens, no launch list
STOP_X = BAR.pad_middle(STOP)
GO_X = BAR.pad_middle(GO)

GO_FIXED_ITEMS = ["Launch Named Item...", "----", "Task List...", "----"]


class ScreenHelpers:
    """What the tests of both kinds of screens do with the bar and its clients."""

    def open_client(self, argv, **match):
        """Starts a client and waits for its window; returns the process and the window id."""
        process = self.desktop.spawn(argv)
        if not match:
            match = {"pid": process.pid}
        return process, self.desktop.wait_window(**match)["id"]

    def open_term(self, place="+60+90"):
        return self.open_client(["xterm", "-geometry", "40x8" + place, "-T", "Term One"])[1]

    def open_clock(self):
        return self.open_client(["xclock", "-geometry", "120x120+420+120"], class_="xclock")

    def open_eyes(self):
        return self.open_client(["xeyes", "-geometry", "150x100+220+320"], class_="xeyes")[1]

    def park_clock_and_term(self, screen):
        """Starts the bar, an xclock and an xterm, and parks both on screen 1 by switching to
        the given screen; returns the clock's process, the clock and the term."""
        self.bar = self.start_bar()
        clock_process, clock = self.open_clock()
        term = self.open_term()
        self.click_screen(screen)
        self.wait_state("withdrawn", term, clock)
        return clock_process, clock, term

    def click_screen(self, screen):
        # The bar has handled the windows mapped before: without a window manager it has
        # restacked itself above them, and the click is the bar's.
        self.bar.sync()
        self.desktop.click(*self.bar.at(BAR.screen_middle(screen)))
        self.bar.sync()

    def open_bar_menu(self, x):
        self.desktop.click(*self.bar.at(x))
        return self.bar.wait_menu()[1]

    def wait_for(self, what, answer):
        """Asks again until what() answers answer."""
        deadline = time.monotonic() + TIMEOUT
        while what() != answer:
            self.assertLess(time.monotonic(), deadline, "still %r, not %r" % (what(), answer))
            time.sleep(0.05)

    def wait_state(self, state, *windows):
        for window in windows:
            self.desktop.xprobe("wait-state", str(window), state, "--timeout", str(TIMEOUT))

    def places(self, windows):
        return {w["id"]: (w["x"], w["y"], w["w"], w["h"])
                for w in self.desktop.windows() if w["id"] in windows}

    def wait_places(self, places):
        """Waits until each window's client area stands where it is given."""
        for window, place in places.items():
            self.desktop.xprobe("wait-place", str(window), *map(str, place),
                                "--timeout", str(TIMEOUT))

    def stacking(self, windows):
        """The windows in the server's stacking order, the topmost first."""
        return [w["id"] for w in self.desktop.windows() if w["id"] in windows]

    def minimize(self, window, place):
        self.desktop.xdotool("windowminimize", "--sync", window)
        self.wait_state("iconic", window)
        # openbox moves the frame to the icon and back; the window stands in place once that
        # is over.
        self.wait_places({window: place})

    def pick(self, menu_items, item, then=()):
        """Picks an item of an open popup menu by the keyboard: Down to it, then the keys of
        then (into a submenu), then Return."""
        selectable = [text for text in menu_items if text != "----"]
        for _ in range(selectable.index(item) + 1):
            self.desktop.key("Down")
        for key in then:
            # A submenu opens once the menu's loop has handled the key before.
            self.bar.sync()
            self.desktop.key(key)
        self.desktop.key("Return")

    def answer_box(self, expected_text):
        box, text = self.bar.wait_box()
        self.assertEqual(text, expected_text)
        self.desktop.activate(box["id"])
        self.desktop.wait_focus(box["id"])
        self.desktop.key("Return")


    def wait_net_state(self, window, state):
        deadline = time.monotonic() + TIMEOUT
        while state not in self.net_states(window):
            self.assertLess(time.monotonic(), deadline, "%s never got %s" % (window, state))
            time.sleep(0.05)

    def net_states(self, window):
        return self.desktop.property(window, "_NET_WM_STATE") or []


class VirtualScreens(ScreenHelpers):
    def test_screens_park_windows_and_bring_them_back_as_they_stood(self):
        self.bar = self.start_bar()
        # Placed by the window manager, then moved by the user: mapped again, it would be
        # placed anew.
        _, clock = self.open_client(["xclock"], class_="xclock")
        self.desktop.xdotool("windowmove", "--sync", clock, 420, 120)
        eyes = self.open_eyes()
        term = self.open_term()
        windows = [term, eyes, clock]
        places = self.places(windows)
        if self.window_manager:
            self.minimize(eyes, places[eyes])
        order = self.stacking(windows)

        before = time.monotonic() * 1000
        self.click_screen(2)
        self.wait_state("withdrawn", *windows)
        # The press was stamped as the bar read it, on the monotonic clock the benchmarks
        # read too.
        pressed = self.bar.sync()["presses"]
        self.assertTrue(pressed and before <= pressed[-1] <= time.monotonic() * 1000, pressed)

        self.click_screen(1)
        self.wait_state("normal", term, clock)
        self.wait_state("iconic" if self.window_manager else "normal", eyes)
        self.desktop.wait_focus(term)
        self.wait_places(places)
        self.assertEqual(self.stacking(windows), order)

    def test_go_menu_window_on_another_screen_switches_there_and_activates_it(self):
        self.bar = self.start_bar()
        chosen = self.open_term()
        if self.window_manager:
            self.minimize(chosen, self.places([chosen])[chosen])
        # On top and active, so that the click's hand-back of the activation reorders nothing.
        other = self.open_client(["xterm", "-geometry", "30x6+300+420", "-T", "Term Two"])[1]
        parked = self.stacking([chosen, other])
        self.click_screen(2)
        self.wait_state("withdrawn", chosen, other)
        eyes = self.open_eyes()
        # A title longer than the menu takes, cut inside a character.
        long_title = "x" + "\u00e9" * 150
        self.desktop.xdotool("set_window", "--name", long_title, eyes)

        items = self.open_bar_menu(GO_X)
        self.assertEqual(items, GO_FIXED_ITEMS + [long_title[:127], "Virtual Screen #1...", "----",
                                                  "Consolidate Virtual Screens"])
        # The submenu holds "Switch to", a separator, then the parked windows topmost first.
        self.pick(items, "Virtual Screen #1...",
                  then=("Right",) + ("Down",) * (1 + parked.index(chosen)))
        self.bar.sync()

        self.wait_state("normal", chosen, other)
        self.wait_state("withdrawn", eyes)
        self.desktop.wait_focus(chosen)

    def test_go_menu_with_a_very_long_title_stays_on_the_screen(self):
        self.bar = self.start_bar()
        eyes = self.open_eyes()
        self.desktop.xdotool("set_window", "--name", "Report " + "x" * 293, eyes)
        self.open_term()
        self.desktop.click(*self.bar.at(GO_X))
        menu, items = self.bar.wait_menu()
        self.assertTrue(any(item.startswith("Report xxx") for item in items), items)
        screen_w, _ = self.screen_size
        self.assertLessEqual(menu["w"], screen_w)
        self.assertGreaterEqual(menu["x"], 0)
        self.assertLessEqual(menu["x"] + menu["w"], screen_w)
        self.desktop.key("Escape")
        self.desktop.wait_gone(menu["id"])

    def test_window_its_program_maps_again_belongs_to_the_current_screen(self):
        self.bar = self.start_bar()
        term = self.open_term()
        self.click_screen(2)
        self.wait_state("withdrawn", term)

        self.desktop.xdotool("windowmap", term)
        self.wait_state("normal", term)
        self.assertEqual(self.open_bar_menu(GO_X),
                         GO_FIXED_ITEMS + ["Term One", "Virtual Screen #1...", "----",
                                           "Consolidate Virtual Screens"])
        self.desktop.key("Escape")
        self.bar.sync()
        # Leaving screen 2 takes it along: it stays hidden on screen 1 and comes back with 2.
        self.click_screen(1)
        self.wait_state("withdrawn", term)
        self.click_screen(2)
        self.wait_state("normal", term)

    def test_panels_stay_on_every_screen(self):
        self.bar = self.start_bar()
        _, panel = self.open_clock()
        self.desktop.run("xprop", "-id", str(panel), "-f", "_NET_WM_WINDOW_TYPE", "32a", "-set",
                         "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK")
        term = self.open_term()
        self.click_screen(2)
        self.wait_state("withdrawn", term)
        self.wait_state("normal", panel)
        self.click_screen(3)
        self.wait_state("normal", panel)

    def test_exit_with_parked_windows_warns_then_brings_them_back(self):
        _, clock, term = self.park_clock_and_term(3)

        items = self.open_bar_menu(STOP_X)
        self.assertEqual(items[0], "Exit Pellago")
        self.pick(items, "Exit Pellago")
        self.answer_box("You have Virtual Screens open.\nAll screens will be consolidated.\n"
                        "Press OK to exit anyway.")
        self.assertEqual(self.bar.wait_exit(), 0)
        self.wait_state("normal", term, clock)

    def test_parked_windows_come_back_when_the_bar_is_killed(self):
        _, clock, term = self.park_clock_and_term(2)

        self.bar.popen.send_signal(signal.SIGKILL)
        self.bar.wait_exit()

        self.wait_state("normal", term, clock)

    def test_a_killed_bar_gives_parked_windows_back_as_they_stood(self):
        # Away from the screen's edge, the bar reserves no strip that the maximized window's
        # place would lose when the bar dies.
        self.bar = self.start_bar("[Settings]\nX=20\nY=200\n")
        _, clock = self.open_clock()
        eyes = self.open_eyes()
        big = self.open_client(["xterm", "-geometry", "30x6+300+420", "-T", "Term Two"])[1]
        term = self.open_term()
        states = {}
        if self.window_manager:
            self.minimize(eyes, self.places([eyes])[eyes])
            self.desktop.run("wmctrl", "-i", "-r", str(clock), "-b", "add,above")
            self.desktop.run("wmctrl", "-i", "-r", str(big), "-b",
                             "add,maximized_vert,maximized_horz")
            states = {clock: "_NET_WM_STATE_ABOVE", big: "_NET_WM_STATE_MAXIMIZED_HORZ"}
            for window, state in states.items():
                self.wait_net_state(window, state)
        places = self.places([clock, big])
        self.click_screen(2)
        self.wait_state("withdrawn", clock, eyes, big, term)
        # Mapped again by its program while parked, then withdrawn by it: no longer the bar's.
        self.desktop.xdotool("windowmap", "--sync", term)
        self.wait_state("normal", term)
        self.desktop.xdotool("windowunmap", "--sync", term)
        self.wait_state("withdrawn", term)
        self.bar.sync()

        self.bar.popen.send_signal(signal.SIGKILL)
        self.bar.wait_exit()

        self.wait_state("normal", clock, big)
        self.wait_state("iconic" if self.window_manager else "normal", eyes)
        for window, state in states.items():
            self.wait_net_state(window, state)
        self.wait_places(places)
        self.wait_state("withdrawn", term)

    def test_client_ended_while_parked_never_ends_the_bar(self):
        clock_process, clock, term = self.park_clock_and_term(2)

        clock_process.popen.send_signal(signal.SIGKILL)
        self.wait_state("gone", clock)
        self.click_screen(1)

        self.wait_state("normal", term)
        self.assertTrue(self.bar.running())
        self.assertEqual(self.bar.output(), "")


class WithoutWindowManager(VirtualScreens, DesktopTest):
    def test_a_screen_shown_again_comes_above_a_window_opened_meanwhile(self):
        _, clock, term = self.park_clock_and_term(2)
        # Untitled, it is on every screen; new, it stands above the parked windows.
        cover = self.open_client([XPROBE, "clients", "1", "--class", "Cover", "--untitled", "1"],
                                 class_="Cover")[1]

        self.click_screen(1)
        self.wait_state("normal", term, clock)
        self.desktop.wait_focus(term)
        self.assertEqual(self.stacking([term, clock, cover]), [term, clock, cover])

    def test_a_window_withdrawn_by_its_program_once_shown_again_stays_so_when_the_bar_is_killed(
            self):
        _, clock, term = self.park_clock_and_term(2)
        self.click_screen(1)
        self.wait_state("normal", term, clock)
        self.desktop.xdotool("windowunmap", "--sync", term)
        self.wait_state("withdrawn", term)
        self.click_screen(2)
        self.wait_state("withdrawn", clock)

        self.bar.popen.send_signal(signal.SIGKILL)
        self.bar.wait_exit()

        self.wait_state("normal", clock)
        self.wait_state("withdrawn", term)


def keep_desktops_from_the_bar(desktop):
    """Leaves the desktops out of what the running window manager says it supports: the bar
    started afterwards makes its screens itself."""
    shown = desktop.run("xprop", "-root", "-notype", "_NET_SUPPORTED")
    supported = [atom.strip() for atom in shown.split("=", 1)[1].split(",")]
    kept = [atom for atom in supported if atom not in DESKTOP_ATOMS]
    desktop.xprobe("set-atoms", "root", "_NET_SUPPORTED", *kept)


class UnderWindowManagerWithoutDesktops(VirtualScreens, DesktopTest):
    """openbox, which keeps desktops, with them left out of what it says it supports: the bar
    makes its screens itself, and a window on another of openbox's desktops is not its to park."""

    window_manager = True

    def setUp(self):
        super().setUp()
        keep_desktops_from_the_bar(self.desktop)

    def test_windows_on_other_desktops_stay_as_they_were(self):
        self.bar = self.start_bar()
        away = self.open_term()
        here = self.open_eyes()
        self.desktop.run("wmctrl", "-i", "-r", str(away), "-t", "1")
        self.wait_state("iconic", away)

        self.click_screen(2)
        self.wait_state("withdrawn", here)
        self.click_screen(1)
        self.wait_state("normal", here)

        self.assertEqual(self.desktop.property(away, "_NET_WM_DESKTOP"), [1])
        self.assertNotIn("_NET_WM_STATE_HIDDEN", self.net_states(away))
        self.desktop.run("wmctrl", "-s", "1")
        self.wait_state("normal", away)


if __name__ == "__main__":
    unittest.main()
