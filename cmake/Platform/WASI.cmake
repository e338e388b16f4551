# The WASI platform for CMake, which knows none of its own: a generic system whose programs
# are WebAssembly modules.
include(Platform/Generic)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
