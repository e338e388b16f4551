# Cross-compiles the Qt-free core for WebAssembly (wasm32-wasi) with Debian's own packages:
# clang-16 and lld-16, wasi-libc, libc++/libc++abi for wasm32 and compiler-rt's builtins.
# Debian puts wasi-libc and the wasm32 libc++ in the multiarch folders (/usr/include/wasm32-wasi,
# /usr/lib/wasm32-wasi), where clang looks for wasm32-wasi by itself, all but libc++'s headers.
#   cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
set(CMAKE_SYSTEM_NAME WASI)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})  # Platform/WASI.cmake
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(PELWORTH_WASI_TRIPLE wasm32-wasi)
find_program(CMAKE_C_COMPILER NAMES clang-16 REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES clang++-16 REQUIRED)
set(CMAKE_C_COMPILER_TARGET ${PELWORTH_WASI_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${PELWORTH_WASI_TRIPLE})
set(CMAKE_CXX_FLAGS_INIT "-isystem /usr/include/wasm32-wasi/c++/v1")
find_program(CMAKE_AR NAMES llvm-ar-16 llvm-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib-16 llvm-ranlib REQUIRED)

# Only the sysroot's libraries and headers; programs (cmake -P, the page embedder) run here.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A static library is enough to try the compiler: a linked test program would need a main.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
