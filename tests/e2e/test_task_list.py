"""The Task List on a real desktop: opened from the bar's Go menu, it lists the other programs'
titled windows (not the bar, not windows parked on another screen), switches to one, ends one
(a program that answers the ping is left to decide; one that does not answer, or has no ping and
does not close, is offered to be ended, its own process only), and cascades and tiles them over
the work area. Each test runs on a bare X server and under openbox. The probe's stubborn window
never closes when asked; its options choose whether it answers pings and which process it
claims."""

import os
import signal
import time
import unittest

from harness import TIMEOUT, XPROBE, DesktopTest, HarnessError

GO_X = 48 + 8
SCREENS_X = 124
SCREEN_WIDTH = 18


class TaskList:
    # ---- Helpers ---------------------------------------------------------------------

    def open_term(self, title, place):
        process = self.desktop.spawn(["xterm", "-geometry", "40x8" + place, "-T", title])
        return process, self.desktop.wait_window(pid=process.pid)["id"]

    def open_from_go_menu(self, bar):
        self.desktop.click(bar.window["x"] + GO_X, bar.window["y"] + 9)
        _, items = bar.wait_menu()
        selectable = [item for item in items if item != "----"]
        for _ in range(selectable.index("Task List...") + 1):
            self.desktop.key("Down")
        self.desktop.key("Return")
        return self.wait_task_list()

    def open_directly(self):
        return self.open_task_list()[1]

    def open_task_list(self):
        """Starts the Task List as the bar does; returns its process and its window."""
        process = self.desktop.spawn([os.path.join(self.program.path, "windows", "taskman.exe")])
        return process, self.wait_task_list()

    def stubborn(self, title, *options):
        process = self.desktop.spawn([XPROBE, "stubborn", title, *options], name="stubborn")
        return process, self.desktop.wait_window(name=title)["id"]

    def end_task(self, title):
        """Opens the list, chooses the window of that title and ends its task; returns the list's
        process and where the list stood."""
        process, task_list = self.open_task_list()
        self.desktop.type(title[0])
        self.wait_selected(task_list, title)
        place = self.client(task_list)
        self.desktop.key("alt+e")
        self.desktop.wait_gone(task_list)
        return process, place

    def wait_question(self, text):
        """Waits for the Task List's question with that text; returns its window."""
        question = self.desktop.wait_window(name="Task List")
        self.assertEqual(self.desktop.wait_property(question["id"], "_PELLAGO_MESSAGE"),
                         text + "\n\nEnd the program? Work not saved in it is lost.")
        self.desktop.wait_focus(question["id"])
        return question

    def assert_centred_over(self, question, place):
        """The question's middle is the list's, give or take a window manager's frame."""
        middle = lambda w: (w["x"] + w["w"] // 2, w["y"] + w["h"] // 2)
        (qx, qy), (lx, ly) = middle(question), middle(place)
        self.assertLessEqual(abs(qx - lx), 4, (question, place))
        self.assertLessEqual(abs(qy - ly), 30, (question, place))

    def frame_of(self, window):
        """The window's outer box on the root: its frame, or its border without one (xwininfo
        tells the border's corner and the size inside it)."""
        lines = self.desktop.run("xwininfo", "-id", str(self.client(window)["frame"]))
        info = dict(line.strip().split(": ", 1) for line in lines.splitlines()
                    if ": " in line)
        border = int(info["Border width"])
        return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                int(info["Width"]) + 2 * border, int(info["Height"]) + 2 * border)

    def wait_task_list(self):
        window = self.desktop.wait_window(name="Task List")
        self.desktop.wait_property(window["id"], "_PELLAGO_TASK_LIST")
        self.desktop.activate(window["id"])
        self.desktop.wait_focus(window["id"])
        return window["id"]

    def rows(self, task_list):
        """The list's rows as (window id, title, selected), top first."""
        text = self.desktop.property(task_list, "_PELLAGO_TASK_LIST") or ""
        rows = []
        for line in text.splitlines():
            window, _, title = line[1:].partition(" ")
            rows.append((int(window), title, line.startswith("*")))
        return rows

    def wait_selected(self, task_list, title):
        self.wait_until(lambda: [r[1] for r in self.rows(task_list) if r[2]] == [title],
                        "%r selected" % title)

    def wait_until(self, condition, what):
        deadline = time.monotonic() + TIMEOUT
        while not condition():
            if time.monotonic() > deadline:
                raise HarnessError("never: " + what)
            time.sleep(0.02)

    def shown_task_windows(self):
        return len([w for w in self.desktop.windows()
                    if w["name"] == "Task List" and w["viewable"]])

    def wait_title_of(self, window, condition):
        self.wait_until(lambda: condition(self.client(window)["name"]), "the title changed")
        return self.client(window)["name"]

    def client(self, window):
        return next(w for w in self.desktop.windows() if w["id"] == window)

    # ---- Tests -----------------------------------------------------------------------

    def test_lists_the_titled_windows_and_switches_to_the_chosen_one(self):
        _, alpha = self.open_term("Alpha shell", "+40+60")
        clock = self.desktop.spawn(["xclock", "-geometry", "120x120+500+60"])
        clock_window = self.desktop.wait_window(pid=clock.pid)["id"]
        _, beta = self.open_term("Beta shell", "+40+360")
        bar = self.start_bar()

        task_list = self.open_from_go_menu(bar)
        rows = self.rows(task_list)
        self.assertEqual(sorted((window, title) for window, title, _ in rows),
                         sorted([(alpha, "Alpha shell"), (beta, "Beta shell"),
                                 (clock_window, "xclock")]))
        self.assertEqual(sum(selected for *_, selected in rows), 1)

        # A letter selects the next title beginning with it, in either case, round and round.
        self.desktop.type("a")
        self.wait_selected(task_list, "Alpha shell")
        self.desktop.type("X")
        self.wait_selected(task_list, "xclock")
        self.desktop.type("a")
        self.wait_selected(task_list, "Alpha shell")
        self.desktop.key("Return")
        self.desktop.wait_gone(task_list)
        self.desktop.wait_focus(alpha)

        # Escape closes the list and changes nothing.
        task_list = self.open_directly()
        self.desktop.key("Escape")
        self.desktop.wait_gone(task_list)
        self.assertEqual(len(self.rows(self.open_directly())), 3)
        self.desktop.key("Escape")
        task_list = self.open_directly()
        self.desktop.type("b")
        self.wait_selected(task_list, "Beta shell")
        self.desktop.key("alt+s")
        self.desktop.wait_gone(task_list)
        self.desktop.wait_focus(beta)

        # A double click on a row switches to its window: the second row, which is not the
        # topmost window.
        task_list = self.open_directly()
        second = self.rows(task_list)[1][0]
        place = self.client(task_list)
        self.desktop.xdotool("mousemove", place["x"] + 40, place["y"] + 38,
                             "click", "--repeat", "2", "--delay", "50", "1")
        self.desktop.wait_gone(task_list)
        self.desktop.wait_focus(second)

    def test_end_task_closes_the_window_and_offers_to_end_a_program_that_does_not_answer(self):
        closing, _ = self.open_term("Closing shell", "+40+60")
        self.end_task("Closing shell")
        self.assertEqual(closing.wait_exit(), 0)

        # A program that takes part in the ping but is stopped: it does not respond.
        stuck, stuck_window = self.stubborn("Stuck program", "--protocols", "delete,ping")
        os.kill(stuck.pid, signal.SIGSTOP)
        self.addCleanup(os.kill, stuck.pid, signal.SIGCONT)
        task_list, place = self.end_task("Stuck program")
        question = self.wait_question('"Stuck program" does not respond.')
        self.assert_centred_over(question, place)
        # Enter ends nothing.
        self.desktop.key("Return")
        self.assertEqual(task_list.wait_exit(), 0)
        self.assertTrue(self.client(stuck_window)["viewable"])

        # Ending it: the stopped process cannot take SIGTERM, so its connection is closed.
        self.end_task("Stuck program")
        self.wait_question('"Stuck program" does not respond.')
        self.desktop.key("alt+e")
        self.desktop.xprobe("wait-state", str(stuck_window), "gone", "--timeout", str(TIMEOUT))

    def test_a_program_that_answers_the_ping_decides_itself_whether_to_close(self):
        # No question comes: the list ends, and the program keeps its window.
        stays, window = self.stubborn("Staying program", "--protocols", "delete,ping")
        task_list, _ = self.end_task("Staying program")
        self.assertEqual(task_list.wait_exit(), 0)
        self.assertEqual(self.desktop.property(window, "_PROBE_CLOSE_ASKED"), [1])
        self.assertEqual(self.desktop.property(window, "_PROBE_PINGED"), [1])
        self.assertTrue(stays.running())

        # A text editor with unsaved text asks whether to save, and nothing else happens.
        editor = self.desktop.spawn(["mousepad"])
        editor_window = self.desktop.wait_window(pid=editor.pid)["id"]
        self.desktop.activate(editor_window)
        # GTK gives the keyboard to a child window of its own.
        self.wait_until(lambda: int(self.desktop.xdotool("getwindowfocus")) == editor_window,
                        "the editor has the keyboard")
        self.desktop.type("unsaved words")
        edited = self.wait_title_of(editor_window, lambda title: title.startswith("*"))
        task_list, _ = self.end_task(edited)
        self.assertEqual(task_list.wait_exit(), 0)
        self.desktop.wait_window(pid=editor.pid, name="Save Changes")
        self.assertTrue(editor.running())

    def test_a_program_without_ping_is_given_time_and_its_title_is_shown_as_it_stands(self):
        process, _ = self.stubborn("user@host: ~", "--protocols", "delete")
        task_list, place = self.end_task("user@host: ~")
        question = self.wait_question('"user@host: ~" has not closed.')
        self.assert_centred_over(question, place)
        self.desktop.key("alt+e")
        self.assertEqual(process.wait_exit(), -signal.SIGTERM)
        self.assertEqual(task_list.wait_exit(), 0)

    def test_end_task_ends_the_windows_own_process_not_the_one_it_claims(self):
        bar = self.start_bar()
        claimer, _ = self.stubborn("Claiming program", "--protocols", "", "--pid", str(bar.pid))
        self.end_task("Claiming program")
        # A window that takes no request to close is asked about at once.
        self.wait_question('"Claiming program" cannot be asked to close.')
        self.desktop.key("alt+e")
        self.assertEqual(claimer.wait_exit(), -signal.SIGTERM)
        self.assertTrue(bar.running())
        bar.sync()

    def test_cascade_and_tile_arrange_the_windows_over_the_work_area(self):
        _, first = self.open_term("First shell", "+300+300")
        _, second = self.open_term("Second shell", "+320+320")
        task_list = self.open_directly()

        self.desktop.key("alt+t")
        # Two windows: side by side, each in its own half of the screen.
        self.wait_until(lambda: sorted(self.client(w)["x"] < 512 for w in (first, second))
                        == [False, True], "tiled in two columns")
        for window in (first, second):
            self.wait_until(lambda: self.client(window)["h"] > 500, "tiled to full height")

        self.desktop.key("alt+c")
        # Cascaded: the same size, each a step down and right of the one below it.
        def cascaded():
            a, b = self.client(first), self.client(second)
            return (a["w"], a["h"]) == (b["w"], b["h"]) and a["x"] != b["x"] and \
                (b["x"] - a["x"]) == (b["y"] - a["y"]) and a["w"] > 600
        self.wait_until(cascaded, "cascaded")
        self.desktop.key("Escape")
        self.desktop.wait_gone(task_list)

    def test_cascade_keeps_a_window_that_cannot_shrink_inside_the_work_area(self):
        windows = [self.open_term("First shell", "+300+300")[1],
                   self.open_term("Second shell", "+320+320")[1],
                   # In front, and at least about as large as the screen.
                   self.stubborn("Large program", "--min", "1000x740")[1]]
        self.open_directly()
        self.desktop.key("alt+c")
        def inside(window):
            x, y, w, h = self.frame_of(window)
            return x >= 0 and y >= 0 and x + w <= 1024 and y + h <= 768
        def cascaded():
            return len({self.frame_of(w)[:2] for w in windows}) == 3 and all(map(inside, windows))
        self.wait_until(cascaded, "cascaded inside the screen")
        self.assertGreaterEqual(self.client(windows[2])["h"], 740)

    def test_windows_parked_on_another_screen_are_not_listed(self):
        _, parked = self.open_term("Parked shell", "+40+60")
        bar = self.start_bar()
        self.desktop.click(bar.window["x"] + SCREENS_X + SCREEN_WIDTH + 9, bar.window["y"] + 9)
        bar.sync()
        # Under a window manager with desktops the screen is its desktop, which shows the window
        # no more; without one the bar withdraws it.
        hidden = "iconic" if self.window_manager else "withdrawn"
        self.desktop.xprobe("wait-state", str(parked), hidden, "--timeout", str(TIMEOUT))
        _, here = self.open_term("Shell here", "+40+360")

        task_list = self.open_from_go_menu(bar)
        self.assertEqual([(window, title) for window, title, _ in self.rows(task_list)],
                         [(here, "Shell here")])
        self.desktop.key("Escape")
        self.desktop.wait_gone(task_list)


