"""The end-to-end harness: the real program on a real X server of its own.

Every test gets a fresh Xvfb display (started with -displayfd, so it is ready once it is
named), optionally openbox, a fresh program directory (the built program and its windows/
folder, the settings file beside them) and a home of its own. Nothing here sleeps to wait for
the bar: every wait is for an answer of the X server or of the bar (a window, a property, the
bar's sync echo, a process's end), with a generous timeout. Everything a test started is ended
and removed afterwards, also when the test fails.

    class Example(DesktopTest):
        window_manager = True          # openbox runs, and manages windows, before the test
                                       # ("i3": i3 does)

        def test_something(self):
            bar = self.start_bar(ini="[Settings]\\nX=100\\n")
            self.desktop.click(*bar.at(bar_geometry.LOGO_MIDDLE))
            bar.sync()                 # the click was handled and painted
            self.assertEqual(self.desktop.screenshot().pixel(25, 5), (192, 192, 192))
"""

import ctypes
import datetime
import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import bar_geometry

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.environ.get("PELLAGO_BUILD", os.path.join(HERE, "..", "..", "build"))
XPROBE = os.environ.get("PELLAGO_XPROBE", os.path.join(BUILD, "tests", "pellago_xprobe"))

# Seconds to wait for any answer. Generous: a loaded machine is slow, a passing test never
# waits this long.
TIMEOUT = 20.0

# A folder where a failing test's own folder (the logs of the bar, the X server and every program
# the test started) is kept, when given.
KEEP = os.environ.get("PELLAGO_KEEP")

# Within the bar's Control button (bar x 32 to 47).
CONTROL_BUTTON_X = 40


# i3 as the tests run it: nothing of its own on the screen but the windows.
I3_CONFIG = """# i3 config file (v4)
font pango:DejaVu Sans 8
focus_follows_mouse no
mouse_warping none
ipc-socket %s
"""


def alarm_far_away():
    """An alarm time that cannot ring while a test runs: six hours from now, as the clock
    writes it (a space instead of a leading zero). A fixed time rings in a test that runs in
    its minute, and the alarm's box then stands in the test's way."""
    text = (datetime.datetime.now() + datetime.timedelta(hours=6)).strftime("%I:%M")
    return " " + text[1:] if text.startswith("0") else text


class HarnessError(AssertionError):
    """An answer the test waited for did not come."""


def read_text(png, *options, timeout=TIMEOUT):
    """The text tesseract's OCR reads in a PNG image, given as bytes. tesseract runs on one
    thread: its OpenMP team spins waiting for cores that a loaded machine has not got, and one
    image then takes tens of seconds instead of one."""
    done = subprocess.run(["tesseract", "stdin", "stdout", *options], input=png,
                          env=dict(os.environ, OMP_THREAD_LIMIT="1"), capture_output=True,
                          check=True, timeout=timeout)
    return done.stdout.decode("utf-8", "replace")


def _not_files(folder, names):
    return [name for name in names if not os.path.isdir(os.path.join(folder, name))
            and not os.path.isfile(os.path.join(folder, name))]


def keep_if_failed(test, workdir):
    """Copies the test's folder into KEEP when the test failed (a clean-up, run once what the
    test started has ended): its logs tell what the programs saw. Sockets are left out."""
    result = getattr(getattr(test, "_outcome", None), "result", None)
    failed = result is not None and any(
        test in (failed, getattr(failed, "test_case", None))
        for failed, _ in result.failures + result.errors)
    if KEEP and failed:
        shutil.copytree(workdir, os.path.join(KEEP, os.path.basename(workdir)), symlinks=True,
                        ignore=_not_files, dirs_exist_ok=True)


