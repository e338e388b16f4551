#pragma once

#include <string>
#include <vector>

#include "equation_model.h"

namespace pelworth {

// One accepted problem: its equation, and the text every output starts from.
struct Problem {
    int level = 0;
    Equation equation;
    // The window's lines, written from the equation: one equation line (levels 1–14), or
    // the numerator, bar and denominator lines (levels 15–18), UTF-8, exactly as shown.
    std::vector<std::string> lines;
    std::string answer;  // the answer line, " x＝－3"
    int x = 0;           // the answer itself
};

}  // namespace pelworth