class WithoutWindowManager(TaskList, DesktopTest):
    def test_arrange_icons_lines_up_minimized_windows_along_the_bottom(self):
        _, window = self.open_term("Minimized shell", "+300+300")
        # With no window manager nothing hides a minimized window: it stays on the screen.
        self.desktop.run("xprop", "-id", str(window), "-f", "WM_STATE", "32c",
                         "-set", "WM_STATE", "3,0")
        self.open_directly()
        self.desktop.key("alt+a")
        # The window's corner, its border included, in the first slot: 6 pixels in from the
        # bottom left corner of the screen's 76-pixel slot.
        def lined_up():
            client = self.client(window)
            border = client["x"] - 6
            return (client["w"], client["h"]) == (64, 64) and border in (0, 1) and \
                client["y"] == 768 - 76 + 6 + border
        self.wait_until(lined_up, "lined up as an icon")


class UnderOpenbox(TaskList, DesktopTest):
    window_manager = True

    def test_tile_keeps_to_the_monitor_the_pointer_is_on(self):
        self.desktop.set_monitors([(0, 0, 512, 768), (512, 0, 512, 768)])
        _, first = self.open_term("First shell", "+600+300")
        _, second = self.open_term("Second shell", "+620+320")
        self.desktop.move(800, 500)
        self.open_directly()

        self.desktop.key("alt+t")
        def tiled_on_the_right():
            places = [self.client(w) for w in (first, second)]
            return all(p["x"] >= 512 and p["x"] + p["w"] <= 1024 and p["h"] > 500
                       for p in places) and places[0]["x"] != places[1]["x"]
        self.wait_until(tiled_on_the_right, "tiled in two columns on the right monitor")

    def test_arrange_icons_says_the_window_manager_keeps_minimized_windows(self):
        _, window = self.open_term("Minimized shell", "+300+300")
        self.desktop.xdotool("windowminimize", "--sync", window)
        task_list = self.open_directly()
        self.desktop.key("alt+a")
        self.wait_until(lambda: self.shown_task_windows() == 2, "the message beside the list")
        self.desktop.key("Return")
        self.wait_until(lambda: self.shown_task_windows() == 1, "the message answered")
        self.assertEqual([title for _, title, _ in self.rows(task_list)], ["Minimized shell"])


if __name__ == "__main__":
    unittest.main()

