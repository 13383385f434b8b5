"""Files dropped on the printer go to the print command (lp, first on PATH: a stand-in here)
one at a time, in order, while the bar goes on answering; a job the command refuses is told
once it has ended, with the command's own message. Without any print command a box says that
no print system is installed."""

import os
import stat
import time
import unittest

from bar_geometry import MIDDLE_Y, Layout
from harness import TIMEOUT, DesktopTest, HarnessError

PRINTER_MIDDLE = Layout().printer_start + 12

# Writes each file it is given on a line of the log; the job for a file named "stuck..." waits
# until the test lets it go and is then refused.
STAND_IN = """#!/bin/sh
echo "$1" >> "%(log)s"
case "$1" in
  */stuck*)
    while [ ! -e "%(release)s" ]; do sleep 0.02; done
    echo "lp: the printer is out of paper" >&2
    exit 1;;
esac
echo "request id is desk-1 (1 file(s))"
"""


class Printing(DesktopTest):
    def setUp(self):
        super().setUp()
        self.bin = os.path.join(self.workdir, "bin")
        os.makedirs(self.bin)
        self.log = os.path.join(self.workdir, "printed")
        self.release = os.path.join(self.workdir, "release")
        self.files = os.path.join(self.desktop.home, "Files")
        os.makedirs(self.files)

    def file(self, name):
        path = os.path.join(self.files, name)
        with open(path, "w") as document:
            document.write("text\n")
        return path

    def printed(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as log:
            return log.read().splitlines()

    def wait_printed(self, count):
        deadline = time.monotonic() + TIMEOUT
        while len(self.printed()) < count:
            if time.monotonic() > deadline:
                raise HarnessError("the print command got %s" % self.printed())
            time.sleep(0.02)
        return self.printed()

    def start_printing_bar(self, with_lp=True):
        if with_lp:
            lp = os.path.join(self.bin, "lp")
            with open(lp, "w") as script:
                script.write(STAND_IN % {"log": self.log, "release": self.release})
            os.chmod(lp, os.stat(lp).st_mode | stat.S_IEXEC)
        return self.start_bar(env=self.desktop.env(PATH=self.bin + ":/usr/bin:/bin"
                                                   if with_lp else self.bin))

    def test_the_bar_answers_while_a_job_runs_and_a_refusal_is_told_when_it_ends(self):
        stuck, letter = self.file("stuck.txt"), self.file("letter.txt")
        bar = self.start_printing_bar()
        answer = self.desktop.drag(bar.id, PRINTER_MIDDLE, MIDDLE_Y,
                                   "file://" + stuck, "file://" + letter)
        self.assertTrue(answer["finished"])
        self.assertEqual(self.wait_printed(1), [stuck])
        bar.sync()  # the bar answers while the print command works
        self.assertEqual(self.printed(), [stuck], "the next job waits for the one before")

        open(self.release, "w").close()
        box, text = bar.wait_box()
        self.assertEqual(self.printed(), [stuck, letter], "the jobs ran in order")
        self.assertEqual(text, "Can't print file - the print system refused it:\n\n%s\n\n"
                               "lp: the printer is out of paper" % stuck)
        self.desktop.wait_focus(box["id"])
        self.desktop.key("Return")
        self.desktop.wait_gone(box["id"])
        bar.sync()

    def test_without_a_print_command_a_box_says_no_print_system_is_installed(self):
        letter = self.file("letter.txt")
        bar = self.start_printing_bar(with_lp=False)
        self.desktop.drag(bar.id, PRINTER_MIDDLE, MIDDLE_Y, "file://" + letter)
        _, text = bar.wait_box()
        self.assertEqual(text, "No print system is installed - can't print file")


if __name__ == "__main__":
    unittest.main()
