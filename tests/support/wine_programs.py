"""The Linux qelvo, its simulated controller and qelvo.exe under wine, run side by side on one
serial line: the controller serves a pseudo-terminal behind a symbolic link, which the Linux
tool opens by that path and the wine prefix (WINEPREFIX) has registered as a COM port.
"""

import os
import signal
import subprocess
import time
from dataclasses import dataclass

# No run of the tool takes this long unless it hangs.
RUN_LIMIT_SECONDS = 120


@dataclass
class Outcome:
    status: int
    out: str
    err: str
    seconds: float


class Programs:
    def __init__(self, exe, linux_qelvo, com, link, work_dir):
        self.exe = exe
        self.linux_qelvo = linux_qelvo
        self.com = com
        self.link = link
        self.work_dir = work_dir
        os.makedirs(work_dir, exist_ok=True)

    def _run(self, command):
        start = time.monotonic()
        done = subprocess.run(command, cwd=self.work_dir, capture_output=True,
                              timeout=RUN_LIMIT_SECONDS)
        seconds = time.monotonic() - start
        # Programs built by mingw end their lines with CR LF.
        text = [s.decode("utf-8", "replace").replace("\r\n", "\n") for s in (done.stdout, done.stderr)]
        return Outcome(done.returncode, text[0], text[1], seconds)

    def windows_command(self, *args, port=True):
        """qelvo.exe under wine, on the COM port unless `port` is False."""
        return ["wine", self.exe, *args, *(["--port", self.com] if port else [])]

    def linux_command(self, *args, port=True):
        """The Linux qelvo, on the link's path unless `port` is False."""
        return [self.linux_qelvo, *args, *(["--port", self.link] if port else [])]

    def windows(self, *args, port=True):
        return self._run(self.windows_command(*args, port=port))

    def linux(self, *args, port=True):
        return self._run(self.linux_command(*args, port=port))

    def start(self, command):
        """A run of the tool that goes on until it is stopped."""
        return subprocess.Popen(command, cwd=self.work_dir, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE)

    def port_words(self, text):
        """The text with the port's name, which differs between the two, made the same."""
        return text.replace(self.com, "PORT").replace(self.link, "PORT")

    def simulated_block(self, name):
        """The block of the project's simulated controller, which a tool takes as a real one,
        read into the file `name` of the work folder."""
        got = self.linux("read", "--simulate", "--unpaced", "-o", name, port=False)
        assert got.status == 0, got.err
        with open(os.path.join(self.work_dir, name), "rb") as f:
            return f.read()

    def simulator(self, *options):
        return LinuxSimulator(self.linux_qelvo, self.link, options)


class LinuxSimulator:
    """`qelvo sim` on the link's path, for the length of a with-block."""

    def __init__(self, qelvo, link, options):
        self.command = [qelvo, "sim", "--link", link, "--seconds", str(RUN_LIMIT_SECONDS), *options]
        self.process = None

    def __enter__(self):
        self.process = subprocess.Popen(self.command, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        # The first line is the port's path, printed once the controller serves it.
        if not self.process.stdout.readline():
            raise RuntimeError("qelvo sim did not start: " + self.process.stderr.read().decode())
        return self

    def __exit__(self, *_):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=RUN_LIMIT_SECONDS)
        self.process.stdout.close()
        self.process.stderr.close()
