#!/usr/bin/env python3
"""qelvo-user-app.exe under wine on a COM port that is a Linux pseudo-terminal: this script
serves the controllers on the Linux side and runs, for each case, one case of the Win32 driver
(win32_port_drive_test.cpp), which starts the window on the port and works it. The two meet in
a shared folder: a file appears there when one side has seen what the other waits for.

  win32_port_drive_test.py DRIVER_EXE LINUX_QELVO COM LINK WORK_DIR

COM must be registered in the wine prefix (WINEPREFIX) as the path LINK; scripts/test-windows
does that.
"""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import expected_frames as ef  # noqa: E402
import frame_controller as fc  # noqa: E402
from wine_programs import RUN_LIMIT_SECONDS, Programs  # noqa: E402

DRIVER_SUITE = "PortDrive."
RETRY_ASKED = "retry-asked"
PORT_BACK = "port-back"
POLL_SECONDS = 0.01
# The Write block after which the controller vanishes: mid-write.
VANISH_AFTER_WRITE_BLOCKS = 10

programs = None


def windows_path(path):
    """The path as a program under wine sees it, through the drive Z: that holds /."""
    return "Z:" + path.replace("/", "\\")


class Driver:
    """One case of the Win32 driver under wine, running while the with-block lasts."""

    def __init__(self, case):
        self.folder = os.path.join(programs.work_dir, case)
        os.makedirs(self.folder, exist_ok=True)
        for name in os.listdir(self.folder):
            os.unlink(os.path.join(self.folder, name))
        env = dict(os.environ, QELVO_DRIVE_PORT=programs.com,
                   QELVO_DRIVE_FOLDER=windows_path(self.folder))
        self.process = subprocess.Popen(
            ["wine", programs.exe, "--gtest_filter=" + DRIVER_SUITE + case,
             "--gtest_brief=0"],
            cwd=programs.work_dir, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def wait_for_file(self, name):
        """True once the driver made the file; False when it ended or hung first."""
        path = os.path.join(self.folder, name)
        deadline = time.monotonic() + RUN_LIMIT_SECONDS
        while not os.path.exists(path):
            if self.process.poll() is not None or time.monotonic() > deadline:
                return os.path.exists(path)
            time.sleep(POLL_SECONDS)
        return True

    def make_file(self, name):
        with open(os.path.join(self.folder, name), "wb"):
            pass

    def finish(self):
        """The driver's exit status and its output, with the case's own verdict in it."""
        out, _ = self.process.communicate(timeout=RUN_LIMIT_SECONDS)
        text = out.decode("utf-8", "replace").replace("\r\n", "\n")
        return self.process.returncode, text


class WindowOnAComPort(unittest.TestCase):
    def drive(self, case, serve=None):
        """Runs the case; `serve` does the Linux side's part while it runs."""
        driver = Driver(case)
        try:
            if serve:
                serve(driver)
        finally:
            status, out = driver.finish()
        self.assertEqual(status, 0, out)
        self.assertIn("[  PASSED  ] 1 test", out)

    def setUp(self):
        self.block = programs.simulated_block("simulated.bin")

    def assertHolds(self, block, setting):
        """The block holds the setting, as the Linux tool reads it."""
        with open(os.path.join(programs.work_dir, "held.bin"), "wb") as f:
            f.write(block)
        shown = programs.linux("show", "--image", "held.bin", port=False)
        self.assertEqual(shown.status, 0, shown.err)
        self.assertIn(setting, shown.out.split("\n"))

    def test_against_the_simulated_controller(self):
        with programs.simulator():
            self.drive("WritesATypedValueAndCancelledCloseKeepsThePage")
            # What the simulator holds now.
            shown = programs.linux("show")
        self.assertEqual(shown.status, 0, shown.err)
        self.assertIn("  Low Volt = 45  (18..60)", shown.out.split("\n"))

    def test_retry_after_the_port_vanished_mid_write(self):
        controller = fc.FrameController(programs.link, self.block,
                                        vanish_after_write_blocks=VANISH_AFTER_WRITE_BLOCKS)
        self.addCleanup(controller.close)

        def bring_back_on_request(driver):
            self.assertTrue(driver.wait_for_file(RETRY_ASKED), "message 152 was never seen")
            self.assertTrue(controller.vanished.is_set())
            controller.come_back()
            driver.make_file(PORT_BACK)

        self.drive("RetryAfterThePortVanishedMidWriteCompletesTheWrite", bring_back_on_request)
        written = bytes(controller.stored)
        cut_short = ef.write_body_frames(written)[:1 + VANISH_AFTER_WRITE_BLOCKS]
        self.assertEqual(controller.requests,
                         ef.handshake_frames() + ef.read_frames() + ef.model_check_frames()
                         + cut_short + ef.write_body_frames(written))
        self.assertHolds(written, "  Low Volt = 46  (18..60)")

    def test_a_person_against_another_controller(self):
        controller = fc.FrameController(programs.link, self.block)
        self.addCleanup(controller.close)
        self.drive("PersonReadsSwitchesEveryPageWritesAndQuits")
        written = bytes(controller.stored)
        before = ef.handshake_frames() + ef.read_frames()
        after = ef.read_frames() + ef.write_frames(written)
        requests = controller.requests
        self.assertEqual(requests[:len(before)], before)
        self.assertEqual(requests[len(requests) - len(after):], after)
        # Between them only the Monitor page's requests, while it was shown.
        between = requests[len(before):len(requests) - len(after)]
        self.assertTrue(ef.only_monitor_requests(between), [r.hex() for r in between])
        self.assertHolds(written, "  Low Volt = 47  (18..60)")


def main():
    global programs
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    programs = Programs(*sys.argv[1:])
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
