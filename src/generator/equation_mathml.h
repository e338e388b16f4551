#pragma once

// The equation model as MathML Core, for browsers, which typeset it natively.

#include <string>

#include "equation_model.h"

namespace pelworth {

// What goes inside <math>: each side a row beside "=", numbers as <mn>, an italic x as <mi>, signs,
// brackets and "=" as <mo>, fractions as <mfrac>. A sign that opens a side, a bracket or a
// numerator stands first in its row, where MathML takes it for a unary sign.
std::string mathml(const Equation& equation);

}  // namespace pelworth
