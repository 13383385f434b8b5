"""When a Wayland client first hands the compositor a frame: a relay between one client and the
compositor that passes every byte and file descriptor on as it comes, and reads the client's
requests on the way for the first wl_surface.commit of a surface with a buffer larger than one
pixel attached (a 1x1 buffer is an invisible helper surface, not a frame).

It knows only what that takes: wl_display.get_registry, wl_registry.bind of wl_compositor and
wl_shm, wl_compositor.create_surface, wl_shm.create_pool, wl_shm_pool.create_buffer (for the
size), wl_surface.attach and wl_surface.commit. Buffers made elsewhere (dmabuf) count as frames.

    relay = FirstFrameRelay(runtime_dir, compositor_socket, owner_uid, owner_gid)
    ... start the client with WAYLAND_DISPLAY=relay.name ...
    relay.first_frame.wait(timeout)   # relay.first_frame_time: time.monotonic() of the commit
"""

import array
import os
import selectors
import socket
import struct
import threading
import time

_MAX_FDS = 28  # libwayland sends at most this many descriptors with one message


class _RequestReader:
    """Follows the client's requests, from the raw bytes, for the first committed frame."""

    def __init__(self, on_frame):
        self._pending = b""
        self._registries = set()
        self._interfaces = {}  # object id -> "wl_compositor" | "wl_shm" | ...
        self._buffer_sizes = {}  # buffer id -> (w, h)
        self._attached = {}  # surface id -> buffer id (0: none)
        self._on_frame = on_frame
        self.done = False

    def feed(self, data):
        self._pending += data
        while len(self._pending) >= 8 and not self.done:
            sender, word = struct.unpack_from("=II", self._pending)
            size, opcode = word >> 16, word & 0xFFFF
            if size < 8 or len(self._pending) < size:
                return
            self._request(sender, opcode, self._pending[8:size])
            self._pending = self._pending[size:]

    def _request(self, sender, opcode, args):
        kind = self._interfaces.get(sender)
        if sender == 1 and opcode == 1:  # wl_display.get_registry(new_id)
            self._registries.add(struct.unpack_from("=I", args)[0])
        elif sender in self._registries and opcode == 0:  # bind(name, interface, version, id)
            length = struct.unpack_from("=I", args, 4)[0]
            interface = args[8:8 + length - 1].decode(errors="replace")
            new_id = struct.unpack_from("=I", args, 8 + (length + 3) // 4 * 4 + 4)[0]
            self._interfaces[new_id] = interface
        elif kind == "wl_compositor" and opcode == 0:  # create_surface(id)
            self._interfaces[struct.unpack_from("=I", args)[0]] = "wl_surface"
        elif kind == "wl_shm" and opcode == 0:  # create_pool(id, fd, size)
            self._interfaces[struct.unpack_from("=I", args)[0]] = "wl_shm_pool"
        elif kind == "wl_shm_pool" and opcode == 0:  # create_buffer(id, offset, w, h, ...)
            new_id, _, w, h = struct.unpack_from("=Iiii", args)
            self._buffer_sizes[new_id] = (w, h)
        elif kind == "wl_surface" and opcode == 1:  # attach(buffer, x, y)
            self._attached[sender] = struct.unpack_from("=I", args)[0]
        elif kind == "wl_surface" and opcode == 6:  # commit
            buffer = self._attached.pop(sender, 0)
            w, h = self._buffer_sizes.get(buffer, (2, 2))
            if buffer and w * h > 1:
                self.done = True
                self._on_frame()


class FirstFrameRelay:
    """A listening socket in the runtime directory that relays one client to the compositor."""

    def __init__(self, runtime_dir, compositor_socket, uid=None, gid=None):
        self.name = "wayland-relay-%d-%d" % (os.getpid(), id(self))
        self._path = os.path.join(runtime_dir, self.name)
        self._compositor = compositor_socket
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(self._path)
        if uid is not None:
            os.chown(self._path, uid, gid)
        self._listener.listen(1)
        self.first_frame = threading.Event()
        self.first_frame_time = None
        self._closing = False
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _frame(self):
        self.first_frame_time = time.monotonic()
        self.first_frame.set()

    def _run(self):
        try:
            client, _ = self._listener.accept()
        except OSError:
            return
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.connect(self._compositor)
        reader = _RequestReader(self._frame)
        selector = selectors.DefaultSelector()
        selector.register(client, selectors.EVENT_READ, (server, reader))
        selector.register(server, selectors.EVENT_READ, (client, None))
        try:
            while not self._closing:
                for key, _ in selector.select(timeout=0.2):
                    if not self._pass_on(key.fileobj, *key.data):
                        return
        finally:
            selector.close()
            client.close()
            server.close()

    @staticmethod
    def _pass_on(source, target, reader):
        fds = array.array("i")
        try:
            data, ancillary, _, _ = source.recvmsg(65536,
                                                   socket.CMSG_SPACE(_MAX_FDS * fds.itemsize))
        except OSError:
            return False
        for level, kind, payload in ancillary:
            if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                fds.frombytes(payload[:len(payload) - len(payload) % fds.itemsize])
        if not data:
            return False
        try:
            target.sendmsg([data], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, fds)] if fds else [])
        except OSError:
            return False  # the other end went: the relay is over
        finally:
            for fd in fds:
                os.close(fd)
        if reader and not reader.done:
            reader.feed(data)
        return True

    def close(self):
        self._closing = True
        self._listener.close()
        try:
            os.unlink(self._path)
        except OSError:
            pass
