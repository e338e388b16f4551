#pragma once

#include <string>

#include "equation_model.h"

namespace pelworth {

// The equation as a fragment of HTML for the clipboard, so that a word processor or a
// browser-based editor shows a fraction as a fraction: each fraction is a small table, its
// numerator over a bottom border, and the whole equation one row of a table that keeps its
// parts on one line. Signs are the full-width signs of the text, x is italic, and an
// equation without fractions is one line of text.
std::string equationHtml(const Equation& equation);

}  // namespace pelworth
