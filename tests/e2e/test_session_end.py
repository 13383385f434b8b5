"""Leaving the desktop from the Stop menu: the other programs' windows are asked to close
first, and the session ends (restarts, reboots) only once they have all gone. loginctl,
systemctl and openbox's restart are stand-ins on PATH that write down how they were called;
xterm and xclock close when asked, the probe's stubborn window takes part and never closes.
Windows on the bar's other screens, parked or on another of the window manager's desktops, are
asked as the others are, and a parked window stays parked when the ending stops."""

import os
import stat
import time
import unittest

from harness import TIMEOUT, XPROBE, DesktopTest, HarnessError
from test_virtual_screens import ScreenHelpers, keep_desktops_from_the_bar

STOP_BUTTON_X = 24  # within the Stop button, bar x 16 to 31
STOP_ENTRIES = ["Exit Pellago", "Exit Windows", "Restart Windows", "Reboot system"]
WAITING = "Waiting for programs to close..."
# Long enough for programs to close, short enough that a test waits for the ten seconds.
AFTER_THE_WAIT = 30


class SessionHelpers(ScreenHelpers):
    def setUp(self):
        super().setUp()
        self.bin = os.path.join(self.workdir, "bin")
        os.makedirs(self.bin)
        self.calls = os.path.join(self.workdir, "calls")
        for name in ("loginctl", "systemctl"):
            self.stand_in(name)

    def stand_in(self, name):
        """A program on PATH that writes its name and arguments on a line and succeeds."""
        path = os.path.join(self.bin, name)
        with open(path, "w") as script:
            script.write('#!/bin/sh\necho "%s $*" >> "%s"\n' % (name, self.calls))
        os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)

    def recorded(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls) as calls:
            return calls.read().splitlines()

    def wait_recorded(self):
        """Waits until a stand-in was called, and returns the calls."""
        deadline = time.monotonic() + TIMEOUT
        while not self.recorded():
            if time.monotonic() > deadline:
                raise HarnessError("no stand-in was called within %ss" % TIMEOUT)
            time.sleep(0.05)
        return self.recorded()

    def bar_env(self, **extra):
        return self.desktop.env(PATH=self.bin + ":" + os.environ["PATH"], **extra)

    def client(self, argv, name):
        """A real client, started and waited for; returns its process and window."""
        process = self.desktop.spawn(argv, name=name)
        return process, self.desktop.wait_window(pid=process.pid)

    def stubborn(self):
        process = self.desktop.spawn([XPROBE, "stubborn", "Stubborn"], name="stubborn")
        return process, self.desktop.wait_window(name="Stubborn")

    def choose(self, bar, entry):
        self.desktop.click(bar.window["x"] + STOP_BUTTON_X, bar.window["y"] + 9)
        bar.wait_menu()
        self.desktop.key(*["Down"] * (STOP_ENTRIES.index(entry) + 1), "Return")

    def answer_after_waiting(self, bar):
        """Waits for the waiting box to go, and returns the text of the box that follows."""
        waiting, text = bar.wait_box()
        self.assertEqual(text, WAITING)
        self.desktop.wait_gone(waiting["id"], timeout=AFTER_THE_WAIT)
        _, text = bar.wait_box()
        return text

    def cancel_waiting(self, bar):
        """Cancels the waiting box, and returns the text of the box that follows."""
        waiting, text = bar.wait_box()
        self.assertEqual(text, WAITING)
        self.desktop.wait_focus(waiting["id"])
        self.desktop.key("Escape")
        self.desktop.wait_gone(waiting["id"])
        _, text = bar.wait_box()
        return text

    def park(self, *windows):
        """Parks the windows by switching the bar to its second screen."""
        self.click_screen(2)
        self.wait_state("withdrawn", *windows)

    def wait_started_again(self, bar):
        """Waits until the same process, started again, has its bar ready. The old window may
        still stand when the stand-in has been called, and the new one may have another id (the
        server hands the new connection the ids of a client gone since) or the old one's: the
        bar is ready once a dock window of its process carries the mark again."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            bar.window = self.desktop.wait_window(pid=bar.pid, type="DOCK")
            try:
                if self.desktop.property(bar.id, "_PELLAGO_READY") is not None:
                    return
            except HarnessError:
                pass  # the old window went meanwhile
            if time.monotonic() > deadline:
                raise HarnessError("the bar was not ready again within %ss\n%s"
                                   % (TIMEOUT, bar.output()))
            time.sleep(0.05)

    def viewable(self, window):
        return any(w["id"] == window and w["viewable"] for w in self.desktop.windows())


class SessionEnd(SessionHelpers):
    def test_exit_windows_closes_the_programs_then_ends_the_session(self):
        xterm, _ = self.client(["xterm", "-title", "Shell"], "xterm")
        xclock, _ = self.client(["xclock"], "xclock")
        bar = self.start_bar(env=self.bar_env(XDG_SESSION_ID="c7"))
        self.choose(bar, "Exit Windows")
        self.assertEqual(xterm.wait_exit(), 0)
        xclock.wait_exit()
        self.assertEqual(self.wait_recorded(), ["loginctl --no-ask-password terminate-session c7"])
        bar.sync()
        self.assertTrue(bar.running(), "the stand-in ended nothing: the bar goes on")

    def test_a_program_still_open_after_ten_seconds_stops_the_reboot(self):
        xclock, _ = self.client(["xclock"], "xclock")
        _, stubborn = self.stubborn()
        bar = self.start_bar(env=self.bar_env(XDG_SESSION_ID="c7"))
        self.choose(bar, "Reboot system")
        text = self.answer_after_waiting(bar)
        self.assertEqual(text, "Programs did not close in time. These programs are still open:"
                               "\n\nStubborn\n\nThese programs have closed:\n\nxclock\n\n"
                               "The session goes on.")
        self.assertEqual(self.desktop.property(stubborn["id"], "_PROBE_CLOSE_ASKED"), [1])
        xclock.wait_exit()
        self.assertEqual(self.recorded(), [], "nothing was ended")
        self.desktop.key("Return")
        bar.sync()

    def test_cancel_stops_it_and_names_the_programs_still_open(self):
        _, stubborn = self.stubborn()
        bar = self.start_bar(env=self.bar_env(XDG_SESSION_ID="c7"))
        self.choose(bar, "Exit Windows")
        text = self.cancel_waiting(bar)
        self.assertEqual(text, "Cancelled. These programs are still open:\n\nStubborn\n\n"
                               "Nothing was ended: the session goes on.")
        self.assertEqual(self.recorded(), [])



class WithoutWindowManager(SessionEnd, DesktopTest):
    def test_without_a_session_a_box_says_so_and_nothing_is_asked(self):
        xclock, _ = self.client(["xclock"], "xclock")
        bar = self.start_bar(env=self.bar_env())
        self.choose(bar, "Exit Windows")
        _, text = bar.wait_box()
        self.assertTrue(text.startswith("There is no session to end"), text)
        self.assertTrue(xclock.running())
        self.assertEqual(self.recorded(), [])

    def test_restart_says_the_desktop_cannot_be_restarted(self):
        xclock, _ = self.client(["xclock"], "xclock")
        bar = self.start_bar(env=self.bar_env(XDG_SESSION_ID="c7"))
        self.choose(bar, "Restart Windows")
        _, text = bar.wait_box()
        self.assertTrue(text.startswith("This desktop cannot be restarted"), text)
        self.assertTrue(xclock.running())

    def test_a_parked_window_that_closes_when_asked_lets_the_session_end(self):
        self.bar = self.start_bar(env=self.bar_env(XDG_SESSION_ID="c7"))
        xterm, term = self.client(["xterm", "-title", "Shell"], "xterm")
        self.park(term["id"])
        self.choose(self.bar, "Exit Windows")
        self.assertEqual(xterm.wait_exit(), 0)
        self.assertEqual(self.wait_recorded(), ["loginctl --no-ask-password terminate-session c7"])

    def test_a_stubborn_parked_window_stops_the_reboot_is_named_and_stays_parked(self):
        self.bar = self.start_bar(env=self.bar_env(XDG_SESSION_ID="c7"))
        xclock, _ = self.client(["xclock"], "xclock")
        _, stubborn = self.stubborn()
        self.park(stubborn["id"])
        self.choose(self.bar, "Reboot system")
        text = self.answer_after_waiting(self.bar)
        self.assertEqual(text, "Programs did not close in time. These programs are still open:"
                               "\n\nStubborn\n\nThese programs have closed:\n\nxclock\n\n"
                               "The session goes on.")
        self.assertEqual(self.desktop.property(stubborn["id"], "_PROBE_CLOSE_ASKED"), [1])
        xclock.wait_exit()
        self.desktop.key("Return")
        self.bar.sync()
        self.assertFalse(self.viewable(stubborn["id"]), "nothing parked is shown")
        self.assertEqual(self.recorded(), [])


class UnderOpenbox(SessionEnd, DesktopTest):
    window_manager = True

    def test_without_a_login_session_openbox_ends_it_once_the_programs_have_closed(self):
        self.stand_in("openbox")  # openbox --exit, as the running openbox would take it
        xterm, _ = self.client(["xterm", "-title", "Shell"], "xterm")
        bar = self.start_bar(env=self.bar_env())
        self.choose(bar, "Exit Windows")
        self.assertEqual(xterm.wait_exit(), 0)
        self.assertEqual(self.wait_recorded(), ["openbox --exit"])

    def test_restart_restarts_the_window_manager_and_the_bar(self):
        self.stand_in("openbox")  # openbox --restart, as the running openbox would take it
        xclock, _ = self.client(["xclock"], "xclock")
        bar = self.start_bar(env=self.bar_env(XDG_SESSION_ID="c7"))
        # Only a bar that starts again marks its window ready again.
        self.desktop.run("xprop", "-id", str(bar.id), "-remove", "_PELLAGO_READY")
        self.choose(bar, "Restart Windows")
        xclock.wait_exit()
        self.assertEqual(self.wait_recorded(), ["openbox --restart"])
        self.wait_started_again(bar)
        self.assertTrue(bar.running())

    def test_windows_on_other_desktops_are_asked_too(self):
        self.bar = self.start_bar(env=self.bar_env(XDG_SESSION_ID="c7"))
        xterm, term = self.client(["xterm", "-title", "Shell"], "xterm")
        _, stubborn = self.stubborn()
        for window in (term, stubborn):
            self.desktop.run("wmctrl", "-i", "-r", str(window["id"]), "-t", "1")
            self.wait_state("iconic", window["id"])  # openbox's way of not showing it here
        self.choose(self.bar, "Exit Windows")
        self.assertEqual(xterm.wait_exit(), 0)
        self.desktop.wait_property(stubborn["id"], "_PROBE_CLOSE_ASKED")
        text = self.cancel_waiting(self.bar)
        self.assertEqual(text, "Cancelled. These programs are still open:\n\nStubborn\n\n"
                               "These programs have closed:\n\nShell\n\nThe session goes on.")
        self.assertEqual(self.recorded(), [])


class UnderI3(SessionHelpers, DesktopTest):
    """i3 ends the session it leads and restarts itself through its own IPC."""

    window_manager = "i3"

    def test_without_a_login_session_i3_exits_once_the_programs_have_closed(self):
        xterm, _ = self.client(["xterm", "-title", "Shell"], "xterm")
        bar = self.start_bar(env=self.bar_env())
        self.choose(bar, "Exit Windows")
        self.assertEqual(xterm.wait_exit(), 0)
        self.assertEqual(self.desktop.manager.wait_exit(), 0)
        self.assertEqual(self.recorded(), [])

    def test_restart_restarts_i3_in_place_and_the_bar(self):
        xclock, _ = self.client(["xclock"], "xclock")
        bar = self.start_bar(env=self.bar_env(XDG_SESSION_ID="c7"))
        socket = os.path.join(self.workdir, "i3-ipc.sock")
        # i3 tells of its restart to whoever follows its shutdown.
        shutdown = self.desktop.spawn(["i3-msg", "-s", socket, "-t", "subscribe",
                                       '["shutdown"]'], name="i3-shutdown")
        self.desktop.run("xprop", "-id", str(bar.id), "-remove", "_PELLAGO_READY")
        self.choose(bar, "Restart Windows")
        xclock.wait_exit()
        self.assertEqual(shutdown.wait_exit(), 0)
        self.assertIn('"change":"restart"', shutdown.output())
        self.wait_started_again(bar)
        self.assertTrue(self.desktop.manager.running(), "i3 went on in place")
        self.assertEqual(self.recorded(), [])


class ParkedUnderOpenbox(SessionHelpers, DesktopTest):
    """openbox with its desktops kept from the bar, which parks the windows of its other
    screens itself: withdrawn, they are in none of the window manager's lists."""

    window_manager = True

    def setUp(self):
        super().setUp()
        keep_desktops_from_the_bar(self.desktop)

    def test_cancelled_restart_names_a_parked_window_and_leaves_it_parked(self):
        self.stand_in("openbox")
        self.bar = self.start_bar(env=self.bar_env(XDG_SESSION_ID="c7"))
        _, stubborn = self.stubborn()
        self.park(stubborn["id"])
        self.choose(self.bar, "Restart Windows")
        self.desktop.wait_property(stubborn["id"], "_PROBE_CLOSE_ASKED")
        text = self.cancel_waiting(self.bar)
        self.assertEqual(text, "Cancelled. These programs are still open:\n\nStubborn\n\n"
                               "Nothing was ended: the session goes on.")
        self.desktop.key("Return")
        self.bar.sync()
        self.assertFalse(self.viewable(stubborn["id"]), "nothing parked is shown")
        self.assertEqual(self.recorded(), [])


if __name__ == "__main__":
    unittest.main()
