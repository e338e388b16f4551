#pragma once

// Levels 12–14: b/s·x + c/s = d/s·x + e/s with decimal coefficients. The recipes keep whole
// numbers throughout and divide by the scale s only where they write the text.

#include <cstdlib>

#include "rejection_sampling.h"

namespace pelworth {

template <int Scale, Draw ConstantDraw>
struct DecimalLevel {
    static constexpr std::array draws{Draw::standard, Draw::standard, ConstantDraw, Draw::standard};
    struct Values {
        int a, b, c, d, e;
    };
    static Values derive(const Drawn<4>& drawn) {
        const auto [a, b, c, d] = drawn;
        return {a, b, c, d, c + a * b - a * d};
    }
    static Equation equation(const Values& v) {
        return {{timesX({v.b, Scale}), Number{v.c, Scale}},
                {timesX({v.d, Scale}), Number{v.e, Scale}}};
    }
    static bool anyWhole(const Values& v) {
        return anyRule(v.b % 10 == 0, v.c % 10 == 0, v.d % 10 == 0, v.e % 10 == 0);
    }
};

// Level 12: tenths, none of them whole. The bound of 100 stands on e, as in levels 13 and
// 14: a bound on c, which a standard draw never reaches, would leave right-hand constants
// such as "68.7" that run past the problem cell.
struct Level12 : DecimalLevel<10, Draw::standard> {
    static bool rejected(const Values& v) {
        return anyRule(anyWhole(v), anyZero(v.e, v.d, v.c, v.b, v.a),
                       std::abs(v.b) == std::abs(v.d),  // keeps the solution unique
                       std::abs(v.e) >= 100);
    }
};

// Level 13: hundredths; the right-hand constant stays below 1 in magnitude.
struct Level13 : DecimalLevel<100, Draw::standard> {
    static bool rejected(const Values& v) {
        return anyRule(anyZero(v.e, v.d, v.c, v.b, v.a), std::abs(v.e) >= 100,
                       std::abs(v.b) == std::abs(v.d));
    }
};

// Level 14: tenths with at least one whole coefficient; the left-hand constant is drawn
// from a range twice as wide.
struct Level14 : DecimalLevel<10, Draw::wide> {
    // These two end five attempts in six, so a branch of their own nearly always goes the
    // way it is predicted, and the other rules are seldom judged.
    static bool judgedFirst(const Values& v) { return anyRule(std::abs(v.e) >= 100, !anyWhole(v)); }
    static bool rejected(const Values& v) {
        return anyRule(anyZero(v.e, v.d, v.c, v.b, v.a), std::abs(v.b) == std::abs(v.d),
                       std::abs(v.b) == 10, std::abs(v.d) == 10);  // would show "1x"
    }
};

}  // namespace pelworth
