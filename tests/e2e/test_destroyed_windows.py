"""Windows of the bar destroyed by another program: a dialog, a message box, the input prompt
and a menu each count as closed without a choice, and the bar goes on with its changes."""

import os
import re
import signal
import unittest

from harness import DesktopTest

CLOCK = 94
GO_BUTTON = 56
SETTINGS = "[Settings]\nX=20\nY=1\n[Launch Item 0]\nTitle=Tools;\nClock=xclock;\n"


def ini_value(text, key):
    found = re.search(r"^%s=(.*?)\r?$" % re.escape(key), text, re.M)
    return found.group(1) if found else None


class DestroyedWindows(DesktopTest):
    window_manager = True

    def test_each_kind_of_window_destroyed_from_outside(self):
        def dialog(bar):
            return bar.open_from_control_menu("Preferences...", "Pellago Preferences").window

        def box(bar):
            self.desktop.click(bar.window["x"] + CLOCK, bar.window["y"] + 9)
            prompt, _ = bar.wait_prompt()
            self.desktop.xdotool("type", "x")
            self.desktop.key("Return")
            self.desktop.wait_gone(prompt["id"])
            window, text = bar.wait_box()
            self.assertEqual(text, "Invalid Time Format: x")
            return window

        def prompt(bar):
            self.desktop.click(bar.window["x"] + CLOCK, bar.window["y"] + 9)
            return bar.wait_prompt()[0]

        def menu(bar):
            self.desktop.click(bar.window["x"] + GO_BUTTON, bar.window["y"] + 9)
            return bar.wait_menu()[0]

        for open_window in (dialog, box, prompt, menu):
            with self.subTest(open_window.__name__):
                bar = self.start_bar(ini=SETTINGS)
                moved = bar.drag_logo(steps=3, dx=10, dy=6)
                window = open_window(bar)
                self.desktop.xprobe("destroy", str(window["id"]))
                bar.sync()
                self.assertTrue(bar.running(), bar.output())
                # The bar still answers, and its pending change is saved at its end.
                self.desktop.click(bar.window["x"] + GO_BUTTON, bar.window["y"] + 9)
                menu_window, _ = bar.wait_menu()
                self.desktop.key("Escape")
                self.desktop.wait_gone(menu_window["id"])
                os.kill(bar.pid, signal.SIGTERM)
                self.assertEqual(bar.wait_exit(), 0, bar.output())
                self.assertEqual(bar.output(), "", "no X error reached FLTK's handler")
                self.assertEqual(ini_value(self.program.read_ini(), "X"), str(moved["x"]))


if __name__ == "__main__":
    unittest.main()
