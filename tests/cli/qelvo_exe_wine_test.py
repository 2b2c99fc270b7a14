#!/usr/bin/env python3
"""qelvo.exe under wine on a COM port that is a Linux pseudo-terminal, against a controller
written apart from the project, and against the Linux qelvo on the same simulated controller:
the same bytes on the line, the same outcomes and exit statuses.

  qelvo_exe_wine_test.py QELVO_EXE LINUX_QELVO COM LINK WORK_DIR

COM must be registered in the wine prefix (WINEPREFIX) as the path LINK; scripts/test-windows
does that.
"""

import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import frame_controller as fc  # noqa: E402
from expected_frames import write_frames  # noqa: E402
from wine_programs import RUN_LIMIT_SECONDS, Programs  # noqa: E402

NO_CONTROLLER = "Controller no power or RS232 cable disconnect."
OTHER_MODULE = "the control's Module Name is not match with the writing data."
WRITE_ERROR = "Error writing data."
SETTING = "Max Speed=6000"

programs = None


def read_file(name):
    with open(os.path.join(programs.work_dir, name), "rb") as f:
        return f.read()


def read_lines(path):
    """The whole lines of a file, 0 when it is not there."""
    try:
        with open(path, "rb") as f:
            return f.read().count(b"\n")
    except FileNotFoundError:
        return 0


def write_file(name, data):
    with open(os.path.join(programs.work_dir, name), "wb") as f:
        f.write(data)


def a_controllers_block():
    return programs.simulated_block("simulated.bin")


class AgainstAnotherController(unittest.TestCase):
    def setUp(self):
        self.block = a_controllers_block()
        self.controller = fc.FrameController(programs.link, self.block)
        self.addCleanup(self.controller.close)

    def test_ports_lists_the_com_port(self):
        got = programs.windows("ports", port=False)
        self.assertEqual(got.status, 0, got.err)
        self.assertIn(programs.com, got.out.split("\n"))

    def test_read_gives_the_exact_block(self):
        got = programs.windows("read", "-o", "read.bin")
        self.assertEqual(got.status, 0, got.err)
        self.assertEqual(read_file("read.bin"), self.block)

    def test_port_names_of_any_form_and_length(self):
        # name given to --port, exit status, a line of the error output
        cases = [("\\\\.\\" + programs.com, 0, ""),
                 (programs.com.lower(), 0, ""),
                 ("COM" + "9" * 3000, 1, NO_CONTROLLER),
                 ("COM-none", 1, NO_CONTROLLER)]
        for name, status, error_line in cases:
            with self.subTest(name[:20]):
                got = programs.windows("read", "-o", "named.bin", "--port", name, port=False)
                self.assertEqual(got.status, status, got.err)
                self.assertIn(error_line, got.err)

    def test_write_sends_exactly_the_frames_of_a_write(self):
        changed = bytearray(self.block)
        for at in range(100, 120):  # past the module name, which the model check compares
            changed[at] ^= 0x5A
        write_file("changed.bin", changed)
        got = programs.windows("write", "changed.bin")
        self.assertEqual(got.status, 0, got.err)
        handshake = fc.frame(fc.HANDSHAKE)
        self.assertEqual(self.controller.requests, [handshake] + write_frames(bytes(changed)))
        self.assertEqual(bytes(self.controller.stored), bytes(changed))


# name, the simulator's options, the command, the exit status and a line of its error output
# that both tools must give (None: compared with the Linux tool only), and whether its
# standard output must be the same (the monitor's live values move).
CASES = [
    ("read", [], ["read"], 0, None, True),
    ("set", [], ["set", SETTING, "--verify"], 0, None, True),
    ("monitor", [], ["monitor", "--count", "3"], 0, None, False),
    ("silence", ["--silent"], ["read"], 1, NO_CONTROLLER, True),
    ("wrong checksum", ["--bad-checksum"], ["read"], 1, NO_CONTROLLER, True),
    ("another module", ["--other-module-after", "0"], ["write", "simulated.bin"], 1,
     OTHER_MODULE, True),
    ("vanishing mid-write", ["--vanish-after-blocks", "10"], ["write", "simulated.bin"], 1,
     WRITE_ERROR, True),
]


class LikeTheLinuxTool(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        a_controllers_block()

    def both(self, simulator_options, *args):
        """The command run by each tool on a fresh simulated controller of its own."""
        outcomes = []
        for run in (programs.linux, programs.windows):
            with programs.simulator(*simulator_options):
                outcomes.append(run(*args))
        return outcomes

    def assertSame(self, linux, windows, same_output=True):
        self.assertEqual(windows.status, linux.status, windows.err)
        self.assertEqual(programs.port_words(windows.err), programs.port_words(linux.err))
        if same_output:
            self.assertEqual(programs.port_words(windows.out), programs.port_words(linux.out))

    def test_commands_and_faults(self):
        for name, options, args, status, error_line, same_output in CASES:
            with self.subTest(name):
                linux, windows = self.both(options, *args)
                self.assertEqual(linux.status, status, linux.err)
                if error_line:
                    self.assertIn(error_line, windows.err)
                self.assertSame(linux, windows, same_output)

    def test_an_interrupt_stops_the_monitor_and_finishes_its_log(self):
        # Wine hands SIGINT to a console program as Ctrl+C.
        for command in (programs.linux_command, programs.windows_command):
            with self.subTest(command.__name__), programs.simulator():
                log = os.path.join(programs.work_dir, "monitor.csv")
                if os.path.exists(log):
                    os.unlink(log)
                monitor = programs.start(command("monitor", "--csv", "monitor.csv"))
                # The header and a tick in the growing log: the monitor is under way.
                while monitor.poll() is None and read_lines(log + ".tmp") < 2:
                    time.sleep(0.05)
                monitor.send_signal(signal.SIGINT)
                _, err = monitor.communicate(timeout=RUN_LIMIT_SECONDS)
                self.assertEqual(monitor.returncode, 0, err)
                self.assertFalse(os.path.exists(log + ".tmp"))
                self.assertGreaterEqual(read_lines(log), 2)

    def test_backup_diff_and_restore(self):
        outcomes = {}
        backup = "before.qbk"
        for tool, run in (("linux", programs.linux), ("windows", programs.windows)):
            with programs.simulator():
                steps = [run("backup", "-o", backup), run("set", SETTING),
                         run("diff", backup, "controller"),
                         run("restore", backup, "--yes", "--verify"),
                         run("diff", backup, "controller")]
            outcomes[tool] = (steps, read_file(backup))
        # diff exits 1 when the two differ: after the set, not after the restore.
        self.assertEqual([step.status for step in outcomes["linux"][0]], [0, 0, 1, 0, 0])
        for (linux, windows) in zip(outcomes["linux"][0], outcomes["windows"][0]):
            self.assertSame(linux, windows)
        # The same file, but for the time it was made.
        linux_rows, windows_rows = [
            [line for line in data.decode().split("\n") if not line.startswith("Created:")]
            for data in (outcomes["linux"][1], outcomes["windows"][1])]
        self.assertEqual(windows_rows, linux_rows)


def main():
    global programs
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    programs = Programs(*sys.argv[1:])
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
