#!/usr/bin/env python3
"""The Windows installer under wine: a silent install puts the programs under Program Files, the
window in the Start menu and the uninstaller in Apps & features; the silent uninstaller takes all
of it away again. And the zip carries the same programs.

  setup_wine_test.py SETUP_EXE ZIP STAGE VERSION PROGRAM...

STAGE is the folder of the programs both were made from, VERSION the project's, PROGRAM the
file names they carry.
Runs in the wine prefix WINEPREFIX, whose wine server scripts/test-windows keeps running.
"""

import filecmp
import os
import re
import shutil
import subprocess
import sys
import time
import unittest
import zipfile

PRODUCT = "Qelvo User App"
WINDOW = "qelvo-user-app.exe"
UNINSTALLER = "uninstall.exe"
INSTALL_DIR_ON_WINDOWS = "C:\\Program Files\\" + PRODUCT
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + PRODUCT
# The uninstaller copies itself away and returns at once; the copy does the work. Nothing of
# it takes this long unless it hangs.
UNINSTALL_LIMIT_SECONDS = 60
RUN_LIMIT_SECONDS = 60

setup_exe = zip_path = stage = version = install_dir = shortcut = None
programs = []
# Wine would otherwise copy the Start-menu shortcut into the desktop menu of the user who runs
# the tests.
wine_env = dict(os.environ, WINEDLLOVERRIDES=";".join(
    filter(None, [os.environ.get("WINEDLLOVERRIDES"), "winemenubuilder.exe=d"])))


def wine(*args):
    return subprocess.run(["wine", *args], env=wine_env, capture_output=True,
                          timeout=RUN_LIMIT_SECONDS)


def uninstall_entry():
    """The values of the uninstall key, None when there is no key."""
    done = wine("reg", "query", UNINSTALL_KEY)
    if done.returncode != 0:
        return None
    values = {}
    for line in done.stdout.decode("utf-8", "replace").splitlines():
        match = re.match(r"^\s+(\S.*?)\s{4}REG_\w+\s{4}(.*?)\s*$", line)
        if match:
            values[match.group(1)] = match.group(2)
    return values


class SilentSetup(unittest.TestCase):
    def setUp(self):
        # What an interrupted earlier run may have left, so that the checks see this run's work.
        shutil.rmtree(install_dir, ignore_errors=True)
        if os.path.exists(shortcut):
            os.remove(shortcut)
        wine("reg", "delete", UNINSTALL_KEY, "/f")

    def test_installs_and_uninstalls(self):
        done = wine(setup_exe, "/S")
        self.assertEqual(done.returncode, 0, done.stderr)

        self.assertEqual(sorted(os.listdir(install_dir)), sorted(programs + [UNINSTALLER]))
        for program in programs:
            self.assertTrue(filecmp.cmp(os.path.join(stage, program),
                                        os.path.join(install_dir, program), shallow=False), program)
        # The installed tool runs.
        done = wine(os.path.join(install_dir, "qelvo.exe"), "--help")
        self.assertEqual(done.returncode, 0, done.stderr)

        if WINDOW in programs:
            with open(shortcut, "rb") as f:
                link = f.read()
            self.assertIn((INSTALL_DIR_ON_WINDOWS + "\\" + WINDOW).encode(), link)
        else:
            self.assertFalse(os.path.exists(shortcut))

        entry = uninstall_entry()
        self.assertIsNotNone(entry)
        self.assertEqual(entry["DisplayName"], PRODUCT)
        self.assertEqual(entry["DisplayVersion"], version)
        uninstaller = INSTALL_DIR_ON_WINDOWS + "\\" + UNINSTALLER
        self.assertEqual(entry["UninstallString"], '"' + uninstaller + '"')
        self.assertEqual(entry["QuietUninstallString"], '"' + uninstaller + '" /S')

        done = wine(uninstaller, "/S")
        self.assertEqual(done.returncode, 0, done.stderr)
        # The folder goes last: once it is gone, the uninstaller has done everything.
        deadline = time.monotonic() + UNINSTALL_LIMIT_SECONDS
        while os.path.exists(install_dir) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertFalse(os.path.exists(install_dir))
        self.assertFalse(os.path.exists(shortcut))
        self.assertIsNone(uninstall_entry())


class Zip(unittest.TestCase):
    def test_holds_the_programs_alone(self):
        with zipfile.ZipFile(zip_path) as z:
            self.assertEqual(sorted(z.namelist()), sorted(programs))
            for program in programs:
                with open(os.path.join(stage, program), "rb") as f:
                    self.assertEqual(z.read(program), f.read(), program)


def main():
    global setup_exe, zip_path, stage, version, programs, install_dir, shortcut
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    # Never the prefix of the user who runs the tests, ~/.wine when this is unset.
    prefix = os.environ.get("WINEPREFIX")
    if not prefix:
        sys.exit("WINEPREFIX must name the build's own wine prefix (scripts/test-windows sets it)")
    install_dir = os.path.join(prefix, "drive_c", "Program Files", PRODUCT)
    shortcut = os.path.join(prefix, "drive_c", "ProgramData", "Microsoft", "Windows",
                            "Start Menu", "Programs", PRODUCT + ".lnk")
    setup_exe, zip_path, stage, version = sys.argv[1:5]
    programs = sys.argv[5:]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
