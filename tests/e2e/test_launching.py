"""Starting programs from a real bar: a single-program list's button, a program chosen from a
list's menu, and a typed command line, each in its working directory."""

import os
import signal
import time
import unittest

from bar_geometry import GO, HEIGHT, Layout
from harness import TIMEOUT, DesktopTest, HarnessError

BAR = Layout(lists=2)  # three screens, up to two launch lists; the bars stand at (100, 50)


def dos(host_path):
    """The form the bar's settings and prompts use: drive C: is the root."""
    return "c:" + host_path.replace("/", "\\")


def wait_file(path, timeout=TIMEOUT):
    """Waits for a file a started program writes (it renames it into place when done) and
    returns what it holds."""
    deadline = time.monotonic() + timeout
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            raise HarnessError("%s was never written" % path)
        time.sleep(0.02)
    with open(path) as file:
        return file.read()


class Launching(DesktopTest):
    def setUp(self):
        super().setUp()
        self.place = os.path.join(self.workdir, "place")
        for folder in ("clock", "one", "two"):
            os.makedirs(os.path.join(self.place, folder))
        # A program that writes down where it was started: its working directory and its
        # arguments, the first of which names the file.
        self.where = os.path.join(self.place, "where")
        with open(self.where, "w") as script:
            script.write('#!/bin/sh\n{ pwd; printf "%s\\n" "$@"; } > "$1.part" && '
                         'mv "$1.part" "$1"\n')
        os.chmod(self.where, 0o755)

    def out(self, name):
        return os.path.join(self.place, name)

    def where_item(self, title, out, folder):
        return "%s=%s %s;%s\n" % (title, dos(self.where), dos(self.out(out)),
                                  dos(os.path.join(self.place, folder)))

    def clocks(self):
        """The ids of the xclock processes on this test's display."""
        found = []
        for entry in os.listdir("/proc"):
            try:
                with open("/proc/%s/comm" % entry) as comm:
                    if comm.read().strip() != "xclock":
                        continue
                with open("/proc/%s/environ" % entry, "rb") as environ:
                    env = environ.read().split(b"\0")
            except (OSError, ValueError):
                continue
            if ("DISPLAY=%s" % self.desktop.display).encode() in env:
                found.append(int(entry))
        return found

    def end_clocks(self):
        for pid in self.clocks():
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass

    def test_single_program_list_starts_its_program_on_a_click(self):
        self.addCleanup(self.end_clocks)
        for path in ("xclock", "/usr/bin/xclock", "c:\\usr\\bin\\xclock"):
            with self.subTest(path=path):
                bar = self.start_bar(ini="[Settings]\nX=100\nY=50\n"
                                         "[Launch Item 0]\nTitle=Clock;\nClock=%s;%s\n"
                                         % (path, dos(self.out("clock"))))
                before = set(self.clocks())  # an ended one may not be gone yet
                self.desktop.click(*bar.at(BAR.launch_middle(0)))
                clock = self.desktop.wait_window(class_="XClock")
                started = set(self.clocks()) - before
                self.assertEqual(len(started), 1)
                self.assertEqual(os.readlink("/proc/%d/cwd" % started.pop()), self.out("clock"))
                # The bar is where it was, with the new program beside it.
                bar.sync()
                self.assertTrue(bar.running())
                self.desktop.close_window(clock["id"])
                self.desktop.wait_gone(clock["id"])
                self.end_clocks()
                self.desktop.close_window(bar.id)
                self.assertEqual(bar.wait_exit(), 0)

    def test_program_that_cannot_start_is_reported(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=50\n"
                                 "[Launch Item 0]\nTitle=Nothing;\nMissing=%s;\n"
                                 % dos(self.out("missing")))
        self.desktop.click(*bar.at(BAR.launch_middle(0)))
        box, text = bar.wait_box()
        self.assertEqual((box["name"], text),
                         ("Pellago", "Error Launching Program\nMay be spaces in executable\n\n"
                          + dos(self.out("missing")) + ": not found"))
        self.desktop.wait_focus(box["id"])
        self.desktop.key("Return")
        self.desktop.wait_gone(box["id"])
        bar.sync()
        self.assertTrue(bar.running())

    def test_program_chosen_from_a_list_menu_starts_in_its_directory(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=50\n"
                                 "[Launch Item 0]\nTitle=Clock;\nClock=xclock;\n"
                                 "[Launch Item 1]\nTitle=Probes;\n"
                                 + self.where_item("First", "first.txt", "one")
                                 + self.where_item("Second", "second.txt", "two"))
        self.desktop.click(*bar.at(BAR.launch_middle(1)))
        menu, items = bar.wait_menu()
        self.assertEqual(items, ["First", "Second"])
        self.assertEqual((menu["x"], menu["y"]), (100 + BAR.launch_button(1), 50 + HEIGHT))
        self.desktop.key("Down", "Down", "Return")
        self.assertEqual(wait_file(self.out("second.txt")).splitlines(),
                         [self.out("two"), self.out("second.txt")])
        bar.sync()
        self.assertFalse(os.path.exists(self.out("first.txt")))
        self.assertEqual(self.clocks(), [])

    def test_launch_named_item_runs_the_typed_command_line(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=50\n")
        command = "%s %s" % (dos(self.where), dos(self.out("named.txt")))
        for typed in (command, None):  # the prompt keeps the last command line
            with self.subTest(typed=typed):
                self.desktop.click(*bar.at(Layout.pad_middle(GO)))
                menu, items = bar.wait_menu()
                self.assertEqual((menu["x"], menu["y"]), (100 + Layout.pad_button(GO), 50 + HEIGHT))
                self.assertEqual(items[:4], ["Launch Named Item...", "----", "Task List...",
                                             "----"])
                self.desktop.key("Down", "Return")
                prompt, text = bar.wait_prompt()
                self.assertEqual(text, "Enter Command Line to Run")
                self.assertEqual(prompt["name"], "Pellago")
                if typed:
                    self.desktop.type(typed)
                self.desktop.key("Return")
                # Without a working directory of its own a command runs in its program's.
                self.assertEqual(wait_file(self.out("named.txt")).splitlines(),
                                 [self.place, self.out("named.txt")])
                os.remove(self.out("named.txt"))
                bar.sync()
        self.assertTrue(bar.running())


    def test_launch_named_item_takes_a_home_path_and_names_what_cannot_start(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=50\n")
        tool = os.path.join(self.desktop.home, "bin", "tool")
        os.makedirs(os.path.dirname(tool))
        os.symlink(self.where, tool)
        cases = (
            ("~/bin/tool %s" % dos(self.out("home.txt")), None),
            ("nosuchprog", "nosuchprog: not found"),
            ("~/bin", dos(os.path.dirname(tool)) + ": not executable"),
        )
        for typed, reason in cases:
            with self.subTest(typed=typed):
                self.desktop.click(*bar.at(Layout.pad_middle(GO)))
                bar.wait_menu()
                self.desktop.key("Down", "Return")
                prompt, _ = bar.wait_prompt()
                self.desktop.key("ctrl+a")
                self.desktop.type(typed)
                self.desktop.key("Return")
                # Gone before the box is looked for: it is a dialog of the bar too.
                self.desktop.wait_gone(prompt["id"])
                if reason is None:
                    self.assertEqual(wait_file(self.out("home.txt")).splitlines(),
                                     [os.path.dirname(tool), self.out("home.txt")])
                else:
                    box, text = bar.wait_box()
                    self.assertEqual(text, "Error Launching Program\nMay be spaces in "
                                           "executable\n\n" + reason)
                    self.desktop.key("Return")
                    self.desktop.wait_gone(box["id"])
                bar.sync()
        self.assertTrue(bar.running())

if __name__ == "__main__":
    unittest.main()
