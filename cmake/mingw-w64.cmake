# Cross-building for 64-bit Windows with Debian's mingw-w64, the posix thread model (so that
# std::thread, std::jthread and condition variables work), into static executables that need
# no DLL beside them. Programs built here run under wine, which ctest uses to run the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QELVO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QELVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QELVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QELVO_MINGW_TRIPLET}-windres)

# Libraries and headers only from the mingw tree (and what a build adds to the root path);
# programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QELVO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++, libgcc and winpthreads inside every executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
