#pragma once

// How a C++ throw ends in the browser's build.
//
// wasm32-wasi has no exception handling in Debian's toolchain (libc++abi is built without it),
// so nothing the user gives may end in a throw here: the options' reader hands its refusal
// back as a value (sheet::readOptions, web::readSheetOptions), as the records' readers do.
// The core throws only where an invariant broke. The sources are compiled as they are, with
// exceptions on in the compiler: the WebAssembly back end turns every try into a plain call,
// so no handler ever runs, and each throw reaches __cxa_throw (thrown.cpp). That hands the
// exception's what() to endThrown(), which each program defines: the command writes one line
// to stderr and exits with the command line's status; the library hands the message to its
// host and traps, and the host makes a fresh instance for the part that called, since this
// one stopped in the middle of a call.

#include <string_view>

namespace pelworth::web {

// What kind of failure a throw was.
enum class Thrown {
    usage,   // the options of a sheet (sheet::UsageError): status 2 on the command line
    failure  // anything else: a broken invariant, memory: status 1
};

// Defined by each program. Never returns.
[[noreturn]] void endThrown(Thrown kind, std::string_view message);

}  // namespace pelworth::web
