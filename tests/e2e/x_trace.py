"""A program's X traffic, as xtrace lists it: xtrace stands between the program and the X server
as a display of its own, and writes down every request with its size, every reply, event and
error, each with the time it passed.

    trace = XTrace(desktop)                       # a program started with DISPLAY=trace.display
    bar = Bar(desktop, program, env=desktop.env(DISPLAY=trace.display))
    requests = [m for m in trace.messages() if m.to_server]
"""

import atexit
import collections
import fcntl
import os
import re
import socket
import time

from harness import TIMEOUT, HarnessError

# "1940.356 000:<:0006:  8: XKEYBOARD-Request(135,0): UseExtension major=1 minor=0", and from the
# server "... 000:>:0004:32: Reply to GetProperty: ..." or "... 000:>:01a4: Event NoExposure(14)".
LINE = re.compile(r"^(?P<time>\d+\.\d+) \d+:(?P<way>[<>]):[0-9a-f]+:\s*(?:(?P<size>\d+):)?"
                  r"\s*(?P<text>.*)$")
REQUEST = re.compile(r"Request\([0-9,]+\): (?P<name>\w+)")
# Events and errors carry no size in the listing: each is 32 bytes on the wire.
EVENT_BYTES = 32

Message = collections.namedtuple("Message", "time to_server size name")


def parse(line):
    """The message of one line of the listing, or None for another line."""
    match = LINE.match(line)
    if not match:
        return None
    text = match.group("text")
    request = REQUEST.search(text)
    name = request.group("name") if request else text.split(":")[0].split("(")[0].strip()
    size = int(match.group("size")) if match.group("size") else EVENT_BYTES
    return Message(float(match.group("time")), match.group("way") == "<", size, name)


def _lock_holder_lives(lock):
    try:
        with open(lock, encoding="ascii") as held:
            os.kill(int(held.read().strip() or "0"), 0)
        return True
    except (FileNotFoundError, ValueError, ProcessLookupError):
        return False
    except OSError:
        return True


def _socket_answers(path):
    """Whether a server listens on the socket; one left by a killed server answers nothing."""
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.connect(path)
        return True
    except FileNotFoundError:
        return False
    except ConnectionRefusedError:
        os.unlink(path)
        return False
    except OSError:
        return True
    finally:
        probe.close()


def _claimed(number):
    """Claims the display number with its lock file, made only if none stands, as an X server
    claims one: two tests starting xtrace at once never take the same number. A lock left by a
    process that has ended, and a socket nobody listens on (xtrace leaves its socket when it is
    killed), are taken over."""
    lock = "/tmp/.X%d-lock" % number
    if _lock_holder_lives(lock):
        return False
    try:
        os.unlink(lock)
    except FileNotFoundError:
        pass
    try:
        fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    except FileExistsError:
        return False
    os.write(fd, b"%10d\n" % os.getpid())
    os.close(fd)
    atexit.register(lambda: os.path.exists(lock) and os.unlink(lock))
    if _socket_answers("/tmp/.X11-unix/X%d" % number):
        os.unlink(lock)
        return False
    return True


# Held while a test claims a number: a test that found a lock missing (or its holder ended)
# removes it and makes its own, and another one making its own in between would have it
# removed, and both would take the number.
CLAIMS = "/tmp/.pellago-xtrace-claims"


def free_display_number():
    claims = os.open(CLAIMS, os.O_RDONLY | os.O_CREAT, 0o444)
    try:
        fcntl.flock(claims, fcntl.LOCK_EX)
        for number in range(600 + os.getpid() % 300, 1000):
            if _claimed(number):
                return number
    finally:
        os.close(claims)
    raise HarnessError("no free display number for xtrace")


class XTrace:
    """xtrace on a display of its own, forwarding to the desktop's X server; it runs until the
    desktop stops."""

    def __init__(self, desktop, name="xtrace"):
        self.log = os.path.join(desktop.workdir, "%s-%d.trace" % (name, id(self)))
        for _ in range(5):
            number = free_display_number()
            listening = "/tmp/.X11-unix/X%d" % number
            process = desktop.spawn(["xtrace", "-n", "-k", "--monotonic-timestamps",
                                     "-d", desktop.display, "-D", ":%d" % number,
                                     "-o", self.log], name=name)
            deadline = time.monotonic() + TIMEOUT
            while process.running() and not os.path.exists(listening):
                if time.monotonic() > deadline:
                    raise HarnessError("xtrace did not listen on :%d" % number)
                time.sleep(0.01)
            if process.running():
                self.display = ":%d" % number
                self.process = process
                return
        raise HarnessError("xtrace did not start:\n" + process.output())

    def messages(self):
        """Every message listed so far, in order; a line still being written is left out."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8", errors="replace") as listing:
            lines = listing.read().split("\n")[:-1]
        return [message for message in map(parse, lines) if message]

    def wait_for(self, done, since=0, timeout=TIMEOUT):
        """Waits until done(messages) is true of the messages after the first since; returns
        those messages."""
        deadline = time.monotonic() + timeout
        while True:
            messages = self.messages()[since:]
            if done(messages):
                return messages
            if time.monotonic() > deadline:
                raise HarnessError("the traffic xtrace listed never was as awaited")
            time.sleep(0.02)
