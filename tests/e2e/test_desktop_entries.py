"""Desktop entries dragged from an application menu or a file manager onto the bar: the program an
entry starts becomes a launch list's program, started by the list's button; an entry with
Terminal=true runs in the desktop's terminal."""

import os
import time
import unittest

from harness import TIMEOUT, DesktopTest, HarnessError

# With 3 screens the launch buttons start at 226, each 48 wide.
FIRST_LIST_X = 226 + 10
SECOND_LIST_X = 226 + 48 + 10


class DesktopEntries(DesktopTest):
    window_manager = True

    def drop_as_new_list(self, bar, path, name):
        answer = self.desktop.drag(bar.id, 5, 9, "file://" + path)
        self.assertTrue(answer["finished"])
        prompt, _ = bar.wait_prompt()
        self.desktop.type(name)
        self.desktop.key("Return")
        bar.sync()

    def test_dropped_entries_start_their_programs(self):
        entry = os.path.join(self.desktop.home, "clock.desktop")
        with open(entry, "w") as file:
            file.write("[Desktop Entry]\nType=Application\nName=Clock in a terminal\n"
                       "Exec=xclock %%U\nTerminal=true\nPath=%s\n" % self.desktop.home)
        bar = self.start_bar()
        self.drop_as_new_list(bar, "/usr/share/applications/debian-xterm.desktop", "Shell")
        self.drop_as_new_list(bar, entry, "Clock")
        ini = self.program.read_ini()
        self.assertIn("[Launch Item 0]\r\nTitle=Shell;\r\nXTerm=xterm;\r\n", ini)
        home = "c:" + self.desktop.home.replace("/", "\\")
        terminal = "x-terminal-emulator" if os.path.exists("/usr/bin/x-terminal-emulator") \
            else "xterm"
        self.assertIn("[Launch Item 1]\r\nTitle=Clock;\r\nClock in a terminal=%s -e xclock;%s\r\n"
                      % (terminal, home), ini)

        bar.refresh()
        self.desktop.click(bar.window["x"] + FIRST_LIST_X, bar.window["y"] + 9)
        self.desktop.wait_window(class_="XTerm", name="xterm")
        self.desktop.click(bar.window["x"] + SECOND_LIST_X, bar.window["y"] + 9)
        self.desktop.wait_window(class_="XClock")
        # The clock runs in a terminal of its own, beside the first one.
        deadline = time.monotonic() + TIMEOUT
        while len([w for w in self.desktop.windows()
                   if w["instance"] == "xterm" and w["viewable"]]) < 2:
            if time.monotonic() > deadline:
                raise HarnessError("the clock's terminal never appeared")
            time.sleep(0.05)

    def test_an_entry_that_cannot_be_kept_is_refused_with_a_message(self):
        cases = (
            ("long", "Exec=xclock %s\n" % " ".join(["-bg", "white"] * 14),
             "has a command longer than 127 characters"),
            ("deleted", "Exec=xclock\nHidden=true\n",
             "is a desktop entry marked as deleted (Hidden=true)"),
            ("absent", "TryExec=no-such-clock\nExec=xclock\n",
             "starts a program that is not installed (its TryExec)"),
        )
        bar = self.start_bar()
        for name, keys, reason in cases:
            with self.subTest(name=name):
                entry = os.path.join(self.desktop.home, name + ".desktop")
                with open(entry, "w") as file:
                    file.write("[Desktop Entry]\nType=Application\nName=Clock\n" + keys)
                self.desktop.drag(bar.id, 5, 9, "file://" + entry)
                box, text = bar.wait_box()
                self.assertEqual(text, "Can't add %s.desktop - it %s" % (name, reason))
                self.desktop.activate(box["id"])
                self.desktop.wait_focus(box["id"])
                self.desktop.key("Return")
                self.desktop.wait_gone(box["id"])
                bar.sync()
        self.assertFalse(self.program.ini_exists())


if __name__ == "__main__":
    unittest.main()
