#pragma once

// The answer of pelworth.wasm's last call, read by the host at pelworth_result(): one buffer
// for the calls of every file of the module.

#include <string>

namespace pelworth::web {

std::string& abiResult();

}  // namespace pelworth::web
