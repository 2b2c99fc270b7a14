#pragma once

// <windows.h> without the macros that would rename our own CreateDialog and CreateWindow:
// the Win32 code calls the wide functions by their full names.
#include <windows.h>

#undef CreateDialog
#undef CreateWindow
