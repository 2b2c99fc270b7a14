#!/usr/bin/env python3
"""Moves the X pointer of $DISPLAY to the screen's top-left corner, away from the windows the
start-up benchmark centres on the screen. A fresh Xvfb puts the pointer in the middle, over a
button of the window: wine then tracks the mouse over it with a 10 ms timer, which the idle
figure would count as the program's."""

import ctypes
import ctypes.util
import sys


def main():
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                 ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_int,
                                 ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the X display")
    root = x11.XDefaultRootWindow(display)
    x11.XWarpPointer(display, 0, root, 0, 0, 0, 0, 0, 0)
    x11.XCloseDisplay(display)  # flushes the request


if __name__ == "__main__":
    main()
