#pragma once

// The equation model as TeX, for the systems that render it with MathJax (Moodle, Anki).

#include <string>

#include "equation_model.h"

namespace pelworth {

// "\frac{17x-5}{12}=\frac{5x+5}{4}": ASCII signs, x left to TeX, which sets it italic.
std::string tex(const Equation& equation);

}  // namespace pelworth
