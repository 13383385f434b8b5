"""Other programs' windows on a headless sway, as the bar lists them from the compositor's
foreign toplevel list: titles as they change, the order of activation, choosing a window from
the Go menu's list, and screens made by minimizing and restoring."""

import os
import unittest

from bar_geometry import CONTROL, GO, Layout
import wayland_harness
from wayland_harness import WaylandTest

BAR = Layout()


class Windows:
    """What the tests of other programs' windows share."""

    def start_foot(self, title, script="cat"):
        """A foot terminal with that title running the shell script; returns its sway view."""
        before = {view["pid"] for view in self.sway.views()}
        self.sway.spawn(["foot", "-T", title, "-o", "font=monospace:size=8", "sh", "-c", script],
                        name="foot")
        return wayland_harness._poll(
            lambda: next((v for v in self.sway.views() if v["pid"] not in before
                          and v["focused"]), None), "no new foot window")

    def others(self, bar):
        """The other programs' windows the bar lists, in its order."""
        bar.sync()
        return [w for w in bar_windows(bar) if not w["own"]]

    def open_menu(self, bar, button):
        """Opens a menu of the control pad; its items."""
        self.sway.click(*bar.at(BAR.pad_middle(button)))
        menu = wayland_harness._poll(lambda: bar.sync() and bar.reply["menu"],
                                     "the menu never opened")
        return menu["panes"][0]["items"]

    def choose(self, items, item):
        """Chooses the item of the open menu with the keys."""
        entries = [entry for entry in items if entry != "----"]
        self.sway.key(*["Down"] * (entries.index(item) + 1), "Return")

    def wait_windows(self, bar, good, what):
        return wayland_harness._poll(lambda: (lambda got: got if good(got) else None)(
            self.others(bar)), "%s: %s" % (what, bar_windows(bar)))


class OtherWindows(Windows, WaylandTest):
    def test_titles_are_followed_and_the_last_activated_comes_first(self):
        fifo = os.path.join(self.workdir, "retitle")
        os.mkfifo(fifo)
        self.sway.give(fifo)
        bar = self.start_bar()
        self.start_foot("alpha", "read line < %s; printf '\\033]2;renamed\\007'; cat" % fifo)
        self.start_foot("beta")
        windows = self.wait_windows(bar, lambda ws: [w["title"] for w in ws] == ["beta", "alpha"],
                                    "beta, the newest, is not first")
        self.assertTrue(all(w["visible"] and not w["iconic"] for w in windows), windows)
        self.assertEqual(windows[0]["handle"], bar_active(bar))
        # The terminal's shell may not have opened its end yet.
        writer = wayland_harness._poll(lambda: open_writer(fifo), "the shell never read")
        os.write(writer, b"go\n")
        os.close(writer)
        self.wait_windows(bar, lambda ws: [w["title"] for w in ws] == ["beta", "renamed"],
                          "the new title never came")

    def test_choosing_a_window_of_the_go_menu_activates_it(self):
        bar = self.start_bar()
        alpha = self.start_foot("alpha")
        self.start_foot("beta")
        self.wait_windows(bar, lambda ws: len(ws) == 2 and ws[0]["title"] == "beta", "no windows")
        # This screen's windows, the topmost last.
        items = self.open_menu(bar, GO)
        self.assertEqual(items[4:], ["alpha", "beta"])
        self.choose(items, "alpha")
        windows = self.wait_windows(bar, lambda ws: ws[0]["title"] == "alpha",
                                    "alpha was not activated")
        self.assertEqual(windows[0]["handle"], bar_active(bar))
        self.sway.wait_view("foot", pid=alpha["pid"], focused=True)

    def test_a_screen_switch_hides_the_windows_and_the_way_back_shows_them(self):
        bar = self.start_bar()
        self.start_foot("alpha")
        self.wait_windows(bar, lambda ws: len(ws) == 1, "no window")
        self.sway.click(*bar.at(BAR.screen_middle(2)))
        self.wait_windows(bar, lambda ws: not ws[0]["visible"], "alpha stayed on screen 2")
        self.sway.click(*bar.at(BAR.screen_middle(1)))
        self.wait_windows(bar, lambda ws: ws[0]["visible"], "alpha did not come back")
        self.assertEqual(1, bar.output().count("minimize and restore windows"), bar.output())

    def test_the_bars_own_windows_are_not_listed_among_the_others(self):
        bar = self.start_bar()
        self.start_foot("alpha")
        self.choose(self.open_menu(bar, CONTROL), "Preferences...")
        wayland_harness._poll(lambda: bar.sync() and bar.reply["windows"], "no Preferences")
        self.assertEqual(self.sway.views()[-1]["app_id"], "pellago")  # sway lists it
        self.assertEqual([w["title"] for w in self.others(bar)], ["alpha"])
        self.sway.key("Escape")


class XwaylandWindows(Windows, WaylandTest):
    xwayland = True

    def test_an_x_window_is_listed_beside_a_native_one(self):
        bar = self.start_bar()
        self.start_foot("native")
        # sway starts Xwayland for its first X client, and gives it DISPLAY.
        self.sway.run("swaymsg", "exec", "xmessage -title xclient hello")
        self.wait_windows(bar, lambda ws: sorted(w["title"] for w in ws) == ["native", "xclient"],
                          "the X window is not listed")


def open_writer(fifo):
    try:
        return os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
    except OSError:
        return None


def bar_windows(bar):
    return bar.reply["toplevels"]


def bar_active(bar):
    return bar.reply["active"]


if __name__ == "__main__":
    unittest.main()
