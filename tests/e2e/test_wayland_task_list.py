"""The Task List in a Wayland session on a headless sway: opened from the bar's Go menu, it
lists the windows the bar lists (native and X alike, following the compositor's list while it is
open); Switch To brings one forward on its workspace; End Task closes a window that closes and
offers to end the program of one that does not; Cascade and Tile place the floating windows and
say what they cannot do with the tiled ones, or on a compositor without IPC. The list answers
syncs on a socket of its own, as the bar does, with its dialog's controls and boxes."""

import os
import unittest

from bar_geometry import GO
from test_wayland_windows import Windows
import wayland_harness
from wayland_harness import TIMEOUT, WaylandTest

STUBBORN = os.environ.get("PELLAGO_WLSTUBBORN",
                          os.path.join(wayland_harness.BUILD, "tests", "pellago_wlstubborn"))
END_QUESTION = "\"stubborn\" has not closed.\n\nEnd the program? Work not saved in it is lost."
# The wait for a window that does not close, and a margin for a loaded machine.
CLOSE_WAIT = 10 + TIMEOUT


class TaskList(Windows):
    """What the Task List's tests share."""

    def setUp(self):
        super().setUp()
        self.list_socket = os.path.join(self.sway.runtime, "pellago-tasklist-sync")
        self.bar = self.start_bar(env=self.bar_env())
        self._syncs = 0

    def bar_env(self, **extra):
        """The bar's environment, which the list it starts inherits."""
        return self.sway.env(PELLAGO_TASKLIST_SYNC_SOCKET=self.list_socket, **extra)

    def list_reply(self, timeout=TIMEOUT):
        """The list's answer to a sync, or None when it does not listen (not open, or ended)."""
        self._syncs += 1
        try:
            return wayland_harness.ask_sync(self.list_socket, self._syncs, timeout)
        except (OSError, ValueError):
            return None

    def list_window(self, kind, timeout=TIMEOUT):
        """Waits until the list's innermost window is of that kind ("dialog", "box")."""
        def innermost():
            reply = self.list_reply()
            windows = reply and reply["windows"]
            return windows[-1] if windows and windows[-1]["kind"] == kind else None
        return wayland_harness._poll(innermost, "the list shows no %s" % kind, timeout)

    def rows(self):
        """The list's rows and the selected one."""
        dialog = self.list_window("dialog")
        control = next(c for c in dialog["mark"]["controls"] if "rows" in c)
        return control["rows"], control["selection"]

    def wait_rows(self, good, what):
        return wayland_harness._poll(lambda: (lambda got: got if good(got[0]) else None)(
            self.rows()), "%s: %s" % (what, self.list_reply()))

    def open_task_list(self):
        self.choose(self.open_menu(self.bar, GO), "Task List...")
        return self.list_window("dialog")

    def wait_list_ended(self):
        wayland_harness._poll(lambda: self.list_reply(timeout=1) is None and
                              not [v for v in self.sway.views() if v["app_id"] == "pellago"],
                              "the list stayed open")

    def stubborn(self, title="stubborn"):
        process = self.sway.spawn([STUBBORN, title], name="stubborn")
        view = self.sway.wait_view("pellago-stubborn")
        return process, view

    def choose_row(self, title):
        """Selects the row with the typed first letter of its title."""
        self.sway.type(title[0])
        self.wait_rows(lambda rows: True, "no rows")
        wayland_harness._poll(lambda: (lambda rows: rows[0][rows[1]] == title)(self.rows()),
                              "%r was not selected" % title)

    def alt(self, letter):
        self.sway.run("wtype", "-M", "alt", letter, "-m", "alt")

    def shot(self, name):
        path = os.path.join(os.environ.get("PELLAGO_SHOTS", self.workdir), name)
        self.sway.screenshot(path)


