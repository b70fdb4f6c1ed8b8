# Cross-building the 32-bit Windows program with Debian's MinGW-w64 compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(triple i686-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained exe: the C++ runtime, libgcc and winpthread linked in. Its header's link time
# is 0 rather than the clock's (Windows reads it for nothing), so that one source gives one exe.
# It declares Windows 6.0 (Vista) as the system it needs, which is the truth: it imports
# GetLocaleInfoEx, which came with Vista (the linker's default, 4.0, claims Windows 95 and NT 4).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp -Wl,--major-subsystem-version,6,--minor-subsystem-version,0 -Wl,--major-os-version,6,--minor-os-version,0")
# The shipped exe carries no symbol tables (a third of its size).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
