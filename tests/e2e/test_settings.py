"""The settings file on a real desktop: a hand-made pellago.ini places and sizes the bar, a
bar that changed nothing leaves the program directory as it found it, and a damaged file still
gives a bar that works once its invalid lines were shown."""

import os
import random
import unittest

from bar_geometry import DEFAULT_X, DEFAULT_Y, HEIGHT, Layout
from harness import DesktopTest

INVALID_ENTRY = "Pellago - Invalid Ini File Entry"

TWO_LISTS = ("[Launch Item 0]\nTitle=Tools;\nClock=xclock;\n"
             "[Launch Item 1]\nTitle=Editors;\nOne=xterm;\nTwo=xterm;\n")


class Settings(DesktopTest):
    def stop_bar(self, bar):
        """Closes the bar as a window manager would and waits for its end."""
        if bar.window:
            self.desktop.close_window(bar.id)
            self.assertEqual(bar.wait_exit(), 0)
        else:
            bar.stop()

    def dismiss_invalid_entries(self, bar):
        """Answers every invalid-entry box the bar shows while it starts; returns their texts."""
        shown = []
        while True:
            window = self.desktop.wait_window(pid=bar.pid)
            if "_NET_WM_WINDOW_TYPE_DIALOG" not in window["types"]:
                return shown
            self.assertEqual(window["name"], INVALID_ENTRY)
            shown.append(self.desktop.property(window["id"], "_PELLAGO_MESSAGE"))
            self.desktop.wait_focus(window["id"])
            self.desktop.key("Return")
            self.desktop.wait_gone(window["id"])

    def test_hand_made_file_places_and_sizes_the_bar(self):
        cases = (
            ("[Settings]\nX=100\nY=50\nNumVScreens=5\n", True,
             (100, 50, Layout(screens=5).width, HEIGHT)),
            ("[Settings]\nX=100\nY=50\nNumVScreens=5\n" + TWO_LISTS, True,
             (100, 50, Layout(screens=5, lists=2).width, HEIGHT)),
            # Lone line feeds, as an editor on this system writes them.
            ("[Settings]\nX=300\nY=200\nNumVScreens=2\n" + TWO_LISTS, False,
             (300, 200, Layout(screens=2, lists=2).width, HEIGHT)),
            # A number of screens the bar cannot keep falls back to three.
            ("[Settings]\nX=0\nY=0\nNumVScreens=12\n", True, (0, 0, Layout().width, HEIGHT)),
            # Minimized: the viewer, the printer and the launch buttons are hidden.
            ("[Settings]\nMinimized=1\n" + TWO_LISTS, True,
             (DEFAULT_X, DEFAULT_Y, Layout.minimized(lists=2).width, HEIGHT)),
        )
        for ini, crlf, rect in cases:
            with self.subTest(ini=ini, crlf=crlf):
                self.program.write_ini(ini, crlf=crlf)
                bar = self.start_bar()
                try:
                    window = bar.window
                    self.assertEqual((window["x"], window["y"], window["w"], window["h"]), rect)
                finally:
                    self.stop_bar(bar)

    def test_bar_that_changed_nothing_writes_nothing(self):
        with self.subTest("no file"):
            before = sorted(os.listdir(self.program.path))
            bar = self.start_bar()
            bar.sync()
            self.stop_bar(bar)
            self.assertFalse(self.program.ini_exists())
            self.assertEqual(sorted(os.listdir(self.program.path)), before)

        with self.subTest("a file of its own"):
            # Not the bar's own way of writing: a rewrite would show in every byte of it.
            self.program.write_ini("[Settings]\nX=40\nY=30\nUnknownKey=1\n\n" + TWO_LISTS,
                                   crlf=False)
            with open(self.program.ini_path, "rb") as ini:
                content = ini.read()
            os.utime(self.program.ini_path, (1_000_000_000, 1_000_000_000))
            bar = self.start_bar()
            self.assertEqual((bar.window["x"], bar.window["y"]), (40, 30))
            bar.sync()
            self.stop_bar(bar)
            with open(self.program.ini_path, "rb") as ini:
                self.assertEqual(ini.read(), content)
            self.assertEqual(os.stat(self.program.ini_path).st_mtime, 1_000_000_000)

    def test_damaged_file_still_gives_a_working_bar(self):
        generator = random.Random(20240611)
        noise = bytes(generator.randrange(256) for _ in range(3000))
        cases = (
            ("random bytes", noise, None),
            ("a key before any section", b"X=300\r\n[Settings]\r\nY=40\r\n", ["X=300"]),
        )
        for name, data, boxes in cases:
            with self.subTest(name):
                with open(self.program.ini_path, "wb") as ini:
                    ini.write(data)
                bar = self.launch_bar()
                try:
                    shown = self.dismiss_invalid_entries(bar)
                    bar.wait_ready()
                    bar.sync()
                    self.assertTrue(bar.running())
                finally:
                    self.stop_bar(bar)
                if boxes is not None:
                    self.assertEqual(shown, boxes)
                    self.assertEqual((bar.window["x"], bar.window["y"]), (DEFAULT_X, 40))
                else:
                    self.assertTrue(shown)
                # What the user had is still there, as it was.
                with open(self.program.ini_path, "rb") as ini:
                    self.assertEqual(ini.read(), data)


if __name__ == "__main__":
    unittest.main()