class TaskListOnSway(TaskList, WaylandTest):
    def test_lists_the_bars_windows_follows_new_ones_and_switches_to_another_workspace(self):
        alpha = self.start_foot("alpha")
        self.sway.swaymsg("command", "[pid=%d] move container to workspace number 2"
                          % alpha["pid"])
        self.start_foot("beta")
        listed = [w["title"] for w in self.wait_windows(
            self.bar, lambda ws: len(ws) == 2, "the bar does not list both")]
        self.open_task_list()
        # As the bar lists them: the most recently active first, selected.
        _, selected = self.wait_rows(lambda rows: rows == listed, "not the bar's windows")
        self.assertEqual(selected, 0)
        self.start_foot("gamma")
        self.wait_rows(lambda rows: sorted(rows) == ["alpha", "beta", "gamma"],
                       "a new window was not listed")
        self.shot("task-list-wayland.png")
        # The new window took the keyboard.
        self.sway.swaymsg("command", "[app_id=pellago] focus")
        self.choose_row("alpha")
        self.sway.key("Return")
        self.wait_list_ended()
        self.sway.wait_view("foot", pid=alpha["pid"], focused=True)
        focused = [w for w in self.sway.swaymsg("get_workspaces") if w["focused"]]
        self.assertEqual(focused[0]["num"], 2)

    def test_end_task_closes_a_window_that_closes(self):
        alpha = self.start_foot("alpha")
        self.open_task_list()
        self.choose_row("alpha")
        self.alt("e")
        self.wait_list_ended()
        wayland_harness._poll(lambda: not [v for v in self.sway.views()
                                           if v["pid"] == alpha["pid"]], "alpha stayed")

    def test_end_task_offers_to_end_a_program_whose_window_does_not_close(self):
        process, view = self.stubborn()
        for answer, ends in (("Return", False), ("alt+e", True)):
            self.open_task_list()
            self.choose_row("stubborn")
            self.alt("e")
            box = self.list_window("box", timeout=CLOSE_WAIT)
            self.assertEqual(box["text"], END_QUESTION)
            self.assertEqual(box["buttons"], ["&End Program", "Cancel"])
            if ends:
                self.alt("e")
            else:
                self.shot("task-list-wayland-end.png")
                self.sway.key("Return")  # Cancel, the default
            self.wait_list_ended()
            self.assertEqual(process.running(), not ends, process.output())
        self.assertIn("close asked", process.output())

    def test_cascade_places_the_floating_windows_and_says_sway_tiles_the_others(self):
        self.start_foot("tiled")
        self.stubborn("first")
        self.stubborn("second")
        self.wait_windows(self.bar, lambda ws: len(ws) == 3, "not three windows")
        self.open_task_list()
        self.alt("c")
        box = self.list_window("box")
        self.assertEqual(box["text"], "Only the floating windows were placed: the compositor "
                         "tiles the others itself.")
        self.shot("task-list-wayland-cascade.png")
        self.sway.key("Return")
        self.list_window("dialog")
        floating = sorted((v["rect"]["x"], v["rect"]["y"]) for v in self.sway.views()
                          if v["floating"] and v["app_id"] == "pellago-stubborn")
        area = [w for w in self.sway.swaymsg("get_workspaces") if w["focused"]][0]["rect"]
        self.assertEqual(floating[0], (area["x"], area["y"]), floating)
        self.assertGreater(floating[1], floating[0])
        self.sway.key("Escape")
        self.wait_list_ended()

    def test_tile_with_only_tiled_windows_says_what_it_cannot_do(self):
        self.start_foot("alpha")
        self.open_task_list()
        for key, text in (("t", "The compositor tiles these windows itself: only floating "
                           "windows can be placed."),
                          ("a", "The compositor keeps the minimized windows: there are no icons "
                           "to arrange.")):
            self.alt(key)
            self.assertEqual(self.list_window("box")["text"], text)
            self.sway.key("Return")
            self.list_window("dialog")


class TaskListWithoutSwaysSocket(TaskList, WaylandTest):
    """A compositor without IPC: the window list's own requests, nothing placed."""

    def bar_env(self, **extra):
        env = super().bar_env(**extra)
        del env["SWAYSOCK"]
        return env

    def test_switch_to_activates_and_cascade_says_nothing_can_be_placed(self):
        alpha = self.start_foot("alpha")
        self.start_foot("beta")
        self.open_task_list()
        self.alt("c")
        self.assertEqual(self.list_window("box")["text"], "The compositor does not let Task List "
                         "move or size other programs' windows.")
        self.sway.key("Return")
        self.list_window("dialog")
        self.choose_row("alpha")
        self.sway.key("Return")
        self.wait_list_ended()
        self.sway.wait_view("foot", pid=alpha["pid"], focused=True)


class TaskListWithXwayland(TaskList, WaylandTest):
    xwayland = True

    def test_an_x_window_is_listed_beside_a_native_one(self):
        self.start_foot("native")
        self.sway.run("swaymsg", "exec", "xmessage -title xclient hello")
        self.wait_windows(self.bar, lambda ws: len(ws) == 2, "the X window is not listed")
        self.open_task_list()
        self.wait_rows(lambda rows: sorted(rows) == ["native", "xclient"],
                       "the X window is not in the list")

    def test_end_task_ends_an_x_program_by_the_process_the_x_server_names(self):
        # The list reaches Xwayland where sway's clients do: on the DISPLAY sway hands them.
        told = os.path.join(self.sway.runtime, "display")
        self.sway.run("swaymsg", "exec", "printf %%s \"$DISPLAY\" > %s" % told)
        display = wayland_harness._poll(lambda: os.path.exists(told) and read_text(told),
                                        "sway told no DISPLAY")
        self.bar = self.start_bar(env=self.bar_env(DISPLAY=display))
        # The window claims another process as its own: that one must live on.
        decoy = self.sway.spawn(["sleep", "600"], name="decoy")
        self.sway.run("swaymsg", "exec", "%s stubborn xstubborn --pid %d"
                      % (wayland_harness.XPROBE, decoy.pid))
        self.wait_windows(self.bar, lambda ws: [w["title"] for w in ws] == ["xstubborn"],
                          "the X window is not listed")
        self.open_task_list()
        self.choose_row("xstubborn")
        self.alt("e")
        box = self.list_window("box", timeout=CLOSE_WAIT)
        self.assertEqual(box["text"], END_QUESTION.replace("stubborn", "xstubborn"))
        self.alt("e")
        self.wait_list_ended()
        wayland_harness._poll(lambda: not self.others(self.bar), "the X program was not ended")
        self.assertTrue(decoy.running())


def read_text(path):
    with open(path) as f:
        return f.read()


if __name__ == "__main__":
    unittest.main()
