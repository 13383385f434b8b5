"""The bar under faults on a real desktop: a damaged settings file, a settings file that cannot
be written, the X server going away, other programs' windows vanishing under the bar."""

import os
import re
import unittest

from bar_geometry import GO, Layout
from harness import DesktopTest, alarm_far_away

# The bar at full size with three screens; one launch list where a test has it.
BAR = Layout(lists=1)


def ini_value(text, key):
    found = re.search(r"^%s=(.*?)\r?$" % re.escape(key), text, re.M)
    return found.group(1) if found else None


class BarFaults(DesktopTest):
    def dismiss_box(self, box):
        self.desktop.wait_focus(box["id"])
        self.desktop.key("Return")

    def test_damaged_settings_file_leaves_a_usable_bar(self):
        # Bytes that are no text, a NUL, a line of 100,000 characters and a last line cut off.
        damaged = (b"\x89PNG\x1a\x00garbage\r\n"
                   b"[Settings]\r\nX=\xff\xfe40\r\nY=abc\r\nFont=\x00\x01\r\n"
                   b"[Launch Item 0]\r\nTitle=Tools;\r\n"
                   + b"\xc3" * 100000 + b"\r\n"
                   b"Clock=xclock;c:\\tmp\r\n"
                   b"Half=xcl")
        with open(self.program.ini_path, "wb") as ini:
            ini.write(damaged)
        bar = self.launch_bar()
        box, text = bar.wait_box()
        self.assertEqual(box["name"], "Pellago - Invalid Ini File Entry")
        self.assertEqual(text, "\u2030PNG",
                         "the line up to its NUL, read as code page 1252, its control "
                         "characters left out")
        self.dismiss_box(box)
        bar.wait_ready()
        self.assertEqual((bar.window["x"], bar.window["y"]), (0, 0))
        self.desktop.click(*bar.at(BAR.launch_middle(0)))
        menu, items = bar.wait_menu()
        self.assertEqual(items[1:], ["Clock", "Half"])
        self.desktop.key("Escape")
        bar.sync()
        self.assertTrue(bar.running())

    def test_settings_that_cannot_be_written_stay_pending_and_the_bar_runs_on(self):
        # A folder in the settings file's place: no save can put a file there.
        os.mkdir(self.program.ini_path)
        bar = self.start_bar()
        self.desktop.click(*bar.at(BAR.clock_middle))
        prompt, _ = bar.wait_box()
        self.desktop.wait_focus(prompt["id"])
        alarm = alarm_far_away()
        self.desktop.xdotool("type", alarm.strip())
        self.desktop.key("Return")
        box, text = bar.wait_box()
        self.assertEqual(text, "Settings could not be saved: Is a directory")
        self.dismiss_box(box)
        bar.sync()
        self.assertTrue(bar.running())
        self.assertTrue(os.path.isdir(self.program.ini_path))
        self.assertEqual(os.listdir(self.program.ini_path), [])
        # Nothing is written beside the program's own files.
        shipped = ["pellago", "pellago-x11", "pellago-tasklist", "pellago.wri", "windows"]
        if os.path.exists(os.path.join(self.program.path, "pellago-wayland")):
            shipped.append("pellago-wayland")
        self.assertEqual(sorted(os.listdir(self.program.path)), sorted(shipped + ["pellago.ini"]))

        # Once the file can be written, the end of the bar saves what is still pending.
        os.rmdir(self.program.ini_path)
        self.desktop.close_window(bar.id)
        self.assertEqual(bar.wait_exit(), 0)
        self.assertEqual(ini_value(self.program.read_ini(), "AlarmTime"), alarm)

    def test_losing_the_display_ends_the_bar_with_its_changes_saved(self):
        bar = self.start_bar(ini="[Settings]\nX=20\nY=1\n[Launch Item 0]\nTitle=Tools;\n"
                                 "Clock=xclock;\n")
        moved = bar.drag_logo(steps=4, dx=10, dy=8)
        self.assertNotEqual((moved["x"], moved["y"]), (20, 1))
        before = self.program.read_ini()
        self.assertEqual(ini_value(before, "X"), "20", "a drag alone saves nothing yet")

        self.desktop.kill_server()
        self.assertEqual(bar.wait_exit(), 1)
        self.assertEqual(bar.output(), "pellago: lost the connection to the X display\n")
        saved = self.program.read_ini()
        self.assertEqual((ini_value(saved, "X"), ini_value(saved, "Y")),
                         (str(moved["x"]), str(moved["y"])))
        self.assertIn("Clock=xclock;\r\n", saved)

    def test_losing_the_display_without_changes_leaves_the_file_as_it_was(self):
        settings = "[Settings]\nX=20\nY=1\n; kept as typed\n[Launch Item 0]\nTitle=Tools;\n"
        bar = self.start_bar(ini=settings)
        bar.sync()
        self.desktop.kill_server()
        self.assertEqual(bar.wait_exit(), 1)
        self.assertEqual(self.program.read_ini(), settings.replace("\n", "\r\n"))

    def lose_display_while(self, open_modal):
        bar = self.start_bar(ini="[Settings]\nX=20\n[Launch Item 0]\nTitle=Tools;\n")
        bar.drag_logo(steps=2, dx=10, dy=0)
        open_modal(bar)
        self.desktop.kill_server()
        self.assertEqual(bar.wait_exit(), 1)
        self.assertEqual(ini_value(self.program.read_ini(), "X"), "40")

    def test_losing_the_display_with_a_menu_open_still_ends_the_bar(self):
        def open_go_menu(bar):
            self.desktop.click(*bar.at(BAR.pad_middle(GO)))
            bar.wait_menu()
        self.lose_display_while(open_go_menu)

    def test_losing_the_display_with_a_prompt_open_still_ends_the_bar(self):
        def open_alarm_prompt(bar):
            self.desktop.click(*bar.at(BAR.clock_middle))
            bar.wait_box()
        self.lose_display_while(open_alarm_prompt)


