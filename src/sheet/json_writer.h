#pragma once

#include <string>
#include <string_view>

#include "problem.h"

namespace pelworth::sheet {

// One JSON Lines object, keys in the order level, lines, answer, x; no line break.
std::string toJson(const Problem& problem);

// A JSON string literal, quotes included; UTF-8 passes through unchanged.
std::string jsonString(std::string_view text);

}  // namespace pelworth::sheet
