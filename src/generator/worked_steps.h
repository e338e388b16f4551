#pragma once

// The worked solution of an equation, one operation a line in the order a Japanese textbook
// writes it: clear fractions (or decimals), remove brackets, move terms across, collect, and
// divide by the coefficient of x.

#include <string>
#include <utility>
#include <vector>

#include "equation_model.h"

namespace pelworth {

struct Step {
    Step(std::string n, std::string l, const Equation& e = {})
        : note(std::move(n)), line(std::move(l)), equation(e) {}

    std::string note;  // the operation: "両辺に 12 をかける", "移項する", "両辺を －3 でわる"
    std::string line;  // the equation after it, one line with no leading space: "3x－2x＝－1－6"
    Equation equation;  // what the line is written from, for a typeset key

    // A step is what it shows: its note and its line.
    friend bool operator==(const Step& l, const Step& r) {
        return l.note == r.note && l.line == r.line;
    }
};

// The steps from `equation` to "x＝answer", each of them changing the line before it: an
// operation that would change nothing is left out, and the last line is the answer. An
// equation that already reads "x＝answer" has no steps. A coefficient of −1 is divided like
// any other ("両辺を －1 でわる"). No fraction or decimal is left after the first step, so a
// line of a level's problem needs no layout beyond its text. Throws std::invalid_argument
// when the equation has no single solution (x cancels out) or is not linear.
std::vector<Step> workedSteps(const Equation& equation);

}  // namespace pelworth