class ClientWindowFaults(DesktopTest):
    """Other programs' windows that vanish while the bar holds them."""

    window_manager = True

    def viewable(self, window_id):
        return any(w["viewable"] for w in self.desktop.windows() if w["id"] == window_id)

    def start_with_clock(self):
        bar = self.start_bar(ini="[Settings]\nX=20\nY=1\n")
        clock = self.desktop.spawn(["xclock", "-geometry", "100x100+300+300"])
        window = self.desktop.wait_window(class_="XClock")
        bar.sync()
        self.desktop.click(*bar.at(BAR.pad_middle(GO)))
        _, items = bar.wait_menu()
        self.desktop.key("Escape")
        bar.sync()
        self.assertIn("xclock", items, "the Go menu lists the clock before it vanishes")
        return bar, clock, window

    def test_window_destroyed_while_parked_on_another_screen(self):
        bar, clock, window = self.start_with_clock()
        self.desktop.click(*bar.at(BAR.screen_middle(2)))
        bar.sync()
        self.assertFalse(self.viewable(window["id"]), "the clock is parked on screen 1")
        clock.stop()
        self.desktop.click(*bar.at(BAR.screen_middle(1)))
        bar.sync()
        self.desktop.click(*bar.at(BAR.pad_middle(GO)))
        _, items = bar.wait_menu()
        self.assertNotIn("xclock", items)
        self.desktop.key("Escape")
        bar.sync()
        self.assertTrue(bar.running())

    def test_window_destroyed_between_the_go_menu_and_the_choice(self):
        bar, clock, window = self.start_with_clock()
        self.desktop.click(*bar.at(BAR.pad_middle(GO)))
        _, items = bar.wait_menu()
        clock.stop()
        # Down from no selection to the window; separators are skipped.
        for _ in range([item for item in items if item != "----"].index("xclock") + 1):
            self.desktop.key("Down")
        self.desktop.key("Return")
        bar.sync()
        self.assertTrue(bar.running())


if __name__ == "__main__":
    unittest.main()
