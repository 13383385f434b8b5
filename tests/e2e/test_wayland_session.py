"""The bar as a program of a Wayland session: which desktop it runs on, one copy per display,
the programs it starts opening in front, and its end when the compositor goes."""

import os
import signal
import subprocess
import unittest

import bar_geometry
from bar_geometry import Layout
from harness import Desktop, HarnessError
from test_launching import wait_file
from wayland_harness import WaylandTest, _poll, ini_value

BAR = Layout(lists=1)


class WaylandSession(WaylandTest):
    def test_second_copy_on_the_display_says_so_and_ends_leaving_the_first(self):
        first = self.start_bar()
        second = self.launch_bar()
        # The second copy says so in a box of its own, and ends once it is answered.
        box = _poll(lambda: os.path.exists(second.socket_path) and (second.sync() or True)
                    and second.reply["windows"], "the second copy showed no box")[0]
        self.assertIn("Can't Launch more than one copy", box["text"])
        self.sway.key("Return")
        self.assertEqual(second.wait_exit(), 0)
        first.sync()
        self.assertTrue(first.running())

    def test_a_started_program_gets_an_activation_token(self):
        # A program that writes down the tokens it was given.
        out = os.path.join(self.sway.home, "tokens")
        script = os.path.join(self.sway.home, "tokens.sh")
        with open(script, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n%%s\\n" "$XDG_ACTIVATION_TOKEN" "$DESKTOP_STARTUP_ID" '
                    '> %s.part && mv %s.part %s\n' % (out, out, out))
        os.chmod(script, 0o755)
        self.sway.give(self.sway.home)
        bar = self.start_bar(ini="[Settings]\nX=100\nY=50\n[Launch Item 0]\nTitle=Tokens;\n"
                                 "Tokens=c:%s;\n" % script.replace("/", "\\"))
        self.sway.click(*bar.at(BAR.launch_middle(0)))
        activation, startup = wait_file(out).splitlines()
        self.assertTrue(activation, "no XDG_ACTIVATION_TOKEN")
        self.assertEqual(startup, activation)

    def test_losing_the_compositor_ends_the_bar_with_its_place_saved(self):
        bar = self.start_bar(ini="[Settings]\nX=20\nY=1\n")
        moved = bar.drag(bar_geometry.LOGO_MIDDLE, bar_geometry.MIDDLE_Y, [(10, 10)] * 3)
        os.kill(self.sway.sway.pid, signal.SIGKILL)
        self.assertEqual(bar.wait_exit(), 1)
        self.assertIn("pellago: lost the connection to the Wayland display\n", bar.output())
        saved = self.program.read_ini()
        self.assertEqual([int(ini_value(saved, "X")), int(ini_value(saved, "Y"))],
                         moved["shown"][:2])


class SameAsOnX11(WaylandTest):
    def test_the_bar_looks_as_it_does_on_x11(self):
        """A bar with a labelled launch list as the X11 desktop draws it: every pixel but the
        clock's, the label's glyphs too (both draw FreeType's glyphs of the same file with
        fontconfig's settings), and the clock's ink in the same box (its time moved on)."""
        ini = "[Settings]\nX=20\nY=1\n[Launch Item 0]\nTitle=Tools;\nClock=xclock;\n"
        bar = self.start_bar(ini=ini)
        shown = bar.state["shown"]
        wayland = self.sway.screenshot(os.path.join(self.workdir, "wayland.png"))
        bar.stop()

        x11 = Desktop(self.workdir)
        self.addCleanup(x11.stop)
        x11.start()
        on_x11 = self.launch_bar(env=self.sway.env(WAYLAND_DISPLAY="", DISPLAY=x11.display))
        window = x11.wait_window(pid=on_x11.pid, type="DOCK")
        x11.wait_property(window["id"], "_PELLAGO_READY")
        x11.sync(window["id"])
        reference = x11.screenshot(os.path.join(self.workdir, "x11.png"))
        self.assertEqual((window["x"], window["y"], window["w"], window["h"]), tuple(shown))

        def pixels(image, columns):
            return {(x, y): image.pixel(shown[0] + x, shown[1] + y)
                    for y in range(3, shown[3] - 3) for x in columns}

        def ink(image, columns):  # the box of the text's dark pixels
            dark = [at for at, rgb in pixels(image, columns).items() if max(rgb) < 96]
            return (min(x for x, _ in dark), min(y for _, y in dark),
                    max(x for x, _ in dark), max(y for _, y in dark))

        clock = range(BAR.clock_start + 3, BAR.clock_start + bar_geometry.CLOCK_WIDTH - 3)
        label = range(BAR.launch_button(0) + 18, BAR.launch_button(0) + bar_geometry.LAUNCH_WIDTH - 3)
        texts = set(clock)
        differing = [(x, y) for y in range(shown[3]) for x in range(shown[2])
                     if x not in texts and wayland.pixel(shown[0] + x, shown[1] + y)
                     != reference.pixel(shown[0] + x, shown[1] + y)]
        self.assertEqual(differing[:10], [], "%d pixels differ" % len(differing))
        for name, columns in (("clock", clock), ("label", label)):
            got, wanted = ink(wayland, columns), ink(reference, columns)
            self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(got, wanted)),
                            "the %s's text stands at %s, on X11 at %s" % (name, got, wanted))


