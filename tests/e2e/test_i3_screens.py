"""Virtual screens under i3, through its IPC: screen n is workspace number n. The screen buttons
switch workspaces, a switch made with i3's own commands moves the bar's current screen, the Go
menu lists the windows of the other workspaces and goes to the one chosen, and consolidation
brings every window to workspace 1. The bar hides no window itself there."""

import json
import os
import unittest

from harness import DesktopTest
from test_virtual_screens import GO_X, GO_FIXED_ITEMS, ScreenHelpers

SHOTS = os.environ.get("PELLAGO_SHOTS")  # a folder to keep the screenshots in, when given


class I3Screens(ScreenHelpers, DesktopTest):
    window_manager = "i3"

    def i3(self, kind, *command):
        socket = os.path.join(self.workdir, "i3-ipc.sock")
        return json.loads(self.desktop.run("i3-msg", "-s", socket, "-t", kind, *command))

    def focused_workspace(self):
        return [ws["num"] for ws in self.i3("get_workspaces") if ws["focused"]][0]

    def workspace_of(self, window):
        def walk(node, workspace):
            if node.get("type") == "workspace":
                workspace = node.get("num")
            if node.get("window") == window:
                return workspace
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child, workspace)
                if found is not None:
                    return found
            return None
        return walk(self.i3("get_tree"), None)

    def shot(self, name):
        if SHOTS:
            self.desktop.screenshot(os.path.join(SHOTS, "i3-%s.png" % name))

    def test_screen_buttons_switch_workspaces_and_i3s_own_switch_is_followed(self):
        self.bar = self.start_bar()
        term = self.open_term()
        self.click_screen(2)
        self.wait_for(self.focused_workspace, 2)
        eyes = self.open_eyes()
        self.assertEqual(self.workspace_of(eyes), 2)
        self.assertEqual(self.workspace_of(term), 1)
        self.shot("screen-2")

        self.i3("command", "workspace number 3")  # as i3's keys switch
        self.bar.sync()
        items = self.open_bar_menu(GO_X)
        self.assertEqual(items, GO_FIXED_ITEMS + [
            "Virtual Screen #1...", "Virtual Screen #2...", "----",
            "Consolidate Virtual Screens"])
        self.pick(items, "Virtual Screen #1...", then=("Right", "Down"))
        self.bar.sync()
        self.wait_for(self.focused_workspace, 1)
        self.desktop.wait_focus(term)
        self.shot("went-to-term")
        self.assertEqual(self.workspace_of(eyes), 2, "no window was moved")

        self.click_screen(2)
        self.wait_for(self.focused_workspace, 2)
        self.click_screen(1)
        self.wait_for(self.focused_workspace, 1)

    def test_consolidate_moves_every_window_to_workspace_one(self):
        self.bar = self.start_bar()
        self.click_screen(2)
        self.wait_for(self.focused_workspace, 2)
        term = self.open_term()
        self.click_screen(3)
        self.wait_for(self.focused_workspace, 3)
        eyes = self.open_eyes()
        self.bar.sync()

        items = self.open_bar_menu(GO_X)
        self.pick(items, "Consolidate Virtual Screens")
        self.bar.sync()
        self.wait_for(self.focused_workspace, 1)
        for window in (term, eyes):
            self.wait_for(lambda window=window: self.workspace_of(window), 1)
        self.shot("consolidated")

    def map_state(self, window):
        shown = self.desktop.run("xwininfo", "-id", str(window))
        return shown.split("Map State: ")[1].split()[0]

    def test_i3_killed_its_other_workspaces_become_the_bars_hidden_screens_and_come_back(self):
        self.bar = self.start_bar()
        term = self.open_term()
        self.click_screen(2)
        self.wait_for(self.focused_workspace, 2)
        eyes = self.open_eyes()
        self.bar.sync()

        self.desktop.kill_window_manager()
        self.wait_for(lambda: self.map_state(term), "IsUnMapped")
        self.wait_for(lambda: self.map_state(eyes), "IsViewable")
        self.bar.sync()
        self.click_screen(1)
        self.wait_for(lambda: self.map_state(term), "IsViewable")
        self.wait_for(lambda: self.map_state(eyes), "IsUnMapped")

        # i3 again: the window the bar hid goes to its screen's workspace.
        self.desktop.start_window_manager("i3")
        self.wait_for(lambda: self.workspace_of(eyes), 2)
        self.wait_for(lambda: self.workspace_of(term), 1)
        self.wait_for(self.focused_workspace, 1)
        self.shot("i3-again")


if __name__ == "__main__":
    unittest.main()
