"""Virtual screens under sway, through its IPC on SWAYSOCK: screen n is workspace number n. The
screen buttons switch workspaces, a switch made with swaymsg moves the bar's current screen,
the Go menu lists the windows of the other workspaces and goes to the one chosen, and
consolidation brings every window to workspace 1."""

import os
import unittest

from bar_geometry import GO, Layout
import i3_tree
import wayland_harness
from wayland_harness import WaylandTest
from test_wayland_windows import Windows

BAR = Layout()
SHOTS = os.environ.get("PELLAGO_SHOTS")  # a folder to keep the screenshots in, when given


class SwayScreens(Windows, WaylandTest):
    def focused_workspace(self):
        return [ws["num"] for ws in self.sway.swaymsg("get_workspaces") if ws["focused"]][0]

    def workspace_of(self, pid):
        return i3_tree.workspace_of(self.sway.swaymsg("get_tree"),
                                    lambda node: node.get("pid") == pid and node.get("app_id"))

    def wait_for(self, get, value, what):
        wayland_harness._poll(lambda: get() == value, "%s: %s, not %s" % (what, get(), value))

    def switch_with_button(self, screen):
        self.sway.click(*self.bar.at(BAR.screen_middle(screen)))
        self.wait_for(self.focused_workspace, screen, "the button did not switch")

    def shot(self, name):
        if SHOTS:
            self.sway.screenshot(os.path.join(SHOTS, "sway-%s.png" % name))

    def test_buttons_switch_a_swaymsg_switch_is_followed_and_the_go_menu_goes_there(self):
        self.bar = self.start_bar()
        alpha = self.start_foot("alpha")
        self.switch_with_button(2)
        beta = self.start_foot("beta")
        self.assertEqual((self.workspace_of(alpha["pid"]), self.workspace_of(beta["pid"])), (1, 2))

        self.sway.swaymsg("command", "workspace number 3")  # as sway's keys switch
        self.bar.sync()
        self.shot("screen-3")
        items = self.open_menu(self.bar, GO)
        # The current screen is the one left out of the others' lists.
        self.assertEqual(items[4:], ["Virtual Screen #1...", "Virtual Screen #2...", "----",
                                     "Consolidate Virtual Screens"])
        self.sway.key("Down", "Down", "Down")
        self.bar.sync()  # a submenu opens once the menu's loop has handled the key before
        self.sway.key("Right")
        panes = wayland_harness._poll(
            lambda: self.bar.sync() and len(self.bar.reply["menu"]["panes"]) > 1
            and self.bar.reply["menu"]["panes"], "the screen's list never opened")
        self.assertEqual(panes[1]["items"], ["Switch to", "----", "alpha"])
        self.sway.key("Down", "Return")
        self.wait_for(self.focused_workspace, 1, "the Go menu did not switch")
        self.sway.wait_view("foot", pid=alpha["pid"], focused=True)
        self.assertEqual(self.workspace_of(beta["pid"]), 2, "a window was moved")

        self.switch_with_button(2)
        self.switch_with_button(1)
        self.assertEqual(self.bar.output().count("minimize and restore"), 0, self.bar.output())

    def screen_list(self, screen):
        """Opens the Go menu's list of another screen; the windows it lists."""
        items = self.open_menu(self.bar, GO)
        entries = [entry for entry in items if entry != "----"]
        self.sway.key(*["Down"] * (entries.index("Virtual Screen #%d..." % screen) + 1))
        self.bar.sync()  # a submenu opens once the menu's loop has handled the key before
        self.sway.key("Right")
        panes = wayland_harness._poll(
            lambda: self.bar.sync() and len(self.bar.reply["menu"]["panes"]) > 1
            and self.bar.reply["menu"]["panes"], "the screen's list never opened")
        return [entry for entry in panes[1]["items"] if entry != "----"][1:]

    def go_to_window_of_screen(self, screen, title):
        """Chooses the window of another screen from the Go menu's list of that screen."""
        listed = self.screen_list(screen)
        self.sway.key(*["Down"] * (listed.index(title) + 1), "Return")

    def two_feet_on_screens_one_and_two(self):
        """Starts the bar, foot "alpha" on workspace 1 and "beta" on 2; back on 1, alpha
        focused."""
        self.bar = self.start_bar()
        alpha = self.start_foot("alpha")
        self.switch_with_button(2)
        beta = self.start_foot("beta")
        self.switch_with_button(1)
        self.sway.wait_view("foot", pid=alpha["pid"], focused=True)
        return alpha, beta

    def test_the_go_menu_focuses_the_chosen_one_of_two_alike_programs_both_ways(self):
        # Two windows of one program told apart by their titles alone, each chosen while the
        # other one is active.
        alpha, beta = self.two_feet_on_screens_one_and_two()
        for screen, title, view in ((2, "beta", beta), (1, "alpha", alpha)):
            self.go_to_window_of_screen(screen, title)
            self.wait_for(self.focused_workspace, screen, "the Go menu did not switch")
            self.sway.wait_view("foot", pid=view["pid"], focused=True)
            self.bar.sync()
            self.shot("chosen-%s" % title)
            self.assertEqual(self.focused_workspace(), screen, "another window was focused")
        self.assertEqual((self.workspace_of(alpha["pid"]), self.workspace_of(beta["pid"])), (1, 2))

    def test_a_switch_made_with_swaymsg_to_an_alike_program_keeps_each_window_on_its_screen(self):
        alpha, beta = self.two_feet_on_screens_one_and_two()
        for screen, focused, other, title in ((2, beta, 1, "alpha"), (1, alpha, 2, "beta")):
            self.sway.swaymsg("command", "workspace number %d" % screen)  # as sway's keys switch
            self.sway.wait_view("foot", pid=focused["pid"], focused=True)
            self.bar.sync()
            self.assertEqual(self.screen_list(other), [title])
            self.sway.key("Escape")
            wayland_harness._poll(lambda: self.bar.sync() and not self.bar.reply["menu"],
                                  "the menu did not close")

    def test_consolidate_moves_every_window_to_workspace_one(self):
        self.bar = self.start_bar()
        self.switch_with_button(2)
        alpha = self.start_foot("alpha")
        self.switch_with_button(3)
        beta = self.start_foot("beta")
        self.choose(self.open_menu(self.bar, GO), "Consolidate Virtual Screens")
        self.wait_for(self.focused_workspace, 1, "consolidation did not go to screen 1")
        for view in (alpha, beta):
            self.wait_for(lambda pid=view["pid"]: self.workspace_of(pid), 1, "not consolidated")
        self.shot("consolidated")


if __name__ == "__main__":
    unittest.main()
