#pragma once

// Levels 7–8: a whole number times one bracket.

#include <cstdlib>

#include "rejection_sampling.h"

namespace pelworth {

// b(c·x + d).
constexpr Bracket bracket(int b, int c, int d) { return {b, {timesX(c), d}}; }

// Level 7: b(c·x + d) = e.
struct Level7 {
    static constexpr std::array draws{Draw::standard, Draw::standard, Draw::standard,
                                      Draw::standard};
    struct Values {
        int a, b, c, d, e;
    };
    static Values derive(const Drawn<4>& drawn) {
        const auto [a, b, c, d] = drawn;
        return {a, b, c, d, b * (c * a + d)};
    }
    static bool rejected(const Values& v) {
        return anyRule(bothNegative(v.c, v.d), std::abs(v.e) >= 100,
                       anyZero(v.a, v.b, v.c, v.d, v.e), std::abs(v.b) == 1);
    }
    static Equation equation(const Values& v) { return {{bracket(v.b, v.c, v.d)}, {v.e}}; }
};

// Level 8: b(c·x + d) = e·x + f.
struct Level8 {
    static constexpr std::array draws{Draw::standard, Draw::standard, Draw::standard,
                                      Draw::standard, Draw::standard};
    struct Values {
        int a, b, c, d, e, f;
    };
    static Values derive(const Drawn<5>& drawn) {
        const auto [a, b, c, d, e] = drawn;
        return {a, b, c, d, e, b * (c * a + d) - a * e};
    }
    static bool rejected(const Values& v) {
        return anyRule(std::abs(v.f) >= 100, anyZero(v.a, v.b, v.c, v.d, v.e, v.f),
                       std::abs(v.b) == 1,
                       v.e == v.b * v.c,  // same x coefficient on both sides
                       bothNegative(v.c, v.d));
    }
    static Equation equation(const Values& v) {
        return {{bracket(v.b, v.c, v.d)}, {timesX(v.e), v.f}};
    }
};

}  // namespace pelworth
