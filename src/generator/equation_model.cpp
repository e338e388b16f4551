#include "equation_model.h"

namespace pelworth {

bool isStacked(const Equation& equation) {
    const auto hasFraction = [](const Side& side) {
        return std::any_of(side.begin(), side.end(),
                           [](const Term& term) { return std::holds_alternative<Fraction>(term); });
    };
    return hasFraction(equation.left) || hasFraction(equation.right);
}

}  // namespace pelworth
