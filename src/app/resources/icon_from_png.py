#!/usr/bin/env python3
"""Wraps a PNG image in an icon file of one image, as windres takes an icon.

    icon_from_png.py IMAGE.png ICON.ico
"""
import struct
import sys


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, "rb") as f:
        png = f.read()
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"icon_from_png: {source} is not a PNG file")
    width, height = struct.unpack(">II", png[16:24])
    # 256 and more is written as 0 in an icon directory.
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(target, "wb") as f:
        f.write(header + entry + png)


if __name__ == "__main__":
    main()
