#pragma once

// Levels 4–6: x on both sides of "＝".

#include <cstdlib>

#include "rejection_sampling.h"

namespace pelworth {

// Level 4: b·x = c·x + d.
struct Level4 {
    static constexpr std::array draws{Draw::standard, Draw::standard, Draw::standard};
    struct Values {
        int a, b, c, d;
    };
    static Values derive(const Drawn<3>& drawn) {
        const auto [a, b, c] = drawn;
        return {a, b, c, a * b - a * c};
    }
    static bool rejected(const Values& v) {
        return anyRule(std::abs(v.d) >= 100, anyZero(v.a, v.b, v.c, v.d), v.c == v.b);
    }
    static Equation equation(const Values& v) { return {{timesX(v.b)}, {timesX(v.c), v.d}}; }
};

// Level 5: b·x + c = d·x, drawn in the order a, b, d.
struct Level5 {
    static constexpr std::array draws{Draw::standard, Draw::standard, Draw::standard};
    struct Values {
        int a, b, c, d;
    };
    static Values derive(const Drawn<3>& drawn) {
        const auto [a, b, d] = drawn;
        return {a, b, a * d - a * b, d};
    }
    static bool rejected(const Values& v) {
        return anyRule(std::abs(v.c) >= 100,
                       anyZero(v.a, v.b, v.c, v.d),  // also b = d, for which c is 0
                       v.c == v.b);                  // "5x＋5" reads like a misprint
    }
    static Equation equation(const Values& v) { return {{timesX(v.b), v.c}, {timesX(v.d)}}; }
};

// Level 6: b·x + c = d·x + e.
struct Level6 {
    static constexpr std::array draws{Draw::standard, Draw::standard, Draw::standard,
                                      Draw::standard};
    struct Values {
        int a, b, c, d, e;
    };
    static Values derive(const Drawn<4>& drawn) {
        const auto [a, b, c, d] = drawn;
        return {a, b, c, d, c + a * b - a * d};
    }
    static bool rejected(const Values& v) {
        return anyRule(std::abs(v.e) >= 100, anyZero(v.a, v.b, v.c, v.d, v.e), v.c == v.b,
                       v.d == v.b);
    }
    static Equation equation(const Values& v) { return {{timesX(v.b), v.c}, {timesX(v.d), v.e}}; }
};

}  // namespace pelworth
