#pragma once

// Levels 9–11: two bracket products, or an x term beside a bracket.

#include <cstdlib>

#include "levels_07_08.h"
#include "rejection_sampling.h"

namespace pelworth {

// Levels 9 and 10 share their draws and all rules but one; they differ in the side on which
// the second bracket stands, and so in the sign of the division and in the rule that keeps
// the x terms from cancelling.
struct TwoBrackets {
    static constexpr std::array draws{Draw::standard, Draw::standard,          Draw::standard,
                                      Draw::standard, Draw::standardZeroToTwo, Draw::standard};
    struct Values {
        int a, b, c, d, e, f, g;
        bool whole;  // e divides b(c·a + d); otherwise the attempt is rejected and g unused
    };
    // g = side·b(c·a + d) ÷ e − a·f, a whole number only when e divides exactly.
    static Values deriveWith(int side, const Drawn<6>& drawn) {
        const auto [a, b, c, d, e, f] = drawn;
        const int product = side * b * (c * a + d);
        // g is worked out whether or not e divides: a branch on it would go wrong in one
        // attempt in three.
        return {a, b, c, d, e, f, product / e - a * f, product % e == 0};
    }
    // g is a whole number below 20 in magnitude: these two end 24 attempts in 25.
    static bool judgedFirst(const Values& v) { return anyRule(!v.whole, std::abs(v.g) >= 20); }
    static bool commonRules(const Values& v) {
        return anyRule(anyZero(v.a, v.b, v.c, v.d, v.e, v.f, v.g), std::abs(v.b) == 1,
                       std::abs(v.e) == 1, std::abs(v.e) == std::abs(v.b),
                       std::abs(v.d) == std::abs(v.c),
                       v.g == v.f,  // signed: f = −g may show
                       bothNegative(v.c, v.d), bothNegative(v.f, v.g));
    }
};

// Level 9: b(c·x + d) = e(f·x + g).
struct Level9 : TwoBrackets {
    static Values derive(const Drawn<6>& drawn) { return deriveWith(+1, drawn); }
    static bool rejected(const Values& v) {
        // The x terms cancel: every x would solve it.
        return anyRule(commonRules(v), v.b * v.c == v.e * v.f);
    }
    static Equation equation(const Values& v) {
        return {{bracket(v.b, v.c, v.d)}, {bracket(v.e, v.f, v.g)}};
    }
};

// Level 10: b(c·x + d) + e(f·x + g) = 0.
struct Level10 : TwoBrackets {
    static Values derive(const Drawn<6>& drawn) { return deriveWith(-1, drawn); }
    static bool rejected(const Values& v) {
        return anyRule(commonRules(v), v.b * v.c + v.e * v.f == 0);  // the x terms cancel
    }
    static Equation equation(const Values& v) {
        return {{bracket(v.b, v.c, v.d), bracket(v.e, v.f, v.g)}, {0}};
    }
};

// Level 11: b·x + c(d·x + e) = f·x + g.
struct Level11 {
    static constexpr std::array draws = TwoBrackets::draws;
    struct Values {
        int a, b, c, d, e, f, g;
    };
    static Values derive(const Drawn<6>& drawn) {
        const auto [a, b, c, d, e, f] = drawn;
        return {a, b, c, d, e, f, a * b + c * (d * a + e) - a * f};
    }
    static bool judgedFirst(const Values& v) { return std::abs(v.g) >= 50; }  // 9 in 10
    static bool rejected(const Values& v) {
        return anyRule(anyZero(v.a, v.b, v.c, v.d, v.e, v.f, v.g), std::abs(v.c) == 1,
                       std::abs(v.d) == 1,
                       v.f == v.c * v.d + v.b,  // same x coefficient on both sides
                       bothNegative(v.d, v.e));
    }
    static Equation equation(const Values& v) {
        return {{timesX(v.b), bracket(v.c, v.d, v.e)}, {timesX(v.f), v.g}};
    }
};

}  // namespace pelworth
