#pragma once

// The equation model written as text: the characters and layout of the window's cells, for
// a monospace font in which each full-width sign takes two columns.

#include <string>
#include <vector>

#include "equation_model.h"

namespace pelworth {

// The equation on one line with no leading space: "3x－5＝－x＋7", "4(9x－13)＝2(16x＋6)".
// A fraction is written "(5x＋3)/4", and a fraction times x "(5/18)x", as a line of plain
// text can show them without a reader taking 5/18x for 5/(18x).
std::string inlineText(const Equation& equation);

// The lines of the window's problem cells: the equation on one line behind a leading space
// (" 3x－5＝－x＋7"), or, for an equation with fractions, the numerator, bar and denominator
// lines, in which every number stands over or under its own bar.
std::vector<std::string> textLines(const Equation& equation);

}  // namespace pelworth
