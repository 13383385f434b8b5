"""What the benchmarks on a real X server share: the end-to-end harness's desktop and program
folder, programs started and timed by pellago_xprobe, and the rows of bench/run.sh's table."""

import contextlib
import json
import os
import shutil
import signal
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import TIMEOUT, Desktop, HarnessError, Program  # noqa: E402,F401


@contextlib.contextmanager
def run_desktop(window_manager):
    """Xvfb, under openbox with two desktops or without a window manager, and a folder for the
    run; both go afterwards."""
    workdir = tempfile.mkdtemp(prefix="pellago-bench-")
    desktop = Desktop(workdir, window_manager=window_manager)
    try:
        desktop.start()
        if window_manager:
            desktop.run("wmctrl", "-n", "2")
        yield desktop, workdir
    finally:
        desktop.stop()
        shutil.rmtree(workdir, ignore_errors=True)


def openbox_desktop():
    return run_desktop(True)


def bare_desktop():
    return run_desktop(False)


def start_timed(desktop, argv, log):
    """Starts the program through the probe; returns its pid and the ms until it was mapped."""
    out = desktop.xprobe("start", *argv, "--log", log, "--timeout", str(TIMEOUT))
    answer = json.loads(out.strip().splitlines()[-1])
    return answer["pid"], answer["ms"]


def start_painted(desktop, argv, log):
    """Starts the program through the probe just after a turn of the second; returns its pid,
    the ms until its first full paint and the ms until its window was mapped."""
    out = desktop.xprobe("start-painted", *argv, "--log", log, "--timeout", str(TIMEOUT))
    answer = json.loads(out.strip().splitlines()[-1])
    return answer["pid"], answer["ms"], answer["mapped_ms"]


def ended(pid):
    """True once the process is gone or a zombie (it is not ours to reap)."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def stop(pid):
    """Ends a program the probe started (in a session of its own) and waits for its end."""
    try:
        os.killpg(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + TIMEOUT
    while not ended(pid):
        if time.monotonic() > deadline:
            os.killpg(pid, signal.SIGKILL)
            break
        time.sleep(0.01)


def settled_program(workdir):
    """The program folder of the harness, written back to disk: a file just copied is dirty in
    the page cache, and the program's pages mapped from it would count as its private dirty
    memory until the kernel writes them."""
    program = Program(workdir)
    os.sync()
    return program


# The name another build's figures are printed beside.
BESIDE = "the other build"


def program_beside(workdir, folder, settings, give=None):
    """A program folder like the bar's, with the programs of the build in that folder (e.g. one
    kept from before a change; a build from before pellago-x11 has only the other two) and the
    settings; give(path) hands it to the user the programs run as."""
    os.makedirs(os.path.join(workdir, "beside"))
    program = Program(os.path.join(workdir, "beside"))
    for name in ("pellago", "pellago-x11", "pellago-wayland"):
        if os.path.exists(os.path.join(folder, name)):
            shutil.copy2(os.path.join(folder, name), program.path)
    program.write_ini(settings)
    os.sync()
    if give:
        give(program.path)
    return program


def row(label, ours, peer_label, peer, unit, digits=1, goal="", ratio=None):
    """One row: the bar's figure, the peer's, their ratio (ours / peer unless given), and the
    goal the ratio has, if any."""
    ratio = "%.2f" % (ratio if ratio is not None else ours / peer) if peer else "-"
    print("| %s | %.*f %s | %s: %.*f %s | %s | %s |" % (label, digits, ours, unit, peer_label,
                                                      digits, peer, unit, ratio, goal))
