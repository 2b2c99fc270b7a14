#!/usr/bin/env python3
"""The device at the far end of a COM port, for the Win32 serial tests under wine.

Windows programs cannot make pseudo-terminals, so this Linux program makes them and maps them
into the wine prefix ($WINEPREFIX, else ~/.wine) as two COM ports: DATA, the port under test,
and CONTROL, the line on which the test tells the device what to do. One command a line, one
line in answer:

  write HEX        the device sends these bytes                                    -> ok
  read N MS        what the device received since the last read, up to N bytes, waiting
                   up to MS ms for them                                            -> HEX
  answer HEX HEX   from now on each request of the first bytes gets the second     -> ok
  fresh            a new terminal on the same path, set up as a fresh one is, and the
                   device forgets its answers and what it received                 -> ok
  fill             the device stops reading and fills the line, so that nothing more the
                   port writes can go out                                          -> ok
  mess             leaves the line as another program might: 2400 baud, 7 bits, even
                   parity, 2 stop bits, RTS/CTS, XON/XOFF, echo, CR/LF mapping     -> ok
  line             the line as the port left it, e.g. "19200 cs8 -parenb -cstopb crtscts
                   -ixon -ixoff -icrnl -opost -echo -icanon"
  vanish           the device goes as a pulled USB adapter does: the terminal hangs up
                   and its path disappears                                         -> ok
  back             a new device on the same path, set up as a fresh terminal is    -> ok

Every wait of the test is on an answer; the device never acts on a timer of its own.

  com_port_peer.py start STATE_DIR DATA_COM CONTROL_COM   starts the device in the background
  com_port_peer.py stop STATE_DIR                         ends it and unmaps the ports

HEX is bytes as two hex digits each, without spaces ("-" for none).
"""

import os
import pty
import select
import signal
import sys
import termios
import time
import tty

# A device nobody talks to for this long ends by itself, in case the cleanup never runs.
IDLE_SECONDS = 600

BAUD_NAMES = {getattr(termios, "B" + str(b)): str(b) for b in (2400, 9600, 19200, 38400, 115200)}


def dosdevices():
    prefix = os.environ.get("WINEPREFIX") or os.path.expanduser("~/.wine")
    return os.path.join(prefix, "dosdevices")


def map_port(com, target):
    link = os.path.join(dosdevices(), com.lower())
    if os.path.lexists(link):
        os.unlink(link)
    os.symlink(target, link)


def unmap_port(com):
    try:
        os.unlink(os.path.join(dosdevices(), com.lower()))
    except FileNotFoundError:
        pass  # the other of stop and the device's own ending was first


def hex_of(data):
    return data.hex().upper() or "-"


def bytes_of(text):
    return b"" if text == "-" else bytes.fromhex(text)


class Terminal:
    """A pseudo-terminal whose slave is reached through a symbolic link. The device keeps a
    slave descriptor of its own, so its master sees no hang-up while the port is closed."""

    def __init__(self, link):
        self.master, self.slave = pty.openpty()
        self.link = link
        if os.path.lexists(link):
            os.unlink(link)
        os.symlink(os.ttyname(self.slave), link)

    def close(self):
        if os.path.lexists(self.link):
            os.unlink(self.link)
        os.close(self.slave)
        os.close(self.master)


def line_report(fd):
    iflag, oflag, cflag, lflag, _, ospeed, _ = termios.tcgetattr(fd)
    size = {termios.CS5: "cs5", termios.CS6: "cs6", termios.CS7: "cs7", termios.CS8: "cs8"}
    words = [BAUD_NAMES.get(ospeed, "other"), size[cflag & termios.CSIZE]]
    for name, flags, bit in (
        ("parenb", cflag, termios.PARENB),
        ("cstopb", cflag, termios.CSTOPB),
        ("crtscts", cflag, termios.CRTSCTS),
        ("ixon", iflag, termios.IXON),
        ("ixoff", iflag, termios.IXOFF),
        ("icrnl", iflag, termios.ICRNL),
        ("opost", oflag, termios.OPOST),
        ("echo", lflag, termios.ECHO),
        ("icanon", lflag, termios.ICANON),
    ):
        words.append(name if flags & bit else "-" + name)
    return " ".join(words)


def mess_up(fd):
    attrs = termios.tcgetattr(fd)
    attrs[0] |= termios.IXON | termios.IXOFF | termios.ICRNL
    attrs[1] |= termios.OPOST | termios.ONLCR
    attrs[2] = (attrs[2] & ~termios.CSIZE) | termios.CS7 | termios.PARENB | termios.CSTOPB
    attrs[2] |= termios.CRTSCTS
    attrs[3] |= termios.ECHO | termios.ICANON
    attrs[4] = attrs[5] = termios.B2400
    termios.tcsetattr(fd, termios.TCSANOW, attrs)


