"""The bar among other programs' windows: how it stacks with Always On Top off and on, its
dialogs and its file dialog (modal, owned, asking for no minimize and offered no maximize,
brought back by a click on the bar), where its menus open, and a press on the bar while a menu
is open. Each test runs under openbox and, where a window manager is not what it is about, on a
bare X server too."""

import json
import os
import unittest

from bar_geometry import CLOCK_WIDTH, CONTROL, GO, Layout
from harness import TIMEOUT, DesktopTest, Dialog
import i3_tree
from resource_ids import IDS

ALWAYS_ON_TOP = IDS["kAlwaysOnTopCheck"]
SCREEN_W, SCREEN_H = 1024, 768

# The Motif hints' function bits for minimize and maximize.
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 8, 16


def settings(x=20, y=1, on_top=1):
    return "[Settings]\nX=%d\nY=%d\nAlwaysOnTop=%d\n" % (x, y, on_top)


def pad_button(bar, button):
    """The middle of a control pad button on the screen."""
    return bar.at(Layout.pad_middle(button))


class WindowManagerTest(DesktopTest):
    def stacking(self):
        """The viewable windows' ids, the topmost first."""
        return [window["id"] for window in self.desktop.windows() if window["viewable"]]

    def term(self, geometry="80x10+100+0"):
        """An xterm; by default over the bar right of its control pad."""
        xterm = self.desktop.spawn(["xterm", "-geometry", geometry])
        return self.desktop.wait_window(pid=xterm.pid)

    def toggle_always_on_top(self, bar):
        dialog = bar.open_from_control_menu("Preferences...", "Pellago Preferences")
        dialog.click(ALWAYS_ON_TOP)
        dialog.state()
        self.desktop.key("Return")
        self.desktop.wait_gone(dialog.id)
        bar.sync()

    def open_menu(self, bar, button):
        self.desktop.click(*pad_button(bar, button))
        return bar.wait_menu()


class Stacking:
    def test_off_top_a_raised_window_covers_the_bar_and_on_top_at_once_it_does_not(self):
        bar = self.start_bar(ini=settings(on_top=0), type="TOOLBAR")
        window = bar.window
        self.assertEqual((window["x"], window["y"]), (20, 1), "no frame moved it")
        self.assertEqual(window["frame"] == window["id"], not self.window_manager)
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", window["states"])
        self.assertIn("_NET_WM_STATE_SKIP_PAGER", window["states"])
        self.assertNotIn("_NET_WM_STATE_ABOVE", window["states"])
        if self.window_manager:
            allowed = self.desktop.property(bar.id, "_NET_WM_ALLOWED_ACTIONS")
            self.assertNotIn("_NET_WM_ACTION_MINIMIZE", allowed)
            self.assertEqual(self.desktop.property(bar.id, "_NET_WM_DESKTOP"), [-1])
        term = self.term()
        self.desktop.activate(term["id"])
        bar.sync()
        order = self.stacking()
        self.assertLess(order.index(term["id"]), order.index(bar.id))
        self.desktop.screenshot(self.workdir + "/covered.png")

        self.toggle_always_on_top(bar)
        window = bar.wait_ready(type="DOCK")
        self.assertEqual(window["id"], bar.id)
        self.assertEqual((window["x"], window["y"]), (20, 1))
        self.assertIn("_NET_WM_STATE_ABOVE", window["states"])
        self.desktop.activate(term["id"])
        bar.sync()
        order = self.stacking()
        self.assertLess(order.index(bar.id), order.index(term["id"]))

        self.toggle_always_on_top(bar)
        bar.wait_ready(type="TOOLBAR")
        self.desktop.activate(term["id"])
        bar.sync()
        order = self.stacking()
        self.assertLess(order.index(term["id"]), order.index(bar.id))
        self.assertIn("AlwaysOnTop=0", self.program.read_ini())


