"""Leaving the bar and the session on a headless sway. Exit Windows, Restart Windows and Reboot
system ask every other program's window to close through the compositor and wait for them,
naming any still open, and then end through sway's own exit or reload over its IPC (systemctl
and loginctl are stand-ins on PATH that write down how they were called). Exit Pellago brings
the workspaces together as it does a window manager's desktops, and a bar killed outright
leaves every window where the user can reach it."""

import os
import signal
import stat
import unittest

from bar_geometry import GO, STOP, Layout
import i3_tree
from harness import BUILD
from test_wayland_windows import Windows
from wayland_harness import WaylandTest, _poll

BAR = Layout()
STUBBORN = os.environ.get("PELLAGO_WLSTUBBORN",
                          os.path.join(BUILD, "tests", "pellago_wlstubborn"))
WAITING = "Waiting for programs to close..."
SCREENS_OPEN = ("You have Virtual Screens open.\nAll screens will be consolidated.\n"
                "Press OK to exit anyway.")
SHOTS = os.environ.get("PELLAGO_SHOTS")  # a folder to keep the screenshots in, when given
# The ten seconds the programs have to close, and the time to tell of it.
AFTER_THE_WAIT = 30


class Leaving(Windows, WaylandTest):
    def setUp(self):
        super().setUp()
        self.bin = os.path.join(self.sway.home, "bin")
        os.makedirs(self.bin)
        self.calls = os.path.join(self.sway.home, "calls")
        for name in ("loginctl", "systemctl"):
            path = os.path.join(self.bin, name)
            with open(path, "w") as script:
                script.write('#!/bin/sh\necho "%s $*" >> "%s"\n' % (name, self.calls))
            os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)
        self.sway.give(self.sway.home)

    def bar_env(self, **extra):
        return self.sway.env(PATH=self.bin + ":" + os.environ["PATH"], XDG_SESSION_ID="c7",
                             **extra)

    def recorded(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls) as calls:
            return calls.read().splitlines()

    def shot(self, name):
        if SHOTS:
            self.sway.screenshot(os.path.join(SHOTS, "sway-end-%s.png" % name))

    def workspace_of(self, pid):
        return i3_tree.workspace_of(self.sway.swaymsg("get_tree"),
                                    lambda node: node.get("pid") == pid and node.get("app_id"))

    def switch_to(self, bar, screen):
        self.sway.click(*bar.at(BAR.screen_middle(screen)))
        _poll(lambda: [ws["num"] for ws in self.sway.swaymsg("get_workspaces")
                       if ws["focused"]] == [screen], "the button did not switch")

    def stop_menu(self, bar, entry):
        self.choose(self.open_menu(bar, STOP), entry)

    def box(self, bar, text=None, timeout=None):
        """The innermost box the bar shows (with that text, when given), once it is up."""
        def up():
            bar.sync()
            boxes = [w for w in bar.reply["windows"] if w and w["kind"] == "box"]
            return boxes and (text is None or boxes[-1]["text"] == text) and boxes[-1]
        return _poll(up, "no box %r: %s" % (text, bar.reply and bar.reply["windows"]),
                     *([timeout] if timeout else []))

    def stubborn(self, title="Stubborn"):
        process = self.sway.spawn([STUBBORN, title], name="stubborn")
        _poll(lambda: "ready" in process.output(), "the stubborn window never showed")
        return process


class SessionEnd(Leaving):
    xwayland = True

    def test_exit_windows_closes_native_and_x_windows_of_every_screen_then_sway_exits(self):
        bar = self.start_bar(env=self.bar_env())
        self.start_foot("alpha")
        self.switch_to(bar, 2)
        # sway starts Xwayland for its first X client and gives it DISPLAY.
        self.sway.run("swaymsg", "exec", "xclock")
        self.wait_windows(bar, lambda ws: len(ws) == 2, "the windows are not listed")
        self.stop_menu(bar, "Exit Windows")
        # sway exits only once both have closed: a window still open would stop it all.
        self.assertEqual(self.sway.sway.wait_exit(), 0, "sway did not exit")
        self.assertEqual(bar.wait_exit(), 1)
        self.assertIn("lost the connection to the Wayland display", bar.output())
        self.assertEqual(self.recorded(), [], "sway's own exit came first")


