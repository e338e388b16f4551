#pragma once

// Levels 1–3: x on the left-hand side only.

#include <cstdlib>

#include "rejection_sampling.h"

namespace pelworth {

// Level 1: b·x = c.
struct Level1 {
    static constexpr std::array draws{Draw::standard, Draw::standard};
    struct Values {
        int a, b, c;
    };
    static Values derive(const Drawn<2>& drawn) {
        const auto [a, b] = drawn;
        return {a, b, a * b};
    }
    static bool rejected(const Values& v) {
        return anyRule(std::abs(v.c) >= 100, anyZero(v.a, v.b),
                       std::abs(v.b) == 1);  // "1x" is never shown
    }
    static Equation equation(const Values& v) { return {{timesX(v.b)}, {v.c}}; }
};

// Level 2: x + b = c. The answer and the right-hand side may be 0.
struct Level2 {
    static constexpr std::array draws{Draw::standard, Draw::standard};
    struct Values {
        int a, b, c;
    };
    static Values derive(const Drawn<2>& drawn) {
        const auto [a, b] = drawn;
        return {a, b, a + b};
    }
    static bool rejected(const Values& v) { return v.b == 0; }
    static Equation equation(const Values& v) { return {{timesX(1), v.b}, {v.c}}; }
};

// Level 3: b·x + c = d. The right-hand side may be 0.
struct Level3 {
    static constexpr std::array draws{Draw::standard, Draw::standard, Draw::standard};
    struct Values {
        int a, b, c, d;
    };
    static Values derive(const Drawn<3>& drawn) {
        const auto [a, b, c] = drawn;
        return {a, b, c, c + a * b};
    }
    static bool rejected(const Values& v) {
        return anyRule(std::abs(v.d) >= 100, anyZero(v.a, v.b, v.c), std::abs(v.b) == 1);
    }
    static Equation equation(const Values& v) { return {{timesX(v.b), v.c}, {v.d}}; }
};

}  // namespace pelworth