class Menus:
    PLACES = (
        # (bar x, bar y, what)
        (20, 1, "below the bar"),
        (20, SCREEN_H - 18, "the bar at the bottom: above it"),
        (SCREEN_W - 120, 300, "near the right edge: moved left"),
    )

    def test_menus_open_beside_the_bar_on_the_screen(self):
        for x, y, what in self.PLACES:
            with self.subTest(what):
                bar = self.start_bar(ini=settings(x, y))
                menu, _ = self.open_menu(bar, CONTROL)
                top, bottom = menu["y"], menu["y"] + menu["h"]
                if y > SCREEN_H // 2:
                    self.assertEqual(bottom, y, what)
                else:
                    self.assertEqual(top, y + 18, what)
                self.assertGreaterEqual(menu["x"], 0)
                self.assertLessEqual(menu["x"] + menu["w"], SCREEN_W, what)
                if x < SCREEN_W // 2:
                    self.assertEqual(menu["x"], bar.at(Layout.pad_button(CONTROL))[0])
                self.desktop.screenshot(self.workdir + "/menu-%d-%d.png" % (x, y))
                self.desktop.key("Escape")
                self.desktop.wait_gone(menu["id"])
                bar.stop()

    def test_a_press_on_another_button_closes_the_menu_and_acts_on_its_own_button_only_closes(self):
        bar = self.start_bar(ini=settings())
        control, control_items = self.open_menu(bar, CONTROL)
        self.desktop.click(*pad_button(bar, GO))
        self.desktop.wait_gone(control["id"])
        go, go_items = bar.wait_menu()
        self.assertNotEqual(go["id"], control["id"])
        self.assertNotEqual(go_items, control_items)
        self.desktop.click(*pad_button(bar, GO))
        self.desktop.wait_gone(go["id"])
        bar.sync()
        self.assertEqual([w for w in self.desktop.windows()
                          if w["viewable"] and w["pid"] == bar.pid and w["id"] != bar.id], [])
        # The bar takes clicks as before: the Control menu opens again.
        menu, _ = self.open_menu(bar, CONTROL)
        self.desktop.key("Escape")
        self.desktop.wait_gone(menu["id"])

    def test_a_press_on_the_logo_that_closes_a_menu_leaves_no_drag_behind(self):
        bar = self.start_bar(ini=settings())
        menu, _ = self.open_menu(bar, CONTROL)
        self.desktop.click(*bar.at(8))
        self.desktop.wait_gone(menu["id"])
        bar.sync()
        self.desktop.move(500, 500)
        bar.sync()
        self.assertEqual(self.desktop.run("xdotool", "getmouselocation").split()[:2],
                         ["x:500", "y:500"], "the pointer is not held in the bar")
        self.assertEqual((bar.refresh()["x"], bar.window["y"]), (20, 1))


