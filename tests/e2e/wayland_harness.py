"""The end-to-end harness of the Wayland desktop: the real program on a headless sway of its
own.

sway refuses to run as root, and the tests may run as root: then sway, the bar and every
client run as an unprivileged test user (made once, reused after), through setpriv. Each test
gets a workdir with its own XDG_RUNTIME_DIR (mode 0700, the user's), so its sway's display
socket and IPC socket can never meet another test's; Xwayland is off unless a test asks.
Nothing here sleeps to wait for the bar: the bar answers syncs on a socket (PELLAGO_SYNC_SOCKET)
once everything before was handled and shown, and sway answers on its IPC socket.

    class Example(WaylandTest):
        outputs = [Output(1024, 768)]

        def test_something(self):
            bar = self.start_bar(ini="[Settings]\\nX=100\\nY=0\\n")
            self.sway.click(*bar.at(8))
            state = bar.sync()          # {"shown": [x, y, w, h], "layer": "top", ...}
            shot = self.sway.screenshot("shot.png")
"""

import collections
import fcntl
import glob
import json
import os
import pwd
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

import bar_geometry
from harness import (BUILD, TIMEOUT, XPROBE, HarnessError, Image, Process, Program,
                     keep_if_failed)

WLPOINTER = os.environ.get("PELLAGO_WLPOINTER", os.path.join(BUILD, "tests", "pellago_wlpointer"))
WLKEYBOARD = os.environ.get("PELLAGO_WLKEYBOARD",
                            os.path.join(BUILD, "tests", "pellago_wlkeyboard"))
TEST_USER = "pellago-e2e"

Output = collections.namedtuple("Output", "w h x y scale", defaults=(0, 0, 1))


def _poll(answer, what, timeout=TIMEOUT):
    """Asks `answer` until it gives something true, and returns it; the asking is the wait."""
    deadline = time.monotonic() + timeout
    while True:
        found = answer()
        if found:
            return found
        if time.monotonic() > deadline:
            raise HarnessError("%s within %ss" % (what, timeout))
        time.sleep(0.02)


def ini_value(text, key):
    """The value of the first key=value line of a settings file's text, or None."""
    for line in text.splitlines():
        if line.startswith(key + "="):
            return line.split("=", 1)[1]
    return None


def test_user():
    """The (uid, gid) the compositor and its clients run as: this process's own unless it is
    root, else the test user, made on first use (under a lock: tests run in parallel)."""
    if os.geteuid() != 0:
        return os.getuid(), os.getgid()
    with open(os.path.join(tempfile.gettempdir(), "pellago-e2e-user.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            entry = pwd.getpwnam(TEST_USER)
        except KeyError:
            subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                            "--shell", "/usr/sbin/nologin", TEST_USER], check=True)
            entry = pwd.getpwnam(TEST_USER)
    return entry.pw_uid, entry.pw_gid


