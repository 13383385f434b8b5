"""Leaving the session where a session manager runs: Exit Windows and Reboot go through it, so
that it asks every program before any closes and any of them may cancel. The manager here is
pellago_xprobe's, which ends the session when a client asks, with its clients (programs of the
session) that agree or cancel; Debian's xsm, which takes no such request, leaves the bar to ask
the windows itself. loginctl and systemctl are stand-ins that write down how they were called."""

import os
import time
import unittest

from harness import TIMEOUT, XPROBE, DesktopTest, HarnessError
from test_session_end import SessionHelpers

CANCELLED = "A program cancelled the end of the session.\n\nThe session goes on."


class SessionManagerHelpers(SessionHelpers):
    def wait_line(self, process, prefix):
        """Waits until the process wrote a line starting with prefix; returns the line."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            for line in process.output().splitlines():
                if line.startswith(prefix):
                    return line
            if time.monotonic() > deadline:
                raise HarnessError("no line %r from %s:\n%s"
                                   % (prefix, process.argv, process.output()))
            time.sleep(0.02)

    def session_client(self, title, cancel=False):
        argv = [XPROBE, "session-client", title] + (["--cancel", "yes"] if cancel else [])
        process = self.desktop.spawn(argv, env=self.session_env, name=title)
        return process, self.desktop.wait_window(name=title)["id"]


class ThroughTheSessionManager(SessionManagerHelpers, DesktopTest):
    def setUp(self):
        super().setUp()
        self.manager = self.desktop.spawn([XPROBE, "session-manager"], name="manager")
        line = self.wait_line(self.manager, "SESSION_MANAGER=")
        self.session_env = self.desktop.env(SESSION_MANAGER=line.split("=", 1)[1])

    def start_session_bar(self):
        env = dict(self.session_env, PATH=self.bin + ":" + os.environ["PATH"], XDG_SESSION_ID="c7")
        return self.start_bar(env=env)

    def test_a_program_that_cancels_stops_the_ending_and_every_program_goes_on(self):
        agreeing, agreeing_window = self.session_client("Agreeing")
        cancelling, cancelling_window = self.session_client("Cancelling", cancel=True)
        xterm, _ = self.client(["xterm", "-title", "Shell"], "xterm")
        bar = self.start_session_bar()
        self.choose(bar, "Exit Windows")
        box, text = bar.wait_box()
        if text.startswith("Waiting"):
            self.desktop.wait_gone(box["id"])
            box, text = bar.wait_box()
        self.assertEqual(text, CANCELLED)
        self.assertEqual(self.wait_line(self.manager, "request"), "request global shutdown")
        for window in (agreeing_window, cancelling_window):
            self.assertEqual(self.desktop.property(window, "_PROBE_SHUTDOWN_CANCELLED"), [1])
        self.desktop.wait_focus(box["id"])
        self.desktop.key("Return")
        bar.sync()
        self.assertTrue(all(p.running() for p in (agreeing, cancelling, xterm, bar)))
        self.assertEqual(self.recorded(), [], "nothing else is asked to end the session")

    def test_once_every_program_agrees_the_machine_reboots_and_the_bar_ends(self):
        agreeing, _ = self.session_client("Agreeing")
        bar = self.start_session_bar()
        self.choose(bar, "Reboot system")
        self.assertEqual(agreeing.wait_exit(), 0)
        self.assertEqual(bar.wait_exit(), 0)
        self.assertEqual(self.recorded(), ["systemctl --no-ask-password reboot"])
        self.wait_line(self.manager, "ended")


class UnderXsm(SessionManagerHelpers, DesktopTest):
    """xsm answers no client's request to end the session: the bar, once it has waited for the
    ending to start, asks the windows one by one, and when it is stopped tells which programs
    have closed."""

    def test_the_windows_are_asked_when_the_manager_does_not_end_the_session(self):
        script = os.path.join(self.workdir, "session-manager-named")
        named = os.path.join(self.workdir, "session-manager")
        with open(script, "w") as startup:
            startup.write('#!/bin/sh\necho "$SESSION_MANAGER" > "%s.new"\nmv "%s.new" "%s"\n'
                          'exec sleep 1000\n' % (named, named, named))
        os.chmod(script, 0o755)
        with open(os.path.join(self.desktop.home, ".xsmstartup"), "w") as startup:
            startup.write(script + "\n")
        self.desktop.spawn(["xsm"], name="xsm")
        deadline = time.monotonic() + TIMEOUT
        while not os.path.exists(named):
            if time.monotonic() > deadline:
                raise HarnessError("xsm started nothing")
            time.sleep(0.02)
        with open(named) as ids:
            self.session_env = self.desktop.env(SESSION_MANAGER=ids.read().strip())
        xterm, _ = self.client(["xterm", "-title", "Shell"], "xterm")
        bar = self.start_bar(env=dict(self.session_env, XDG_SESSION_ID="c7",
                                      PATH=self.bin + ":" + os.environ["PATH"]))
        self.choose(bar, "Exit Windows")
        self.assertEqual(xterm.wait_exit(), 0)
        # xsm's own window stays open when asked to close: the user stops the waiting.
        waiting, text = bar.wait_box()
        self.assertEqual(text, "Waiting for programs to close...")
        self.desktop.wait_focus(waiting["id"])
        self.desktop.key("Escape")
        self.desktop.wait_gone(waiting["id"])
        _, text = bar.wait_box()
        self.assertTrue(text.startswith("Cancelled. These programs are still open:\n\n"), text)
        self.assertTrue(text.endswith("These programs have closed:\n\nShell\n\n"
                                      "The session goes on."), text)
        self.assertEqual(self.recorded(), [])


if __name__ == "__main__":
    unittest.main()
