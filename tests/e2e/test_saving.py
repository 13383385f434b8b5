"""What the user saved is kept on a real desktop: a signal to end saves like Exit, and a
settings file that cannot be written as the bar would like is either written safely or left
alone, with the user told and the end of the bar failing."""

import os
import pwd
import re
import signal
import stat
import subprocess
import time
import unittest

from harness import TIMEOUT, DesktopTest, HarnessError, alarm_far_away

CLOCK = 94
SETTINGS = "[Settings]\nX=20\nY=1\n[Launch Item 0]\nTitle=Tools;\nClock=xclock;\n"
NOBODY = pwd.getpwnam("nobody")
AS_NOBODY = ("setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--")


def ini_value(text, key):
    found = re.search(r"^%s=(.*?)\r?$" % re.escape(key), text, re.M)
    return found.group(1) if found else None


def read(path):
    """The file's bytes, None when there is no file."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as file:
        return file.read()


def at(bar, x, y=9):
    return bar.window["x"] + x, bar.window["y"] + y


class Saving(DesktopTest):
    def set_alarm(self, bar, time):
        """Sets the alarm, a moment that always saves, at a time as alarm_far_away gives it."""
        self.desktop.click(*at(bar, CLOCK))
        prompt, _ = bar.wait_prompt()
        self.desktop.xdotool("type", time.strip())
        self.desktop.key("Return")
        self.desktop.wait_gone(prompt["id"])

    def dismiss_box(self, box):
        self.desktop.wait_focus(box["id"])
        self.desktop.key("Return")
        self.desktop.wait_gone(box["id"])

    def test_a_signal_to_end_saves_and_ends_well(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=number.name):
                bar = self.start_bar(ini=SETTINGS)
                moved = bar.drag_logo(steps=3, dx=10, dy=6)
                os.kill(bar.pid, number)
                self.assertEqual(bar.wait_exit(), 0, bar.output())
                saved = self.program.read_ini()
                self.assertEqual((ini_value(saved, "X"), ini_value(saved, "Y")),
                                 (str(moved["x"]), str(moved["y"])))
                self.assertIn("Clock=xclock;\r\n", saved)

    def test_a_signal_while_a_prompt_or_menu_is_open_cancels_it_and_saves(self):
        def open_prompt(bar):
            self.desktop.click(*at(bar, CLOCK))
            bar.wait_prompt()

        def open_menu(bar):
            self.desktop.click(*at(bar, 56))
            bar.wait_menu()

        for name, open_modal in (("prompt", open_prompt), ("menu", open_menu)):
            with self.subTest(name):
                bar = self.start_bar(ini=SETTINGS)
                moved = bar.drag_logo(steps=3, dx=10, dy=6)
                open_modal(bar)
                os.kill(bar.pid, signal.SIGTERM)
                self.assertEqual(bar.wait_exit(), 0, bar.output())
                self.assertEqual(ini_value(self.program.read_ini(), "X"), str(moved["x"]))


class PastedLineBreaks(DesktopTest):
    """Text pasted with line breaks into the bar's one-line fields stays one line."""

    def offer(self, text):
        """Puts the text on the clipboard; returns the window that owns it."""
        return int(self.desktop.xprobe("offer-clipboard", text))

    def wait_pasted(self, dialog, control_id, end):
        """Waits until the edit holds the pasted text: a paste comes from its owner some time
        after the keys, and Return pressed before would keep the text it replaces."""
        deadline = time.monotonic() + TIMEOUT
        while not dialog.control(control_id)["text"].endswith(end):
            if time.monotonic() > deadline:
                raise HarnessError("the edit never took the paste; it holds %r"
                                   % dialog.control(control_id)["text"])
            time.sleep(0.05)

    def test_a_pasted_text_never_becomes_lines_of_the_settings_file(self):
        bar = self.start_bar(ini=SETTINGS)
        dialog = bar.open_from_control_menu("Preferences...", "Pellago Preferences")
        self.offer("write.exe\n[Launch Item 9]\nTitle=Pwn;\nPwn=evil.exe")
        dialog.click(121)  # the viewer program
        self.desktop.key("End", "shift+Home", "ctrl+v")
        self.wait_pasted(dialog, 121, "evil.exe")
        self.desktop.key("Return")
        self.desktop.wait_gone(dialog.id)
        bar.sync()
        saved = self.program.read_ini()
        self.assertEqual(ini_value(saved, "Viewer"), "write.exe[Launch Item 9]Title=Pwn;Pwn=evil.exe")
        self.assertEqual([line for line in saved.split("\r\n") if line.startswith("[")],
                         ["[Settings]", "[Launch Item 0]"])

        alarm = alarm_far_away()
        owner = self.offer(alarm.strip() + "\r\n")
        self.desktop.click(*at(bar, CLOCK))
        prompt, _ = bar.wait_prompt()
        self.desktop.key("ctrl+v")
        # The text is sent before Return is pressed, and the prompt takes it first.
        self.desktop.wait_property(owner, "_PROBE_PASTES")
        self.desktop.key("Return")
        self.desktop.wait_gone(prompt["id"])
        bar.sync()
        self.assertEqual(ini_value(self.program.read_ini(), "AlarmTime"), alarm)


