"""A controller written apart from the project's own simulated one, so that a test of the
tool's bytes on the line does not take them from the code under test.

It serves a pseudo-terminal reached through a symbolic link, answers the handshake, Prepare,
Read block, Write block and Commit, keeps a 512-byte block (Write block stages, Commit stores)
and records every request frame it received, in order.

Made to vanish after a number of Write blocks, it goes away as an unplugged adapter does: the
pseudo-terminal is closed under whoever holds it and the link removed, until come_back().
"""

import os
import pty
import select
import threading
import tty

_STOP = b"s"
_RESCAN = b"r"  # the terminal changed: select on the new one

HANDSHAKE = 0x11
PREPARE = 0xF1
READ_BLOCK = 0xF2
WRITE_BLOCK = 0xF3
COMMIT = 0xF4
BLOCK_SIZE = 512
READ_BLOCK_BYTES = 16
# The third payload byte of the handshake reply names a controller that takes configuration.
HANDSHAKE_REPLY_PAYLOAD = bytes([0x00, 0x00, 0x01])


def frame(command, payload=b""):
    body = bytes([command, len(payload)]) + payload
    return body + bytes([sum(body) % 256])


class FrameController:
    def __init__(self, link, block, vanish_after_write_blocks=None):
        assert len(block) == BLOCK_SIZE
        self.stored = bytearray(block)
        self.staged = bytearray(block)
        self.requests = []  # every request frame, as bytes
        self.link = link
        self.vanished = threading.Event()
        self._write_blocks_left = vanish_after_write_blocks
        self._open_terminal()
        self._wake_read, self._wake_write = os.pipe()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def close(self):
        os.write(self._wake_write, _STOP)
        self._thread.join()
        self._close_terminal()
        for fd in (self._wake_read, self._wake_write):
            os.close(fd)

    def come_back(self):
        """The port back after it vanished, at the same link, with the same stored block."""
        assert self.vanished.is_set()
        self._open_terminal()
        self.vanished.clear()
        os.write(self._wake_write, _RESCAN)

    def _open_terminal(self):
        self.master, self.slave = pty.openpty()
        tty.setraw(self.master)
        if os.path.lexists(self.link):
            os.unlink(self.link)
        os.symlink(os.ttyname(self.slave), self.link)

    def _close_terminal(self):
        if os.path.lexists(self.link):
            os.unlink(self.link)
        if self.master is not None:
            os.close(self.master)
            os.close(self.slave)
        self.master = self.slave = None

    def _vanish(self):
        self._close_terminal()
        self.vanished.set()

    def _reply(self, request):
        command, payload = request[0], request[2:-1]
        if command == HANDSHAKE:
            return frame(HANDSHAKE, HANDSHAKE_REPLY_PAYLOAD)
        if command in (PREPARE, COMMIT):
            if command == COMMIT:
                self.stored[:] = self.staged
            return frame(command)
        address = payload[0] + 256 * payload[2]
        count = payload[1]
        if command == READ_BLOCK:
            data = bytes(self.stored[address : address + count])
            return frame(READ_BLOCK, data.ljust(READ_BLOCK_BYTES, b"\0"))
        if command == WRITE_BLOCK:
            self.staged[address : address + count] = payload[3 : 3 + count]
            return frame(WRITE_BLOCK)
        return None  # a command this controller does not know goes unanswered

    def _serve(self):
        pending = bytearray()
        while True:
            watched = [self._wake_read] + ([self.master] if self.master is not None else [])
            readable, _, _ = select.select(watched, [], [])
            if self._wake_read in readable:
                if os.read(self._wake_read, 1) == _STOP:
                    return
                pending.clear()
                continue
            pending += os.read(self.master, 4096)
            while len(pending) >= 2 and len(pending) >= pending[1] + 3:
                size = pending[1] + 3
                request = bytes(pending[:size])
                del pending[:size]
                self.requests.append(request)
                if sum(request[:-1]) % 256 != request[-1]:
                    continue
                if request[0] == WRITE_BLOCK and self._write_blocks_left is not None:
                    self._write_blocks_left -= 1
                    if self._write_blocks_left == 0:
                        # Gone before answering: the tool waits on a port that is no more.
                        self._vanish()
                        pending.clear()
                        break
                reply = self._reply(request)
                if reply:
                    os.write(self.master, reply)
