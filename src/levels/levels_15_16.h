#pragma once

// Levels 15–16: fractional coefficients, shown as stacked fractions. Each fraction is a
// number over a number, its sign shown before it.

#include <cstdlib>

#include "kouyakusu.h"
#include "rejection_sampling.h"

namespace pelworth {

// n/d, times x or not, with the sign of n before the fraction and its magnitude over the bar.
constexpr Fraction signedFraction(int n, int d, bool x = false) {
    return {.negative = n < 0, .numerator = {std::abs(n)}, .denominator = d, .x = x};
}

// Level 15: (b/c)·x + d/e = f/g, all over one drawn denominator c = e = g.
struct Level15 {
    static constexpr std::array draws{Draw::standard, Draw::standard, Draw::denominator20,
                                      Draw::standard};
    struct Values {
        int a, b, c, d, e, f, g;
    };
    static Values derive(const Drawn<4>& drawn) {
        const auto [a, b, c, d] = drawn;
        return {a, b, c, d, c, a * b + d, c};
    }
    // The rules that need no reduction: judged first, so that only an attempt that passes them
    // spends the reductions.
    static bool judgedFirst(const Values& v) {
        return anyRule(anyZero(v.a, v.b, v.d, v.f), v.b % v.c == 0, v.d % v.c == 0,
                       v.f % v.c == 0,  // no whole-number fraction
                       std::abs(v.f) > 100);
    }
    static bool rejected(Values& v) {
        reduceFraction(v.b, v.c);
        reduceFraction(v.d, v.e);
        reduceFraction(v.f, v.g);
        return v.c == v.e && v.e == v.g;  // one common denominator would be too easy
    }
    static Equation equation(const Values& v) {
        return {{signedFraction(v.b, v.c, true), signedFraction(v.d, v.e)},
                {signedFraction(v.f, v.g)}};
    }
};

// Level 16: (b/c)·x + d/e = (f/g)·x + h/k, all over one drawn denominator c = e = g = k.
struct Level16 {
    static constexpr std::array draws{Draw::standard, Draw::standard, Draw::denominator50,
                                      Draw::standard, Draw::standard};
    struct Values {
        int a, b, c, d, e, f, g, h, k;
    };
    static Values derive(const Drawn<5>& drawn) {
        const auto [a, b, c, d, f] = drawn;
        return {a, b, c, d, c, f, c, a * b + d - a * f, c};
    }
    static bool judgedFirst(const Values& v) {
        return anyRule(anyZero(v.a, v.b, v.d, v.f, v.h), v.b % v.c == 0, v.d % v.e == 0,
                       v.f % v.g == 0, v.h % v.k == 0, std::abs(v.h) > 100,
                       v.b == v.f);  // the same expression on both sides
    }
    static bool rejected(Values& v) {
        reduceFraction(v.b, v.c);
        reduceFraction(v.d, v.e);
        reduceFraction(v.f, v.g);
        reduceFraction(v.h, v.k);
        return v.c == v.e && v.e == v.g && v.g == v.k;
    }
    static Equation equation(const Values& v) {
        return {{signedFraction(v.b, v.c, true), signedFraction(v.d, v.e)},
                {signedFraction(v.f, v.g, true), signedFraction(v.h, v.k)}};
    }
};

}  // namespace pelworth
