"""A controller written apart from the project's own simulated one, so that a test of the
tool's bytes on the line does not take them from the code under test.

It serves a pseudo-terminal reached through a symbolic link, answers the handshake, Prepare,
Read block, Write block and Commit, keeps a 512-byte block (Write block stages, Commit stores)
and records every request frame it received, in order.
"""

import os
import pty
import select
import threading
import tty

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
    def __init__(self, link, block):
        assert len(block) == BLOCK_SIZE
        self.stored = bytearray(block)
        self.staged = bytearray(block)
        self.requests = []  # every request frame, as bytes
        self.master, self.slave = pty.openpty()
        tty.setraw(self.master)
        self.link = link
        if os.path.lexists(link):
            os.unlink(link)
        os.symlink(os.ttyname(self.slave), link)
        self._stop_read, self._stop_write = os.pipe()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def close(self):
        os.write(self._stop_write, b"x")
        self._thread.join()
        if os.path.lexists(self.link):
            os.unlink(self.link)
        for fd in (self.master, self.slave, self._stop_read, self._stop_write):
            os.close(fd)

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
            readable, _, _ = select.select([self.master, self._stop_read], [], [])
            if self._stop_read in readable:
                return
            pending += os.read(self.master, 4096)
            while len(pending) >= 2 and len(pending) >= pending[1] + 3:
                size = pending[1] + 3
                request = bytes(pending[:size])
                del pending[:size]
                self.requests.append(request)
                if sum(request[:-1]) % 256 != request[-1]:
                    continue
                reply = self._reply(request)
                if reply:
                    os.write(self.master, reply)