class DesktopChoice(WaylandTest):
    """Where the bar runs, and the one line it writes when the session lacks something."""

    def run_bar(self, **env):
        done = subprocess.run(self.sway.wrapper() + [self.program.executable],
                              env=self.sway.env(**env), capture_output=True, timeout=20)
        return done.returncode, done.stderr.decode()

    def test_a_forced_desktop_that_cannot_run_says_why(self):
        cases = [
            ({"PELLAGO_BACKEND": "wayland", "WAYLAND_DISPLAY": "nothing-here"},
             "pellago: cannot connect to the Wayland display\n"),
            ({"PELLAGO_BACKEND": "x11"},
             "pellago: cannot open the X display: DISPLAY is not set\n"),
        ]
        for env, said in cases:
            with self.subTest(env=env):
                self.assertEqual(self.run_bar(**env), (1, said))

    def test_without_the_wayland_program_beside_it_a_forced_wayland_desktop_says_so(self):
        beside = os.path.join(self.program.path, "pellago-wayland")
        os.remove(beside)
        self.assertEqual(self.run_bar(PELLAGO_BACKEND="wayland"),
                         (1, "pellago: the Wayland desktop's program %s could not be started"
                             " (No such file or directory)\n" % beside))

    def test_a_session_without_the_native_bar_runs_it_on_x11(self):
        """Either program ends up on X11, through the X11 program beside it, with one line
        naming what is missing, and the setting's note once."""
        x11 = Desktop(self.workdir)
        self.addCleanup(x11.stop)
        x11.start()
        missing = "pellago: cannot connect to the Wayland display; running on X11\n"
        cases = [
            ("pellago", {"WAYLAND_DISPLAY": "nothing-here"}, missing),
            ("pellago-wayland", {"WAYLAND_DISPLAY": "nothing-here"}, missing),
            ("pellago-wayland", {"WAYLAND_DISPLAY": ""}, ""),
            ("pellago", {"WAYLAND_DISPLAY": "nothing-here", "PELLAGO_BACKEND": "both"},
             "pellago: PELLAGO_BACKEND=both is neither x11 nor wayland; the session decides\n"
             + missing),
        ]
        started = self.program.executable
        self.addCleanup(setattr, self.program, "executable", started)
        for name, env, said in cases:
            with self.subTest(program=name, env=env):
                self.program.executable = os.path.join(self.program.path, name)
                bar = self.launch_bar(env=self.sway.env(DISPLAY=x11.display, **env))
                try:
                    x11.wait_window(pid=bar.pid, type="DOCK")
                except HarnessError as error:
                    raise HarnessError("%s\n%s" % (error, bar.output())) from None
                self.assertEqual(bar.output(), said)
                bar.stop()

    def test_without_the_x11_program_beside_them_the_programs_say_so(self):
        beside = os.path.join(self.program.path, "pellago-x11")
        os.rename(beside, beside + ".away")
        not_started = ("pellago: the X11 desktop's program %s could not be started"
                       " (No such file or directory)\n" % beside)
        cases = [
            ("pellago-wayland", {"WAYLAND_DISPLAY": "nothing-here"},
             "pellago: cannot connect to the Wayland display; running on X11\n" + not_started),
            ("pellago", {"WAYLAND_DISPLAY": ""}, not_started),
        ]
        started = self.program.executable
        self.addCleanup(setattr, self.program, "executable", started)
        for name, env, said in cases:
            with self.subTest(program=name, env=env):
                self.program.executable = os.path.join(self.program.path, name)
                self.assertEqual(self.run_bar(**env), (1, said))

if __name__ == "__main__":
    unittest.main()
