#pragma once

// Levels 17–18: fractions with two-term numerators, shown as stacked fractions.

#include <cstdlib>

#include "kouyakusu.h"
#include "rejection_sampling.h"

namespace pelworth {

// (b·x + c)/d.
constexpr Fraction twoTermFraction(int b, int c, int d) {
    return {.numerator = {timesX(b), c}, .denominator = d};
}

// Level 17: (b·x + c)/d = (e·x + f)/g, over one drawn denominator d = g.
struct Level17 {
    static constexpr std::array draws{Draw::standard, Draw::standard, Draw::standard,
                                      Draw::denominator50, Draw::standard};
    struct Values {
        int a, b, c, d, e, f, g;
    };
    static Values derive(const Drawn<5>& drawn) {
        const auto [a, b, c, d, e] = drawn;
        return {a, b, c, d, e, a * b + c - a * e, d};
    }
    // A reduction divides by a positive number and never changes a sign, so the rule on
    // negative numerators is judged before the reductions, with the other cheap rules: most
    // attempts end here without one.
    static bool judgedFirst(const Values& v) {
        return anyRule(anyZero(v.a, v.b, v.c, v.d, v.e, v.f), v.b == v.d, std::abs(v.f) >= 50,
                       bothNegative(v.b, v.c), bothNegative(v.e, v.f));
    }
    static bool rejected(Values& v) {
        // The rules on one reduced fraction follow its own reduction, so that an attempt the
        // first fraction already rejects needs no second one.
        reduceFraction(v.b, v.c, v.d);
        // No whole-number fraction, and every x-term shows digits.
        if (anyRule(v.d == 1, std::abs(v.b) == 1)) return true;
        reduceFraction(v.e, v.f, v.g);
        return anyRule(v.g == 1, std::abs(v.e) == 1,
                       v.g == v.d);  // also b = e, for which both sides are one fraction
    }
    static Equation equation(const Values& v) {
        return {{twoTermFraction(v.b, v.c, v.d)}, {twoTermFraction(v.e, v.f, v.g)}};
    }
};

// Level 18: (b·x + c)/d + (e·x + f)/g = h/k, over one drawn denominator d = g = k, with a
// whole-number right-hand side. The sign of e is shown as the operator between the fractions
// and the second numerator is written with |e|, so its constant takes the sign of e·f.
struct Level18 {
    static constexpr std::array draws{Draw::standard,      Draw::standard, Draw::standard,
                                      Draw::denominator50, Draw::standard, Draw::standard};
    struct Values {
        int a, b, c, d, e, f, g, h, k;
    };
    static Values derive(const Drawn<6>& drawn) {
        const auto [a, b, c, d, e, f] = drawn;
        return {a, b, c, d, e, f, d, a * b + c + a * e + f, d};
    }
    // The right-hand side stays as drawn: its bound and its whole-number rule end 97 attempts
    // in 100, so they are judged first, alone; fewer than one attempt in ten needs a
    // reduction.
    static bool judgedFirst(const Values& v) {
        return anyRule(std::abs(v.h) >= 50, v.h % v.k != 0);
    }
    static bool rejected(Values& v) {
        // As in level 17 the cheap rules come before the reductions.
        if (anyRule(anyZero(v.a, v.b, v.c, v.e, v.f, v.h), v.b == v.e, bothNegative(v.b, v.c),
                    bothNegative(v.e, v.f))) {
            return true;
        }
        reduceFraction(v.b, v.c, v.d);
        if (anyRule(v.d == 1, std::abs(v.b) == 1)) return true;
        reduceFraction(v.e, v.f, v.g);
        return anyRule(v.g == 1, std::abs(v.e) == 1,
                       v.g == v.d);  // also b = −e: x cancels
    }
    static Equation equation(const Values& v) {
        Fraction second = twoTermFraction(std::abs(v.e), v.e > 0 ? v.f : -v.f, v.g);
        second.negative = v.e < 0;
        return {{twoTermFraction(v.b, v.c, v.d), second}, {v.h / v.k}};
    }
};

}  // namespace pelworth
