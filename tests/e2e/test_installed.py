"""The bar installed as desktop programs are: cmake --install into a prefix of the test's own,
the installed program run with a home of its own under openbox, its settings in the user's
configuration folder and nothing written beside the program; and the session start entry,
off until the user turns it on."""

import gzip
import os
import shutil
import subprocess
import tempfile
import unittest

from bar_geometry import Layout
from harness import BUILD, TIMEOUT, Bar, DesktopTest

AUTOSTART = "/usr/lib/x86_64-linux-gnu/openbox-xdg-autostart"


def files_below(folder):
    found = []
    for root, dirs, files in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, name), folder) for name in dirs + files]
    return sorted(found)


class InstalledProgram:
    """The installed program, as the harness's Bar starts it."""

    def __init__(self, prefix):
        self.executable = os.path.join(prefix, "bin", "pellago")


class Installed(DesktopTest):
    window_manager = True

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.prefix = tempfile.mkdtemp(prefix="pellago-prefix-")
        done = subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix],
                              capture_output=True, timeout=120)
        if done.returncode != 0:
            shutil.rmtree(cls.prefix, ignore_errors=True)
            raise AssertionError("cmake --install failed:\n" + done.stderr.decode())
        cls.installed = files_below(cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)
        super().tearDownClass()

    def env(self, **changes):
        """The bar's environment: the desktop's, with each variable set, or removed for None."""
        env = self.desktop.env(PATH=os.path.join(self.prefix, "bin") + ":" + os.environ["PATH"])
        for name, value in changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def assert_manual_names_every_key(self, ini):
        """The installed manual page describes every key of the settings the bar wrote."""
        with gzip.open(os.path.join(self.prefix, "share/man/man1/pellago.1.gz"), "rt") as page:
            manual = page.read()
        settings = ini.split("[Settings]\r\n")[1].split("[")[0]
        keys = [line.split("=")[0] for line in settings.splitlines() if line]
        self.assertTrue(keys, settings)
        self.assertEqual([key for key in keys if key + "=" not in manual], [])

    def test_a_move_is_kept_in_the_users_configuration_folder(self):
        home = self.desktop.home
        cases = (
            ("XDG_CONFIG_HOME unset", {"XDG_CONFIG_HOME": None}, ".config"),
            ("XDG_CONFIG_HOME empty", {"XDG_CONFIG_HOME": ""}, ".config"),
            ("XDG_CONFIG_HOME set", {"XDG_CONFIG_HOME": os.path.join(home, "elsewhere")},
             "elsewhere"),
        )
        for name, changes, config in cases:
            with self.subTest(name):
                ini = os.path.join(home, config, "pellago", "pellago.ini")
                bar = Bar(self.desktop, InstalledProgram(self.prefix), self.env(**changes))
                bar.wait_ready()
                self.assertEqual((bar.window["x"], bar.window["y"]), (20, 1))
                bar.drag(bar.window["x"] + 8, bar.window["y"] + 9, [(10, 5)] * 4)
                self.desktop.close_window(bar.id)
                self.assertEqual(bar.wait_exit(), 0, bar.output())
                with open(ini, "rb") as saved:
                    written = saved.read().decode("latin-1")
                self.assertIn("[Settings]\r\nX=60\r\nY=21\r\n", written)
                self.assert_manual_names_every_key(written)
                self.assertEqual(os.stat(os.path.dirname(ini)).st_mode & 0o777, 0o700)
                self.assertEqual(files_below(self.prefix), self.installed,
                                 "nothing is written beside the installed program")

                # Started again, the bar stands where it was left.
                bar = Bar(self.desktop, InstalledProgram(self.prefix), self.env(**changes))
                bar.wait_ready()
                self.assertEqual((bar.window["x"], bar.window["y"]), (60, 21))
                self.desktop.close_window(bar.id)
                self.assertEqual(bar.wait_exit(), 0)
                shutil.rmtree(os.path.join(home, config))

    def test_a_first_start_offers_the_default_list_and_the_first_save_is_the_users(self):
        ini = os.path.join(self.desktop.home, ".config", "pellago", "pellago.ini")
        bar = Bar(self.desktop, InstalledProgram(self.prefix), self.env())
        bar.wait_ready()
        self.assertEqual(bar.window["w"], Layout(lists=1).width)
        self.desktop.click(*bar.at(Layout(lists=1).launch_middle(0)))
        menu, items = bar.wait_menu()
        self.assertEqual(items, ["File Manager", "Notepad"])
        self.desktop.key("Escape")
        self.desktop.wait_gone(menu["id"])
        bar.drag(bar.window["x"] + 8, bar.window["y"] + 9, [(10, 5)] * 4)
        self.desktop.close_window(bar.id)
        self.assertEqual(bar.wait_exit(), 0, bar.output())
        with open(ini, "rb") as saved:
            written = saved.read().decode("latin-1")
        self.assertIn("X=60\r\n", written)
        self.assertIn("[Launch Item 0]\r\nTitle=New;\r\nFile Manager=winfile.exe;", written)
        self.assertEqual(files_below(self.prefix), self.installed,
                         "the shipped settings are never written")
        shutil.rmtree(os.path.dirname(ini))

    def test_the_installed_task_list_is_found_by_its_launcher(self):
        # Not on PATH: the launcher finds the program in bin beside share/.
        launcher = os.path.join(self.prefix, "share", "pellago", "windows", "taskman.exe")
        self.desktop.spawn([launcher])
        window = self.desktop.wait_window(name="Task List")
        self.desktop.activate(window["id"])
        self.desktop.wait_focus(window["id"])
        self.desktop.key("Escape")
        self.desktop.wait_gone(window["id"])

    def test_the_session_starts_the_bar_once_the_user_turns_it_on(self):
        env = self.env(XDG_CONFIG_DIRS=os.path.join(self.prefix, "etc", "xdg"))

        def autostart(*args):
            return subprocess.run([AUTOSTART, *args, "OPENBOX"], env=env, capture_output=True,
                                  timeout=TIMEOUT, check=True).stdout.decode()

        listed = autostart("--list")
        self.assertIn("[ ] Pellago", listed)
        self.assertIn("Excluded by: Hidden", listed)

        # Turned on as the manual page says: a copy of the entry with Hidden=false.
        user_entries = os.path.join(self.desktop.home, ".config", "autostart")
        os.makedirs(user_entries)
        with open(os.path.join(self.prefix, "etc/xdg/autostart/pellago.desktop")) as entry:
            text = entry.read()
        with open(os.path.join(user_entries, "pellago.desktop"), "w") as entry:
            entry.write(text.replace("Hidden=true", "Hidden=false"))
        self.assertIn("[*] Pellago", autostart("--list"))
        # With the program gone (here: not on PATH), the user's copy starts nothing.
        gone = dict(env, PATH=os.environ["PATH"])
        listed = subprocess.run([AUTOSTART, "--list", "OPENBOX"], env=gone, capture_output=True,
                                timeout=TIMEOUT, check=True).stdout.decode()
        self.assertIn("Excluded by: TryExec (pellago)", listed)

        session = self.desktop.spawn([AUTOSTART, "OPENBOX"], env=env)
        self.assertEqual(session.wait_exit(), 0)
        window = self.desktop.wait_window(type="DOCK", class_="pellago")
        self.desktop.close_window(window["id"])
        self.desktop.wait_gone(window["id"])


if __name__ == "__main__":
    unittest.main()