class Sway:
    """A headless sway with its outputs, and the tools that talk to it."""

    output_name = "HEADLESS-%d"
    config_name = "sway.config"

    def __init__(self, workdir, outputs, xwayland=False, runtime="run"):
        self.workdir = workdir
        self.outputs = outputs
        self.xwayland = xwayland
        self.uid, self.gid = test_user()
        self.home = self._own_dir("home", 0o755)
        self.runtime = self._own_dir(runtime, 0o700)
        self.display = None
        self._processes = []

    def _own_dir(self, name, mode):
        path = os.path.join(self.workdir, name)
        os.makedirs(path, exist_ok=True)
        os.chown(path, self.uid, self.gid)
        os.chmod(path, mode)
        return path

    def give(self, path):
        """Makes the files under path the test user's (a program directory the bar writes)."""
        for root, dirs, files in os.walk(path):
            for name in [root] + [os.path.join(root, f) for f in dirs + files]:
                os.chown(name, self.uid, self.gid)

    def wrapper(self):
        if os.geteuid() != 0:
            return []
        # The death signal the harness sets is cleared by the change of user: set it again, so
        # that nothing is left when the test runner is killed.
        return ["setpriv", "--reuid=%d" % self.uid, "--regid=%d" % self.gid, "--init-groups",
                "--pdeathsig", "KILL"]

    def env(self, **extra):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
               "XDG_RUNTIME_DIR": self.runtime, "LANG": "C.UTF-8"}
        if self.display:
            env["WAYLAND_DISPLAY"] = self.display
            env["SWAYSOCK"] = self.swaysock
        env.update(extra)
        return env

    def backend_env(self):
        return {"WLR_BACKENDS": "headless", "WLR_HEADLESS_OUTPUTS": str(len(self.outputs))}

    def start(self, more_outputs=()):
        """Starts sway with its outputs; more_outputs are configured for outputs made later
        (swaymsg create_output)."""
        os.chmod(self.workdir, 0o755)  # the test user reaches its directories inside
        config = os.path.join(self.workdir, self.config_name)
        with open(config, "w") as f:
            f.write("xwayland %s\ndefault_border none\nfocus_follows_mouse no\n"
                    % ("enable" if self.xwayland else "disable"))
            # The windows of a nested sway (its outputs) keep the size it asks for.
            f.write('for_window [app_id="wlroots"] floating enable\n')
            for i, out in enumerate(list(self.outputs) + list(more_outputs), 1):
                f.write("output %s resolution %dx%d position %d %d scale %d\n"
                        % (self.output_name % i, out.w, out.h, out.x, out.y, out.scale))
        os.chmod(config, 0o644)
        env = self.env(WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1", **self.backend_env())
        self.sway = self.spawn(["sway", "-c", config], name="sway", env=env)
        self.display = os.path.basename(_poll(
            lambda: [p for p in glob.glob(os.path.join(self.runtime, "wayland-*"))
                     if not p.endswith(".lock")] and
            [p for p in glob.glob(os.path.join(self.runtime, "wayland-*"))
             if not p.endswith(".lock")][0], "sway made no display socket\n" + self.sway.output()))
        self.swaysock = _poll(lambda: (glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
                                       or [None])[0], "sway made no IPC socket")
        # Ready once every output is laid out as configured.
        _poll(lambda: self._outputs_ready(), "sway's outputs were not laid out")
        self.start_devices()

    def start_devices(self):
        # One pointer device for the whole test, there before any client: a device made for
        # each step would come and go under the bar's feet.
        w, h = self.extent()
        self._pointer = subprocess.Popen(self.wrapper() + [WLPOINTER, "--extent", str(w), str(h)],
                                         env=self.env(), stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, text=True)
        # sway tells its clients of the seat's pointer once the device first moves; it rests
        # in the bottom-right corner, out of the pictures.
        self.move(w - 1, h - 1)
        # One keyboard device for the whole test too (a wtype that sleeps after a Shift), so
        # that the seat keeps a keyboard between the wtype runs of the steps.
        self._keyboard = self.spawn(["wtype", "-k", "Shift_L", "-s", "3600000"], name="keyboard")
        _poll(lambda: all(seat["capabilities"] & 2 for seat in self.swaymsg("get_seats")),
              "the seat never had a keyboard")

    def _outputs_ready(self):
        done = subprocess.run(self.wrapper() + ["swaymsg", "-r", "-t", "get_outputs"],
                              env=self.env(), capture_output=True, timeout=TIMEOUT)
        if done.returncode != 0:
            return False
        outputs = json.loads(done.stdout)
        return len([o for o in outputs if o.get("active")]) == len(self.outputs) and outputs

    def stop(self):
        pointer = getattr(self, "_pointer", None)
        try:
            if pointer:
                pointer.stdin.close()
                pointer.wait(TIMEOUT)
                pointer.stdout.close()
        except (OSError, subprocess.TimeoutExpired):
            pointer.kill()
        finally:
            for process in reversed(self._processes):
                process.stop()

    def spawn(self, argv, name=None, env=None, cwd=None):
        name = name or os.path.basename(argv[0])
        log = os.path.join(self.workdir, "%s-%d.log" % (name, len(self._processes)))
        process = Process(self.wrapper() + list(argv), env or self.env(), cwd or self.home, log)
        self._processes.append(process)
        return process

    def run(self, *argv, timeout=TIMEOUT, check=True, input=None):
        done = subprocess.run(self.wrapper() + list(argv), env=self.env(), capture_output=True,
                              timeout=timeout, input=input)
        if check and done.returncode != 0:
            raise HarnessError("%s failed: %s" % (argv[0], done.stderr.decode(errors="replace")))
        return done

    def swaymsg(self, kind, *command):
        """sway's answer (JSON) to a query (get_tree, get_outputs) or a command."""
        return json.loads(self.run("swaymsg", "-r", "-t", kind, *command).stdout)

    def views(self):
        """Every application window sway shows: {app_id, pid, rect, focused, floating}."""
        found = []

        def walk(node, floating):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                found.append({"app_id": node.get("app_id"), "pid": node["pid"],
                              "rect": node["rect"], "focused": node.get("focused"),
                              "floating": floating})
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)

        walk(self.swaymsg("get_tree"), False)
        return found

    def wait_view(self, app_id, timeout=TIMEOUT, **match):
        """Waits for a window of that app id (and rect fields, focused...) and returns it."""
        def found():
            for view in self.views():
                if view["app_id"] == app_id and all(
                        view["rect"].get(k) == v if k in ("x", "y", "width", "height")
                        else view.get(k) == v for k, v in match.items()):
                    return view
            return None
        return _poll(found, "no %s window %s (there are %s)" % (app_id, match, self.views()),
                     timeout)

    def extent(self):
        """The box of all outputs, as the virtual pointer's absolute places are measured."""
        rects = [o["rect"] for o in self.swaymsg("get_outputs") if o.get("active")]
        return (max(r["x"] + r["width"] for r in rects), max(r["y"] + r["height"] for r in rects))

    # ---- Input -----------------------------------------------------------------------

    def pointer(self, *steps):
        """Runs the virtual pointer's steps (move X Y, press B, release B, click X Y [B], tap
        X Y [B]: a click sent whole); each has reached sway when this returns."""
        self.send_pointer(*steps)
        self.pointer_done(steps)

    def send_pointer(self, *steps):
        """Hands the virtual pointer its steps without waiting; pointer_done() waits for them,
        and pointer_answers is the pipe its answer comes on, to wait on beside others."""
        self._pointer.stdin.write(" ".join(map(str, steps)) + "\n")
        self._pointer.stdin.flush()

    @property
    def pointer_answers(self):
        return self._pointer.stdout

    def pointer_done(self, steps=()):
        """Waits for the answer to the steps sent; after a tap, when it went to sway (seconds of
        the monotonic clock, as time.monotonic() counts), else None."""
        answer = self._pointer.stdout.readline().split()
        if not answer or answer[0] != "done":
            raise HarnessError("the virtual pointer did not do %s: %r" % (steps, answer))
        return float(answer[1]) / 1000 if len(answer) > 1 else None

    def move(self, x, y):
        self.pointer("move", x, y)

    def click(self, x, y, button="left"):
        """Clicks there, then parks the pointer in the layout's bottom-right corner, out of the
        pictures (sway draws it into them)."""
        w, h = self.extent()
        self.pointer("click", x, y, button, "move", w - 1, h - 1)

    def press(self, x, y, button="left"):
        self.pointer("move", x, y, "press", button)

    def release(self, x, y, button="left"):
        self.pointer("move", x, y, "release", button)

    def key(self, *keys):
        """Types keys with wtype (-k key names: Return, Escape) to the focused surface."""
        args = []
        for key in keys:
            args += ["-k", key]
        self.run("wtype", *args)

    def type(self, text):
        self.run("wtype", "--", text)

    def steady_keyboard(self):
        """A keyboard of the tests' own that stays one device (wtype makes one for each call,
        and each new one makes sway send the keyboard's focus afresh): its tap(*keysyms) has
        reached sway when it returns."""
        return SteadyKeyboard(self)

    # ---- Pictures --------------------------------------------------------------------

    def screenshot(self, path=None):
        """Everything the outputs show, as an Image in the layout's coordinates (at scale 1
        per output pixel); saved as PNG too when a path is given."""
        image = Image.from_ppm(self.run("grim", "-t", "ppm", "-").stdout)
        if path:
            image.save_png(path)
        return image


