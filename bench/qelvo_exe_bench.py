#!/usr/bin/env python3
"""ReadImage, and the model check with WriteImage, of qelvo.exe under wine against the Linux
qelvo, on the same paced simulated controller in the same run. Prints the figures; asserts
nothing. scripts/bench-windows runs it in the Windows build's wine prefix.

  qelvo_exe_bench.py QELVO_EXE LINUX_QELVO COM LINK WORK_DIR [RUNS]

Each figure is the median over RUNS runs of the time on the tool's own frame trace from the
first Prepare to the last reply, so the start of the process and the handshake do not count.
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))

from wine_programs import Programs  # noqa: E402

PREPARE = "F1 00 F1"
TARGET_RATIO = 1.05


def prepare_to_last_reply_ms(trace_path):
    """Milliseconds from the first Prepare sent to the last frame received."""
    first = last = None
    with open(trace_path) as f:
        for line in f:
            words = line.split()
            if len(words) < 4 or words[1] != "ms":
                continue
            at = float(words[0])
            if first is None and words[2] == ">" and " ".join(words[3:]) == PREPARE:
                first = at
            if words[2] == "<":
                last = at
    return last - first


def main():
    if len(sys.argv) not in (6, 7):
        sys.exit(__doc__)
    programs = Programs(*sys.argv[1:6])
    runs = int(sys.argv[6]) if len(sys.argv) == 7 else 5
    trace = os.path.join(programs.work_dir, "bench-trace.txt")
    jobs = [("ReadImage", ["read", "-o", "bench-read.bin"]),
            ("model check + WriteImage", ["write", "bench-read.bin"])]
    figures = {}
    with programs.simulator("--paced"):
        for _ in range(runs):
            for tool, run in (("Linux", programs.linux), ("Windows", programs.windows)):
                for name, args in jobs:
                    got = run(*args, "--trace", "bench-trace.txt")
                    if got.status != 0:
                        sys.exit("%s %s failed: %s" % (tool, name, got.err))
                    figures.setdefault((name, tool), []).append(prepare_to_last_reply_ms(trace))
    for name, _ in jobs:
        linux = statistics.median(figures[(name, "Linux")])
        windows = statistics.median(figures[(name, "Windows")])
        print("%-26s Linux %7.1f ms   qelvo.exe under wine %7.1f ms   ratio %.3f (target %.2f)"
              % (name, linux, windows, windows / linux, TARGET_RATIO))


if __name__ == "__main__":
    main()