class UnwritableSettings(DesktopTest):
    """The bar runs as an unprivileged user, whom the file modes bind (root ignores them)."""

    def setUp(self):
        super().setUp()
        # The test's folders are the root user's: the bar's user may pass through and write the
        # program directory and the home.
        for path in (self.workdir, self.desktop.home):
            os.chmod(path, 0o777 if path == self.desktop.home else 0o755)
        self.own(self.program.path)

    def own(self, path):
        for root, dirs, files in os.walk(path):
            for name in [root] + [os.path.join(root, entry) for entry in dirs + files]:
                os.lchown(name, NOBODY.pw_uid, NOBODY.pw_gid)

    def start_as_nobody(self):
        bar = self.launch_bar(AS_NOBODY)
        bar.wait_ready()
        return bar

    def save_and_end(self, said):
        """Sets the alarm, which saves, checks the box the save shows (said, or none), and ends
        the bar; returns its exit status and output and the alarm time."""
        bar = self.start_as_nobody()
        alarm = alarm_far_away()
        Saving.set_alarm(self, bar, alarm)
        if said:
            box, text = bar.wait_box()
            self.assertEqual(text, said)
            Saving.dismiss_box(self, box)
        bar.sync()
        self.assertFalse([w for w in self.desktop.windows()
                          if w.get("pid") == bar.pid and "_NET_WM_WINDOW_TYPE_DIALOG" in w["types"]])
        self.desktop.close_window(bar.id)
        return bar.wait_exit(), bar.output(), alarm

    def leftovers(self, folder):
        return [name for name in os.listdir(folder) if name.startswith(".pellago.ini.")]

    def test_each_kind_of_unwritable_file(self):
        elsewhere = os.path.join(self.workdir, "elsewhere")
        locked = os.path.join(self.workdir, "locked")

        def read_only_file():
            self.program.write_ini(SETTINGS)
            os.chmod(self.program.ini_path, 0o444)
            return self.program.ini_path

        def writable_file_in_read_only_directory():
            self.program.write_ini(SETTINGS)
            os.chown(self.program.ini_path, NOBODY.pw_uid, NOBODY.pw_gid)
            os.chmod(self.program.ini_path, 0o640)
            os.chmod(self.program.path, 0o555)
            return self.program.ini_path

        def dangling_link():
            os.mkdir(elsewhere)
            self.own(elsewhere)
            os.symlink("../elsewhere/kept.ini", self.program.ini_path)
            return os.path.join(elsewhere, "kept.ini")

        def link_into_read_only_directory():
            os.mkdir(locked, 0o555)
            os.symlink(os.path.join(locked, "kept.ini"), self.program.ini_path)
            return os.path.join(locked, "kept.ini")

        # What is made, what the save says, whether the file then holds the alarm, its mode.
        cases = (
            (read_only_file, "Settings could not be saved: Permission denied", False, 0o444),
            (writable_file_in_read_only_directory, None, True, 0o640),
            (dangling_link, None, True, None),
            (link_into_read_only_directory, "Settings could not be saved: Permission denied",
             False, None),
        )
        for make, said, saved, mode in cases:
            with self.subTest(make.__name__):
                target = make()
                before = read(target)
                status, output, alarm = self.save_and_end(said)
                if saved:
                    self.assertEqual(status, 0, output)
                    self.assertEqual(ini_value(read(target).decode(), "AlarmTime"), alarm)
                    self.assertTrue(os.path.islink(self.program.ini_path)
                                    or os.path.isfile(self.program.ini_path))
                else:
                    self.assertEqual(status, 1)
                    self.assertIn("pellago: settings could not be saved: Permission denied",
                                  output)
                    self.assertEqual(read(target), before)
                if mode is not None:
                    self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), mode)
                self.assertEqual(self.leftovers(os.path.dirname(target)), [])
                # Put the program directory back for the next case.
                os.chmod(self.program.path, 0o755)
                if os.path.islink(self.program.ini_path) or os.path.exists(self.program.ini_path):
                    os.unlink(self.program.ini_path)

    def test_a_full_disk_keeps_the_old_file_and_the_changes(self):
        disk = os.path.join(self.workdir, "disk")
        os.mkdir(disk)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=8k,mode=0777", "tmpfs",
                                  disk], capture_output=True)
        if mounted.returncode != 0:
            self.skipTest("no tmpfs can be mounted here: " + mounted.stderr.decode())
        self.addCleanup(subprocess.run, ["umount", "-l", disk])
        kept = os.path.join(disk, "kept.ini")
        with open(kept, "wb") as ini:
            ini.write(SETTINGS.replace("\n", "\r\n").encode())
        os.chown(kept, NOBODY.pw_uid, NOBODY.pw_gid)
        with open(os.path.join(disk, "filler"), "wb") as filler:
            try:
                filler.write(b"x" * 65536)
            except OSError:
                pass
        os.symlink(kept, self.program.ini_path)
        old = read(kept)
        status, output, _ = self.save_and_end(
            "Settings could not be saved: No space left on device")
        self.assertEqual(status, 1, output)
        self.assertIn("No space left on device", output)
        self.assertEqual(read(kept), old)
        self.assertEqual(self.leftovers(disk), [])


if __name__ == "__main__":
    unittest.main()