class StoppedEnd(Leaving):
    def test_a_window_that_stays_open_is_named_and_nothing_is_rebooted(self):
        bar = self.start_bar(env=self.bar_env())
        alpha = self.start_foot("alpha")
        stubborn = self.stubborn()
        self.wait_windows(bar, lambda ws: len(ws) == 2, "the windows are not listed")
        self.stop_menu(bar, "Reboot system")
        waiting = self.box(bar)
        self.assertEqual((waiting["text"], waiting["buttons"]), (WAITING, ["Cancel"]))
        self.shot("waiting")
        _poll(lambda: "close asked" in stubborn.output(), "the stubborn window was not asked")
        told = self.box(bar, timeout=AFTER_THE_WAIT,
                        text="Programs did not close in time. These programs are still open:"
                             "\n\nStubborn\n\nThese programs have closed:\n\nalpha\n\n"
                             "The session goes on.")
        self.assertEqual(told["buttons"], ["OK"])
        self.shot("still-open")
        self.assertNotIn(alpha["pid"], [view["pid"] for view in self.sway.views()])
        self.sway.key("Return")
        bar.sync()
        self.assertEqual(self.recorded(), [], "nothing was rebooted")
        self.assertTrue(self.sway.sway.running() and stubborn.running())

    def test_cancel_stops_it_and_names_the_window_still_open(self):
        bar = self.start_bar(env=self.bar_env())
        self.stubborn()
        self.wait_windows(bar, lambda ws: len(ws) == 1, "the window is not listed")
        self.stop_menu(bar, "Exit Windows")
        self.box(bar, WAITING)
        self.sway.key("Escape")
        self.box(bar, "Cancelled. These programs are still open:\n\nStubborn\n\n"
                      "Nothing was ended: the session goes on.")
        self.sway.key("Return")
        bar.sync()
        self.assertEqual(self.recorded(), [])
        self.assertTrue(self.sway.sway.running())

    def test_restart_reloads_sway_and_starts_the_bar_again(self):
        bar = self.start_bar(env=self.bar_env())
        alpha = self.start_foot("alpha")
        self.wait_windows(bar, lambda ws: len(ws) == 1, "the window is not listed")
        config = self.sway.swaymsg("get_config")["config"]
        with open(os.path.join(self.workdir, "sway.config"), "a") as f:
            f.write("# read again\n")
        self.stop_menu(bar, "Restart Windows")
        _poll(lambda: self.sway.swaymsg("get_config")["config"] == config + "# read again\n",
              "sway did not read its configuration again")
        _poll(lambda: alpha["pid"] not in [v["pid"] for v in self.sway.views()],
              "the window was not closed")
        # The same process, started again once sway agreed, shows a new bar; the old one's
        # socket may still take a sync that the new one never answers.
        _poll(lambda: bar.running() and answers(bar) and bar.state["visible"],
              "the bar did not come back\n" + bar.output())
        self.assertEqual(self.recorded(), [])
        self.shot("restarted")

    def test_without_sways_socket_the_login_manager_ends_it(self):
        env = self.bar_env()
        del env["SWAYSOCK"]
        bar = self.start_bar(env=env)
        alpha = self.start_foot("alpha")
        self.wait_windows(bar, lambda ws: len(ws) == 1, "the window is not listed")
        self.stop_menu(bar, "Exit Windows")
        _poll(lambda: self.recorded(), "the login manager was not asked")
        self.assertEqual(self.recorded(), ["loginctl --no-ask-password terminate-session c7"])
        self.assertNotIn(alpha["pid"], [view["pid"] for view in self.sway.views()])
        self.assertTrue(self.sway.sway.running())


class ExitPellago(Leaving):
    def test_exit_pellago_brings_every_workspace_to_the_first_after_its_warning(self):
        bar = self.start_bar()
        alpha = self.start_foot("alpha")
        self.switch_to(bar, 3)
        beta = self.start_foot("beta")
        self.stop_menu(bar, "Exit Pellago")
        self.assertEqual(self.box(bar, SCREENS_OPEN)["buttons"], ["OK", "Cancel"])
        self.sway.key("Escape")
        bar.sync()
        self.assertTrue(bar.running())
        self.assertEqual(self.workspace_of(beta["pid"]), 3, "Cancel changed the screens")

        self.stop_menu(bar, "Exit Pellago")
        self.box(bar, SCREENS_OPEN)
        self.sway.key("Return")
        self.assertEqual(bar.wait_exit(), 0, bar.output())
        self.assertEqual([self.workspace_of(view["pid"]) for view in (alpha, beta)], [1, 1])
        # sway drops the workspaces left empty: there is no count to give back.
        workspaces = self.sway.swaymsg("get_workspaces")
        self.assertEqual([(ws["num"], ws["focused"]) for ws in workspaces], [(1, True)])
        self.shot("exit-pellago")


class KilledBar(Leaving):
    def test_killed_under_sway_every_window_stays_on_its_workspace(self):
        bar = self.start_bar()
        alpha = self.start_foot("alpha")
        self.switch_to(bar, 2)
        beta = self.start_foot("beta")
        bar.popen.send_signal(signal.SIGKILL)
        bar.wait_exit()
        self.assertEqual([self.workspace_of(view["pid"]) for view in (alpha, beta)], [1, 2])
        self.sway.swaymsg("command", "workspace number 1")
        self.sway.wait_view("foot", pid=alpha["pid"], focused=True)

    def test_killed_while_its_own_screens_hide_windows_none_is_lost(self):
        # Without sway's socket the bar minimizes windows for its other screens; sway keeps no
        # minimized state, so each window stays on its workspace, shown.
        env = self.sway.env()
        del env["SWAYSOCK"]
        bar = self.start_bar(env=env)
        alpha = self.start_foot("alpha")
        self.wait_windows(bar, lambda ws: len(ws) == 1, "no window")
        self.sway.click(*bar.at(BAR.screen_middle(2)))
        self.wait_windows(bar, lambda ws: not ws[0]["visible"], "alpha stayed on screen 2")
        bar.popen.send_signal(signal.SIGKILL)
        bar.wait_exit()
        self.assertTrue(shown(self.sway.swaymsg("get_tree"), alpha["pid"]))
        self.shot("killed-own-screens")
        again = self.start_bar(env=env)
        windows = self.wait_windows(again, lambda ws: len(ws) == 1, "the window is not listed")
        self.assertTrue(windows[0]["visible"] and not windows[0]["iconic"], windows)
        self.assertIn("alpha", self.open_menu(again, GO)[4:])
        self.sway.key("Escape")


def answers(bar):
    try:
        return bar.sync(timeout=2)
    except Exception:  # the old copy's socket, gone with it
        return None


def shown(tree, pid):
    """Whether sway shows the window of that process (on the focused workspace)."""
    def walk(node):
        if node.get("pid") == pid and node.get("app_id"):
            return node.get("visible")
        return any(walk(child) for child in node.get("nodes", []) + node.get("floating_nodes", []))
    return walk(tree)


if __name__ == "__main__":
    unittest.main()