class Device:
    def __init__(self, state_dir):
        self.data_link = os.path.join(state_dir, "data")
        self.data = Terminal(self.data_link)
        self.control = Terminal(os.path.join(state_dir, "control"))
        tty.setraw(self.control.master)
        self.received = bytearray()
        self.answers = []
        self.deaf = False
        self.pending_read = None  # (count, deadline)
        self.command = bytearray()
        self.last_command = time.monotonic()

    def reply(self, text):
        os.write(self.control.master, text.encode() + b"\n")

    def on_data(self):
        try:
            chunk = os.read(self.data.master, 4096)
        except OSError:
            return  # nobody has the port open
        self.received += chunk
        for request, answer in self.answers:
            at = self.received.find(request)
            if at >= 0:
                del self.received[: at + len(request)]
                os.write(self.data.master, answer)

    def finish_read(self, force):
        count, deadline = self.pending_read
        if len(self.received) >= count or force or time.monotonic() >= deadline:
            got = bytes(self.received[:count])
            del self.received[:count]
            self.pending_read = None
            self.reply(hex_of(got))

    def run_command(self, words):
        name, args = words[0], words[1:]
        if name == "write":
            os.write(self.data.master, bytes_of(args[0]))
        elif name == "read":
            self.pending_read = (int(args[0]), time.monotonic() + int(args[1]) / 1000)
            self.finish_read(False)
            return
        elif name == "answer":
            self.answers.append((bytes_of(args[0]), bytes_of(args[1])))
        elif name == "fresh":
            if self.data:
                self.data.close()
            self.data = Terminal(self.data_link)
            self.received.clear()
            self.answers = []
            self.deaf = False
        elif name == "fill":
            self.fill()
        elif name == "mess":
            mess_up(self.data.master)
        elif name == "line":
            self.reply(line_report(self.data.master))
            return
        elif name == "vanish":
            self.data.close()
            self.data = None
            self.received.clear()
        elif name == "back":
            self.data = Terminal(self.data_link)
        else:
            self.reply("unknown command " + name)
            return
        self.reply("ok")

    def fill(self):
        self.deaf = True
        os.set_blocking(self.data.slave, False)
        # The terminal moves bytes on to the master's side in the background: fill until a
        # whole round takes nothing.
        took_some = True
        while took_some:
            took_some = False
            try:
                while os.write(self.data.slave, bytes(4096)) > 0:
                    took_some = True
            except BlockingIOError:
                pass
            time.sleep(0.05)

    def on_control(self):
        self.command += os.read(self.control.master, 4096)
        while b"\n" in self.command and self.pending_read is None:
            line, _, rest = bytes(self.command).partition(b"\n")
            self.command = bytearray(rest)
            self.last_command = time.monotonic()
            words = line.decode().replace("\r", "").split()
            if words:
                self.run_command(words)

    def serve(self):
        while time.monotonic() - self.last_command < IDLE_SECONDS:
            listening = self.data and not self.deaf
            fds = [self.control.master] + ([self.data.master] if listening else [])
            timeout = 0.005 if self.pending_read else 1.0
            readable, _, _ = select.select(fds, [], [], timeout)
            if listening and self.data.master in readable:
                self.on_data()
            if self.pending_read:
                self.finish_read(False)
            if self.control.master in readable:
                self.on_control()


def start(state_dir, data_com, control_com):
    os.makedirs(state_dir, exist_ok=True)
    ready_read, ready_write = os.pipe()
    if os.fork() != 0:
        os.close(ready_write)
        answer = os.read(ready_read, 4096).decode()
        if answer != "ready":
            sys.exit("com_port_peer: " + (answer or "the device did not start"))
        return
    os.close(ready_read)
    os.setsid()
    log = os.open(os.path.join(state_dir, "log"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
    null = os.open(os.devnull, os.O_RDONLY)
    os.dup2(null, 0)
    os.dup2(log, 1)
    os.dup2(log, 2)
    try:
        device = Device(state_dir)
        map_port(data_com, device.data_link)
        map_port(control_com, device.control.link)
        with open(os.path.join(state_dir, "pid"), "w") as f:
            f.write("%d %s %s\n" % (os.getpid(), data_com, control_com))
    except Exception as error:  # told to the starting process, which fails the fixture
        os.write(ready_write, str(error).encode())
        os._exit(1)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    os.write(ready_write, b"ready")
    os.close(ready_write)
    try:
        device.serve()
    finally:
        unmap_port(data_com)
        unmap_port(control_com)


def stop(state_dir):
    pid_file = os.path.join(state_dir, "pid")
    try:
        with open(pid_file) as f:
            pid, data_com, control_com = f.read().split()
    except FileNotFoundError:
        return
    os.unlink(pid_file)
    try:
        os.kill(int(pid), signal.SIGTERM)
    except ProcessLookupError:
        pass
    unmap_port(data_com)
    unmap_port(control_com)


def main(argv):
    if len(argv) == 5 and argv[1] == "start":
        start(argv[2], argv[3], argv[4])
    elif len(argv) == 3 and argv[1] == "stop":
        stop(argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