def _end_with_the_tests():
    """In a started program, before it runs: it is killed when the test runner ends, even when
    the runner itself is killed (a timeout of the test command), so no X server is left."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Process:
    """A program started on the test's display, in a session of its own."""

    def __init__(self, argv, env, cwd, log_path, pass_fds=()):
        self.argv = list(argv)
        self.log_path = log_path
        self._log = open(log_path, "wb")
        self.popen = subprocess.Popen(self.argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                      stdout=self._log, stderr=subprocess.STDOUT,
                                      start_new_session=True, pass_fds=pass_fds,
                                      preexec_fn=_end_with_the_tests)
        self.pid = self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        """Waits for the process to end and returns its exit status."""
        try:
            return self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError("%s did not end within %ss\n%s"
                               % (self.argv[0], timeout, self.output())) from None

    def output(self):
        """What the process wrote to stdout and stderr so far."""
        with open(self.log_path, "rb") as log:
            return log.read().decode("utf-8", "replace")

    def stop(self):
        """Ends the process and everything it started in its session."""
        if self.running():
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(self.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    self.popen.wait(3)
                    break
                except subprocess.TimeoutExpired:
                    continue
        self._log.close()


class Image:
    """A screenshot: width, height and the RGB value of each pixel."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def from_ppm(cls, data):
        fields, at = [], 0
        while len(fields) < 4:  # magic, width, height, maximum; '#' starts a comment
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b"#":
                at = data.index(b"\n", at) + 1
                continue
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise HarnessError("not an 8-bit PPM screenshot")
        width, height = int(fields[1]), int(fields[2])
        return cls(width, height, data[at + 1:at + 1 + width * height * 3])

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])

    def region(self, x, y, w, h):
        """The set of colours in a rectangle."""
        return {self.pixel(px, py) for py in range(y, y + h) for px in range(x, x + w)}

    def save_png(self, path):
        header = b"P6\n%d %d\n255\n" % (self.width, self.height)
        subprocess.run(["convert", "ppm:-", "png:" + path], input=header + self.rgb, check=True)


class Desktop:
    """An X server of its own, optionally with openbox, and the tools that talk to it."""

    def __init__(self, workdir, window_manager=False, size=(1024, 768), monitors=None):
        self.workdir = workdir
        self.window_manager = window_manager
        self.size = size
        self.monitors = monitors
        self._monitor_names = []
        self.display = None
        self.home = os.path.join(workdir, "home")
        os.makedirs(self.home, exist_ok=True)
        self._server = None
        self._processes = []

    # ---- Life ------------------------------------------------------------------------

    def start(self):
        # A display number from 100 on, tried until Xvfb gets one no other server holds: the
        # first 33 are left to the Xwayland that a sway of the Wayland tests starts, which
        # looks for one there only.
        first = os.getpid() % 500
        for offset in range(500):
            number = 100 + (first + offset) % 500
            if self._start_server(number):
                break
        else:
            raise HarnessError("Xvfb found no free display\n" + self._server.output())
        self.display = ":%d" % number
        if self.monitors:
            self.set_monitors(self.monitors)
        if self.window_manager:
            self.start_window_manager("i3" if self.window_manager == "i3" else "openbox")

    def _start_server(self, number):
        """Starts Xvfb on the display; False when it ended at once, the number being taken."""
        read_end, write_end = os.pipe()
        try:
            self._server = Process(
                ["Xvfb", ":%d" % number, "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % self.size, "-nolisten", "tcp", "-noreset"],
                env=dict(os.environ), cwd=self.workdir,
                log_path=os.path.join(self.workdir, "xvfb.log"), pass_fds=(write_end,))
        finally:
            os.close(write_end)
        # Xvfb writes the number again once it accepts clients, and ends without a word when
        # another server holds the display.
        with os.fdopen(read_end, "rb") as announced:
            named = b""
            while not named.endswith(b"\n"):
                ready, _, _ = select.select([announced], [], [], TIMEOUT)
                chunk = announced.read1(16) if ready else b""
                if not chunk:
                    if ready and self._server.wait_exit() != 0:
                        self._server.stop()
                        return False
                    raise HarnessError("Xvfb did not name its display\n" + self._server.output())
                named += chunk
        return True

    def start_window_manager(self, name="openbox"):
        """Starts openbox, or i3 with a configuration of the test's own (no bar, focus only by
        click, its IPC socket in the test's folder), and waits until it takes windows."""
        if name == "i3":
            config = os.path.join(self.workdir, "i3.conf")
            with open(config, "w") as text:
                text.write(I3_CONFIG % os.path.join(self.workdir, "i3-ipc.sock"))
            argv = ["i3", "-c", config]
        else:
            argv = ["openbox", "--sm-disable"]
        self.manager = self.spawn(argv, name=name)
        self.xprobe("wait-wm", "--timeout", str(TIMEOUT))

    def kill_window_manager(self):
        """Ends the window manager at once, as a crash would."""
        self.manager.popen.send_signal(signal.SIGKILL)
        self.manager.popen.wait(TIMEOUT)

    def stop(self):
        """Ends every program started on the display, then the display."""
        for process in reversed(self._processes):
            process.stop()
        if self._server:
            self._server.stop()

    def set_monitors(self, boxes):
        """Lays the screen out as these monitors, each (x, y, w, h) on the root window, as
        RandR 1.5 reports monitors (xrandr --setmonitor; the first one shows Xvfb's output,
        the others none). Programs get the RandR events of a monitor plugged or unplugged.
        The monitors outlive xrandr because the server never resets (-noreset)."""
        for name in self._monitor_names:
            self.run("xrandr", "--delmonitor", name)
        self._monitor_names = []
        for number, (x, y, w, h) in enumerate(boxes):
            name = "P%d" % number
            output = "screen" if number == 0 else "none"
            # Sizes in millimetres at 96 dots per inch.
            self.run("xrandr", "--setmonitor", name, "%d/%dx%d/%d+%d+%d" % (
                w, w * 254 // 960, h, h * 254 // 960, x, y), output)
            self._monitor_names.append(name)

    def kill_server(self):
        """Ends the X server at once, as a crash would: its programs lose their display."""
        self._server.popen.send_signal(signal.SIGKILL)
        self._server.popen.wait(TIMEOUT)

    def env(self, **extra):
        """The environment of a program on this display, with a home of the test's own."""
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("XDG_", "DBUS_", "PULSE_", "WAYLAND_"))}
        env.update(DISPLAY=self.display, HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"))
        env.update(extra)
        return env

    def spawn(self, argv, name=None, cwd=None, env=None):
        """Starts a program on the display; it is ended when the test ends."""
        name = name or os.path.basename(argv[0])
        log = os.path.join(self.workdir, "%s-%d.log" % (name, len(self._processes)))
        process = Process(argv, env or self.env(), cwd or self.home, log)
        self._processes.append(process)
        return process

    def run(self, *argv, timeout=TIMEOUT, check=True):
        """Runs a command line tool on the display and returns what it printed."""
        try:
            done = subprocess.run(list(argv), env=self.env(), capture_output=True,
                                  timeout=timeout + 5)
        except subprocess.TimeoutExpired:
            raise HarnessError("%s did not answer" % " ".join(argv)) from None
        if check and done.returncode != 0:
            raise HarnessError("%s failed (%d): %s" % (" ".join(argv), done.returncode,
                                                     done.stderr.decode(errors="replace")))
        return done.stdout.decode("utf-8", "replace")

    # ---- Windows and properties ------------------------------------------------------

    def xprobe(self, *args, timeout=TIMEOUT, check=True):
        return self.run(XPROBE, *args, timeout=timeout, check=check)

    def windows(self):
        """Every top-level client window, the topmost first (see pellago_xprobe windows)."""
        return [json.loads(line) for line in self.xprobe("windows").splitlines() if line]

    def wait_window(self, timeout=TIMEOUT, **match):
        """Waits for a viewable client window that matches id=, pid=, class_=, name= and type=
        (e.g. "DOCK"), and returns it as a dict."""
        args = []
        for key, value in match.items():
            args += ["--" + key.rstrip("_"), str(value)]
        done = subprocess.run([XPROBE, "wait-window", "--timeout", str(timeout)] + args,
                              env=self.env(), capture_output=True, timeout=timeout + 5)
        if done.returncode != 0:
            raise HarnessError("no window %r appeared within %ss" % (match, timeout))
        return json.loads(done.stdout)

    def property(self, window, name):
        """The property as JSON gives it: a string, a list, or None when it is not set."""
        return json.loads(self.xprobe("property", str(window), name))

    def wait_property(self, window, name, timeout=TIMEOUT):
        done = subprocess.run([XPROBE, "wait-property", str(window), name,
                               "--timeout", str(timeout)],
                              env=self.env(), capture_output=True, timeout=timeout + 5)
        if done.returncode != 0:
            raise HarnessError("%s never appeared on window %s" % (name, window))
        return json.loads(done.stdout)

    def wait_place(self, window, x, y, w, h, timeout=TIMEOUT):
        """Waits until the window's client area stands at (x, y) with that size on the root."""
        done = subprocess.run([XPROBE, "wait-place", str(window), str(x), str(y), str(w), str(h),
                               "--timeout", str(timeout)],
                              env=self.env(), capture_output=True, timeout=timeout + 5)
        if done.returncode != 0:
            here = [seen for seen in self.windows() if seen["id"] == window]
            raise HarnessError("window %s never stood at %s, it is %s"
                               % (window, (x, y, w, h), here))

    def sync(self, window, timeout=TIMEOUT):
        """Returns once the bar owning the window has handled everything sent before, with the
        times of its last presses and popup menus asked for: {"presses": [ms on the monotonic
        clock, ...], "menus": [...]}."""
        done = subprocess.run([XPROBE, "sync", str(window), "--timeout", str(timeout)],
                              env=self.env(), capture_output=True, timeout=timeout + 5)
        if done.returncode != 0:
            raise HarnessError("window %s did not answer the sync" % window)
        return json.loads(done.stdout)

    def wait_gone(self, window, timeout=TIMEOUT):
        """Waits until the window is unmapped or destroyed (a box answered, a menu closed)."""
        self.xprobe("wait-gone", str(window), "--timeout", str(timeout), timeout=timeout)

    def wait_focus(self, window, timeout=TIMEOUT):
        """Waits until the window has the keyboard focus."""
        self.xprobe("wait-focus", str(window), "--timeout", str(timeout), timeout=timeout)

    def activate(self, window):
        """Raises the window and gives it the keyboard, as a user clicking on it would."""
        if self.window_manager:
            self.xdotool("windowactivate", "--sync", window)
        else:
            self.xdotool("windowraise", window)
            self.xdotool("windowfocus", "--sync", window)

    def drag(self, window, x, y, *uris, types=None, timeout=TIMEOUT):
        """Drags the URIs onto the window at its (x, y) over XDND, as a file manager does,
        offering the types (text/uri-list unless given). Returns what the target answered:
        aware, accepted, requested (the types it asked for) and finished."""
        args = ["drag", str(window), str(x), str(y), *uris, "--timeout", str(timeout)]
        if types:
            args += ["--types", ",".join(types)]
        return json.loads(self.xprobe(*args, timeout=timeout))

    def close_window(self, window):
        """Asks the window to close, as a window manager's close button does."""
        self.xprobe("close", str(window))

    # ---- Input -----------------------------------------------------------------------

    def xdotool(self, *args):
        return self.run("xdotool", *map(str, args))

    # The server takes XTEST input in order, so a click lands where the pointer was moved to
    # before it; "mousemove --sync" would wait forever when the pointer is there already.
    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def press(self, x, y, button=1):
        """Moves the pointer there and holds the button down (a drag begins)."""
        self.xdotool("mousemove", x, y, "mousedown", button)

    def release(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "mouseup", button)

    def key(self, *keys):
        """Types keys (xdotool names: Return, Escape, a, ctrl+c) to the focused window."""
        self.xdotool("key", *keys)

    def type(self, text):
        """Types the text, character by character, to the focused window."""
        self.xdotool("type", "--delay", "0", text)

    # ---- Pictures --------------------------------------------------------------------

    def screenshot(self, path=None):
        """The whole screen as an Image; saved as PNG too when a path is given."""
        done = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env(),
                              capture_output=True, timeout=TIMEOUT, check=True)
        image = Image.from_ppm(done.stdout)
        if path:
            image.save_png(path)
        return image


class Program:
    """A program directory of the test's own: the built program, its windows/ folder, and the
    settings file pellago.ini beside them."""

    def __init__(self, workdir):
        self.path = os.path.join(workdir, "program")
        os.makedirs(self.path)
        # The program a desktop starts, the bar on X11 it hands over to, and the one it hands
        # over to where the Wayland desktop is wished for, built where that desktop is.
        for name in ("pellago", "pellago-x11"):
            shutil.copy2(os.path.join(BUILD, name), self.path)
        if os.path.exists(os.path.join(BUILD, "pellago-wayland")):
            shutil.copy2(os.path.join(BUILD, "pellago-wayland"), self.path)
        # The task list the Windows directory's taskman.exe starts, and the help document, stand
        # beside the program.
        for name in ("pellago-tasklist", "pellago.wri"):
            shutil.copy2(os.path.join(BUILD, name), self.path)
        windows = os.path.join(BUILD, "windows")
        if os.path.isdir(windows):
            shutil.copytree(windows, os.path.join(self.path, "windows"))
        self.executable = os.path.join(self.path, "pellago")
        self.ini_path = os.path.join(self.path, "pellago.ini")

    def write_ini(self, text, crlf=True):
        """Writes the settings file; lines end in CR LF as the bar writes them, unless asked."""
        data = text.replace("\r\n", "\n")
        if crlf:
            data = data.replace("\n", "\r\n")
        with open(self.ini_path, "wb") as ini:
            ini.write(data.encode("latin-1"))

    def read_ini(self):
        with open(self.ini_path, "rb") as ini:
            return ini.read().decode("latin-1")

    def ini_exists(self):
        return os.path.exists(self.ini_path)


class Bar(Process):
    """A running copy of the bar."""

    def __init__(self, desktop, program, env=None, wrapper=()):
        self.desktop = desktop
        super().__init__(list(wrapper) + [program.executable], env or desktop.env(),
                         desktop.home,
                         os.path.join(desktop.workdir, "bar-%d.log" % id(self)))
        desktop._processes.append(self)
        self.window = None

    @property
    def id(self):
        return self.window["id"]

    def wait_ready(self, timeout=TIMEOUT, type="DOCK"):
        """Waits for the bar's window and for its message loop to run; returns the window. The
        bar is a dock when it stays on top, a toolbar (type="TOOLBAR") when it does not."""
        try:
            self.window = self.desktop.wait_window(pid=self.pid, type=type, timeout=timeout)
            self.desktop.wait_property(self.id, "_PELLAGO_READY", timeout=timeout)
        except HarnessError as error:
            raise HarnessError("%s\nthe bar wrote:\n%s" % (error, self.output())) from None
        return self.window

    def at(self, x, y=bar_geometry.MIDDLE_Y):
        """The screen point of a place on the bar, given from its top-left corner (by default
        halfway down, where a click on a section lands)."""
        return self.window["x"] + x, self.window["y"] + y

    def refresh(self):
        """Reads the bar's window again (its place and size after a move, for example)."""
        self.window = self.desktop.wait_window(id=self.id)
        return self.window

    def sync(self, timeout=TIMEOUT):
        return self.desktop.sync(self.id, timeout)

    def drag(self, x, y, steps, after_each=None):
        """Presses at (x, y) on the screen and moves the pointer by each (dx, dy) step, the bar
        handling each before the next (and after_each() called, when given), then releases
        where the pointer is: a step past the bar's edge while it holds the pointer leaves it
        short of the step."""
        self.desktop.press(x, y)
        self.sync()
        for dx, dy in steps:
            x, y = x + dx, y + dy
            self.desktop.move(x, y)
            self.sync()
            if after_each:
                after_each()
        self.desktop.xdotool("mouseup", 1)
        self.sync()

    def wait_box(self, timeout=TIMEOUT):
        """Waits for a message box or dialog of the bar; returns its window and its text (the
        text of a message box, None for another dialog)."""
        window = self.desktop.wait_window(pid=self.pid, type="DIALOG", timeout=timeout)
        # Each kind names itself on its window just after the window is mapped: a message box
        # its text, a dialog its controls, the prompt its prompt.
        deadline = time.monotonic() + timeout
        while True:
            text = self.desktop.property(window["id"], "_PELLAGO_MESSAGE")
            if text is not None or any(self.desktop.property(window["id"], name) is not None
                                       for name in ("_PELLAGO_DIALOG", "_PELLAGO_PROMPT")):
                return window, text
            if time.monotonic() > deadline:
                raise HarnessError("the bar's dialog %s never named itself" % window["id"])
            time.sleep(0.02)

    def wait_prompt(self, timeout=TIMEOUT):
        """Waits for the bar's one-line input prompt; returns its window and its prompt text
        (the property _PELLAGO_PROMPT). The prompt has the keyboard once it is returned."""
        window = self.desktop.wait_window(pid=self.pid, type="DIALOG", timeout=timeout)
        prompt = self.desktop.wait_property(window["id"], "_PELLAGO_PROMPT", timeout)
        self.desktop.wait_focus(window["id"], timeout)
        return window, prompt

    def drag_logo(self, steps, dx, dy):
        """Drags the bar by its logo in small steps: the pointer is held inside the bar while
        it moves, so each step goes only as far as the bar reaches. Returns the bar's window."""
        x, y = self.at(bar_geometry.LOGO_MIDDLE)
        self.desktop.press(x, y)
        self.sync()
        for _ in range(steps):
            x, y = x + dx, y + dy
            self.desktop.move(x, y)
            self.sync()
        self.desktop.release(x, y)
        self.sync()
        return self.refresh()

    def open_from_control_menu(self, entry, caption):
        """Chooses the entry of the Control menu and waits for the dialog it opens."""
        self.desktop.click(self.window["x"] + CONTROL_BUTTON_X, self.window["y"] + 9)
        _, items = self.wait_menu()
        # Down moves to the first item, and on over separators.
        entries = [item for item in items if item != "----"]
        self.desktop.key(*["Down"] * (entries.index(entry) + 1), "Return")
        return Dialog.wait(self, caption)

    def wait_menu(self, timeout=TIMEOUT):
        """Waits for a popup menu of the bar; returns its window and its items, "----" for a
        separator. Down and Return pick an item (Down skips separators and grayed items)."""
        window = self.desktop.wait_window(pid=self.pid, type="MENU", timeout=timeout)
        items = self.desktop.wait_property(window["id"], "_PELLAGO_MENU", timeout)
        return window, items.splitlines()


class DesktopTest(unittest.TestCase):
    """A test on a fresh display with a fresh program directory."""

    window_manager = False
    screen_size = (1024, 768)
    monitors = None  # [(x, y, w, h), ...]: RandR monitors on the screen, see set_monitors

    def setUp(self):
        super().setUp()
        self.workdir = tempfile.mkdtemp(prefix="pellago-e2e-")
        self.addCleanup(shutil.rmtree, self.workdir, ignore_errors=True)
        self.addCleanup(keep_if_failed, self, self.workdir)
        self.desktop = Desktop(self.workdir, window_manager=self.window_manager,
                               size=self.screen_size, monitors=self.monitors)
        self.addCleanup(self.desktop.stop)
        self.desktop.start()
        self.program = Program(self.workdir)

    def launch_bar(self, wrapper=(), env=None):
        """Starts a copy of the bar and returns at once; wrapper is a command that runs it (one
        that changes its user, for example); env the environment, the desktop's unless given."""
        return Bar(self.desktop, self.program, env, wrapper=wrapper)

    def start_bar(self, ini=None, env=None, type="DOCK"):
        """Starts the bar, with this settings file when given, and waits until it runs."""
        if ini is not None:
            self.program.write_ini(ini)
        bar = self.launch_bar(env=env)
        bar.wait_ready(type=type)
        return bar


class Dialog:
    """A dialog of the bar on the screen, as its window describes itself in _PELLAGO_DIALOG:
    its resource id and caption, the focused control's id, and every control with its id, kind
    (label, frame, check, edit, button, list), place in the window, text, check state, rows and
    selected row. Controls are found by the ids of the dialog's template.

        dialog = Dialog.wait(bar, "Pellago Preferences")
        dialog.type_into(118, "5")
        self.desktop.key("Return")
    """

    def __init__(self, bar, window):
        self.bar, self.desktop, self.window = bar, bar.desktop, window

    @classmethod
    def wait(cls, bar, caption, timeout=TIMEOUT):
        """Waits for the bar's dialog with that caption to be on the screen with the keyboard."""
        window = bar.desktop.wait_window(pid=bar.pid, type="DIALOG", name=caption,
                                         timeout=timeout)
        bar.desktop.wait_property(window["id"], "_PELLAGO_DIALOG", timeout)
        bar.desktop.wait_focus(window["id"], timeout)
        return cls(bar, window)

    @property
    def id(self):
        return self.window["id"]

    def state(self):
        """What the dialog shows once it has handled everything sent to it before."""
        self.desktop.sync(self.id)
        return json.loads(self.desktop.property(self.id, "_PELLAGO_DIALOG"))

    def control(self, control_id):
        for control in self.state()["controls"]:
            if control["id"] == control_id:
                return control
        raise HarnessError("the dialog has no control %d" % control_id)

    def focus(self):
        """The id of the control that has the keyboard focus."""
        return self.state()["focus"]

    def middle(self, control_id):
        """The middle of a control on the screen."""
        control = self.control(control_id)
        return (self.window["x"] + control["x"] + control["w"] // 2,
                self.window["y"] + control["y"] + control["h"] // 2)

    def click(self, control_id):
        """Clicks the middle of a control, as a user does."""
        self.desktop.click(*self.middle(control_id))

    def type_into(self, control_id, text):
        """Clicks into an edit, selects all it holds and types text over it."""
        self.click(control_id)
        self.desktop.key("End", "shift+Home")
        self.desktop.xdotool("type", "--", text)