class SteadyKeyboard:
    def __init__(self, sway):
        self._process = subprocess.Popen(sway.wrapper() + [WLKEYBOARD], env=sway.env(),
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        sway._processes.append(self)
        if self._process.stdout.readline().strip() != "ready":
            raise HarnessError("the tests' keyboard did not start")

    def tap(self, *keysyms):
        self._process.stdin.write(" ".join(keysyms) + "\n")
        self._process.stdin.flush()
        answer = self._process.stdout.readline().strip()
        if answer != "done":
            raise HarnessError("the tests' keyboard did not type %s: %r" % (keysyms, answer))

    def stop(self):
        try:
            self._process.stdin.close()
            self._process.wait(TIMEOUT)
        except (OSError, subprocess.TimeoutExpired):
            self._process.kill()
        self._process.stdout.close()


class NestedSway(Sway):
    """A sway whose outputs are windows on the test's sway: closing such a window unplugs its
    output, which a headless sway 1.7 cannot do (it refuses to disable a headless output).
    It has no input devices of its own."""

    output_name = "WL-%d"
    config_name = "sway-nested.config"

    def __init__(self, parent, outputs):
        super().__init__(parent.workdir, outputs, runtime="run-nested")
        self.parent = parent

    def backend_env(self):
        return {"WLR_BACKENDS": "wayland", "WLR_WL_OUTPUTS": str(len(self.outputs)),
                "WAYLAND_DISPLAY": os.path.join(self.parent.runtime, self.parent.display)}

    def start_devices(self):
        pass

    def unplug(self, number):
        """Closes the window of output WL-<number>: the output goes."""
        self.parent.run("swaymsg", '[title="wlroots - %s"] kill' % (self.output_name % number))

    def stop(self):
        for process in reversed(self._processes):
            process.stop()


def ask_sync(socket_path, number, timeout=TIMEOUT):
    """Writes a numbered line to a program's sync socket and reads its answer (JSON); OSError
    when nothing answers there."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.settimeout(timeout)
        s.connect(socket_path)
        s.sendall(b"%d\n" % number)
        answer = b""
        while not answer.endswith(b"\n"):
            got = s.recv(4096)
            if not got:
                break
            answer += got
    return json.loads(answer)


class WaylandBar(Process):
    """A running copy of the bar on the test's sway."""

    def __init__(self, sway, program, env=None):
        self.sway = sway
        self.socket_path = os.path.join(sway.runtime, "pellago-sync-%d" % id(self))
        env = dict(env or sway.env())
        env["PELLAGO_SYNC_SOCKET"] = self.socket_path
        log = os.path.join(sway.workdir, "bar-%d.log" % id(self))
        super().__init__(sway.wrapper() + [program.executable], env, sway.home, log)
        sway._processes.append(self)
        self._counter = 0
        self.state = None
        self.reply = None

    def sync(self, timeout=TIMEOUT):
        """Waits until the bar has handled everything sway sent it before and its frames are
        in sway's hands; returns the first bar's state (shown, layer, reserved, edge, factor,
        output, and "frames": when its last frames went out, in ms of the monotonic clock) and
        keeps all of them in self.bars, and the whole answer in self.reply: with the
        open menu and windows of controls ("menu", "windows"), the top-level windows as the
        bar's logic enumerates them ("toplevels") with the active one ("active"), and how often
        its loop woke to sway's events ("reads")."""
        self._counter += 1
        try:
            self.reply = ask_sync(self.socket_path, self._counter, timeout)
        except OSError as error:
            raise HarnessError("the bar did not answer the sync: %s\n%s"
                               % (error, self.output())) from None
        self.bars = self.reply["bars"]
        self.state = self.bars[0] if self.bars else None
        return self.state

    def wait_ready(self, timeout=TIMEOUT):
        """Waits for the bar's loop to answer and its surface to be shown."""
        _poll(lambda: os.path.exists(self.socket_path) or not self.running(),
              "the bar never listened for syncs", timeout)
        if not self.running():
            raise HarnessError("the bar ended at start:\n" + self.output())
        return _poll(lambda: (self.sync(timeout) or {}).get("visible") and self.state,
                     "the bar's surface was never shown\n" + self.output(), timeout)

    def at(self, x, y=bar_geometry.MIDDLE_Y):
        """The layout point of a place on the bar, given in the bar's own pixels from its
        top-left corner (the middle of that pixel on a scaled bar)."""
        shown, scale = self.state["shown"], self.state["scale"]
        return shown[0] + x * scale + scale // 2, shown[1] + y * scale + scale // 2

    def drag(self, x, y, steps):
        """Presses on the bar at its (x, y) and moves by the steps [(dx, dy), ...] (layout
        points), syncing after each, then releases where the last step ended."""
        px, py = self.at(x, y)
        self.sway.press(px, py)
        self.sync()
        for dx, dy in steps:
            px, py = px + dx, py + dy
            self.sway.move(px, py)
            self.sync()
        self.sway.release(px, py)
        return self.sync()


class WaylandTest(unittest.TestCase):
    """A test on a fresh headless sway with a fresh program directory."""

    outputs = [Output(1024, 768)]
    xwayland = False  # Xwayland for X clients, started by sway (swaymsg exec) on this display

    def setUp(self):
        super().setUp()
        for tool in ("sway", "grim", "swaymsg"):
            if not shutil.which(tool):
                self.skipTest("%s is not installed" % tool)
        self.workdir = tempfile.mkdtemp(prefix="pellago-wl-")
        self.addCleanup(shutil.rmtree, self.workdir, ignore_errors=True)
        self.addCleanup(keep_if_failed, self, self.workdir)
        self.sway = Sway(self.workdir, self.outputs, self.xwayland)
        self.addCleanup(self.sway.stop)
        self.sway.start()
        self.program = Program(self.workdir)
        self.sway.give(self.program.path)

    def launch_bar(self, env=None, sway=None):
        return WaylandBar(sway or self.sway, self.program, env)

    def nested_sway(self, outputs, more_outputs=()):
        """A sway of those outputs inside the test's (NestedSway), started."""
        nested = NestedSway(self.sway, outputs)
        self.addCleanup(nested.stop)
        nested.start(more_outputs)
        return nested

    def start_bar(self, ini=None, env=None, sway=None):
        """Starts the bar (on the test's sway, or that one), with this settings file when given,
        and waits until it is shown. A bar this test started before is ended first (one copy per
        display)."""
        sway = sway or self.sway
        for process in sway._processes:
            if isinstance(process, WaylandBar):
                process.stop()
        if ini is not None:
            self.program.write_ini(ini)
            sway.give(self.program.path)
        bar = self.launch_bar(env=env, sway=sway)
        bar.wait_ready()
        return bar
