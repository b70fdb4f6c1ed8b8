# Building for WebAssembly with Debian's clang-19 and its wasm32-wasi C and C++ libraries
# (wasi-libc, libc++-19-dev-wasm32, libc++abi-19-dev-wasm32, libclang-rt-19-dev-wasm32). They
# install into the multiarch folders /usr/include/wasm32-wasi and /usr/lib/wasm32-wasi, which
# clang finds with the root as its sysroot.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(triple wasm32-wasi)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
# Static libraries: CMake takes any llvm-ar it finds, else binutils' ar, whose archives hold no
# index of WebAssembly symbols; wasm-ld reads their members all the same.

set(CMAKE_FIND_ROOT_PATH /usr/lib/${triple} /usr/include/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# WebAssembly without its exception-handling proposal cannot unwind, and the wasm32 libc++ is
# built without exceptions; the calculation throws nothing.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
set(CMAKE_EXECUTABLE_SUFFIX_C .wasm)
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)
# Shipped modules carry no names section or debug information.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-Wl,--strip-all")