class Dialogs:
    def test_boxes_dialogs_and_the_prompt_are_modal_owned_and_offer_no_maximize(self):
        bar = self.start_bar(ini=settings())
        dialog = bar.open_from_control_menu("Preferences...", "Pellago Preferences")
        self.assert_owned_dialog(dialog.window, bar.id)
        self.desktop.key("alt+b")  # &Browse beside the alarm sound
        browser = Dialog.wait(bar, "Browse Sound")
        self.assert_owned_dialog(browser.window, dialog.id)
        self.desktop.key("Escape")
        self.desktop.wait_gone(browser.id)
        self.desktop.key("Escape")
        self.desktop.wait_gone(dialog.id)
        box = self.open_about(bar)
        self.assert_owned_dialog(box, bar.id)
        self.desktop.screenshot(self.workdir + "/about.png")
        self.desktop.key("Return")
        self.desktop.wait_gone(box["id"])
        self.desktop.click(*bar.at(Layout().clock_start + CLOCK_WIDTH // 2))
        prompt, _ = bar.wait_prompt()  # the alarm's time
        self.assert_owned_dialog(prompt, bar.id)
        self.desktop.screenshot(self.workdir + "/prompt.png")

    def test_the_file_dialog_is_a_dialog_of_its_owner_placed_from_it_not_at_the_pointer(self):
        bar = self.start_bar(ini=settings() + "[Launch Item 0]\nTitle=Tools;\n")
        dialog = bar.open_from_control_menu("Launch Lists...", "Launch List Maintenance")
        self.desktop.move(SCREEN_W - 5, SCREEN_H - 5)  # far from where it belongs
        self.desktop.key("alt+b")
        chooser = Dialog.wait(bar, "File Open").window
        self.assert_owned_dialog(chooser, dialog.id)
        owner = dialog.window
        # From its owner's top-left corner, inside the owner's width, on the screen.
        self.assertGreaterEqual(chooser["x"], owner["x"])
        self.assertGreaterEqual(chooser["y"], owner["y"])
        self.assertLess(chooser["x"], owner["x"] + owner["w"])
        self.assertLessEqual(chooser["x"] + chooser["w"], SCREEN_W)
        self.assertLessEqual(chooser["y"] + chooser["h"], SCREEN_H)
        self.desktop.screenshot(self.workdir + "/chooser.png")
        self.desktop.key("Escape")
        self.desktop.wait_gone(chooser["id"])

    def test_a_click_on_the_bar_brings_a_covered_or_minimized_dialog_back(self):
        bar = self.start_bar(ini=settings(on_top=0), type="TOOLBAR")
        box = self.open_about(bar)
        term = self.term("100x40+100+40")  # over the box, not over the control pad
        self.desktop.activate(term["id"])
        self.desktop.xdotool("windowminimize", box["id"])
        self.desktop.click(*pad_button(bar, CONTROL))
        self.desktop.wait_focus(box["id"])
        self.desktop.xprobe("wait-state", str(box["id"]), "normal", "--timeout", str(TIMEOUT))
        order = self.stacking()
        self.assertLess(order.index(box["id"]), order.index(term["id"]))
        self.desktop.screenshot(self.workdir + "/back.png")

    def open_about(self, bar):
        self.desktop.click(*pad_button(bar, CONTROL))
        _, items = bar.wait_menu()
        entries = [item for item in items if item != "----"]
        self.desktop.key(*["Down"] * (entries.index("About Pellago") + 1), "Return")
        box, _ = bar.wait_box()
        return box

    def assert_owned_dialog(self, window, owner, resizable=False):
        self.assertEqual(window["types"], ["_NET_WM_WINDOW_TYPE_DIALOG"])
        self.assertIn("_NET_WM_STATE_MODAL", window["states"])
        self.assertEqual(self.desktop.property(window["id"], "WM_TRANSIENT_FOR"), [owner])
        hints = self.desktop.property(window["id"], "_MOTIF_WM_HINTS")
        self.assertTrue(hints[0] & 1, "the functions are given")
        self.assertFalse(hints[1] & (1 | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE))
        self.assertEqual(bool(hints[1] & 2), resizable)
        # What openbox offers in the window menu and the title bar's buttons.
        actions = self.desktop.wait_property(window["id"], "_NET_WM_ALLOWED_ACTIONS")
        self.assertNotIn("_NET_WM_ACTION_MAXIMIZE_HORZ", actions)
        self.assertNotIn("_NET_WM_ACTION_MAXIMIZE_VERT", actions)
        self.assertEqual("_NET_WM_ACTION_RESIZE" in actions, resizable)


class UnderOpenbox(Stacking, Menus, Dialogs, WindowManagerTest):
    window_manager = True


class WithoutWindowManager(Stacking, Menus, WindowManagerTest):
    window_manager = False


class UnderI3(WindowManagerTest):
    """i3 floats a toolbar at 50 pixels high at least: the bar is its dock either way."""
    window_manager = "i3"

    def dock_of(self, bar):
        socket = os.path.join(self.workdir, "i3-ipc.sock")
        tree = json.loads(self.desktop.run("i3-msg", "-s", socket, "-t", "get_tree"))
        return i3_tree.dock_of(tree, lambda node: node.get("window") == bar.id)

    def assert_docked(self, bar, dock, above):
        window = bar.wait_ready(type="DOCK")
        self.assertEqual(self.dock_of(bar), dock)
        self.assertEqual((window["y"], window["h"]), (0 if dock == "topdock" else SCREEN_H - 18, 18))
        self.assertEqual("_NET_WM_STATE_ABOVE" in window["states"], above)

    def test_off_top_and_on_top_the_bar_is_docked_at_its_edge_and_its_height(self):
        bar = self.start_bar(ini=settings(y=SCREEN_H - 18, on_top=0), type="DOCK")
        self.assert_docked(bar, "bottomdock", above=False)
        self.desktop.screenshot(os.path.join(self.workdir, "i3-off-top.png"))
        self.toggle_always_on_top(bar)
        self.assert_docked(bar, "bottomdock", above=True)
        self.toggle_always_on_top(bar)
        self.assert_docked(bar, "bottomdock", above=False)
        self.assertIn("AlwaysOnTop=0", self.program.read_ini())
        self.assertIn("Y=%d" % (SCREEN_H - 18), self.program.read_ini(), "the place is kept")

    def test_off_top_the_bar_becomes_a_dock_when_i3_arrives(self):
        self.desktop.kill_window_manager()
        bar = self.start_bar(ini=settings(on_top=0), type="TOOLBAR")
        self.desktop.start_window_manager("i3")
        self.assert_docked(bar, "topdock", above=False)


if __name__ == "__main__":
    unittest.main()
