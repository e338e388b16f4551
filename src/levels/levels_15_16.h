#pragma once

// Levels 15–16: fractional coefficients shown as stacked fractions on three lines. Every bar
// is one full-width "－" (two columns); each numerator and denominator ends in its bar's
// right column, the sign of a fraction stands on the bar line.

#include <cstdlib>

#include "kouyakusu.h"
#include "retry_loop.h"

namespace pelworth {

enum class FractionPlace { firstLeft, second, firstRight };

struct Spacing {
    int beforeTwoDigits;  // numbers of 10 or more (and 100)
    int beforeOneDigit;
};

// Spaces before a numerator or denominator, by the place of its fraction and the sign of its
// numerator; the denominator line takes the numerator's sign, so that each denominator stands
// under its bar as the numerator stands over it.
constexpr Spacing fractionSpacing(FractionPlace place, bool negative) {
    constexpr Spacing kTable[3][2] = {
        // positive, negative
        {{1, 2}, {3, 4}},  // first fraction of the left side: " －x" or " －－x"
        {{4, 5}, {4, 5}},  // second fraction of a side: " ＋－" or " －－"
        {{4, 5}, {6, 7}},  // first fraction of the right side: "＝ －" or "＝ －－"
    };
    return kTable[static_cast<int>(place)][negative ? 1 : 0];
}

// One number of the numerator or denominator line with the spaces before it.
inline Piece stacked(int number, FractionPlace place, int numerator) {
    const Spacing spacing = fractionSpacing(place, numerator < 0);
    const int spaces = std::abs(number) >= 10 ? spacing.beforeTwoDigits : spacing.beforeOneDigit;
    Piece text;
    text.append(static_cast<std::size_t>(spaces), ' ');
    text.append(numberText(number));
    return text;
}

// The bar of a fraction with its sign: "－" alone, or the minus sign and the bar "－－".
constexpr std::string_view signedBar(int numerator) { return numerator > 0 ? "－" : "－－"; }
constexpr std::string_view joinedBar(int numerator) { return numerator > 0 ? "＋－" : "－－"; }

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
    static bool rejected(Values& v) {
        if (anyRule(anyZero(v.a, v.b, v.d, v.f),                     //
                    v.b % v.c == 0, v.d % v.c == 0, v.f % v.c == 0,  // no whole-number fraction
                    std::abs(v.f) > 100)) {
            return true;
        }
        reduceFraction(v.b, v.c);
        reduceFraction(v.d, v.e);
        reduceFraction(v.f, v.g);
        return v.c == v.e && v.e == v.g;  // one common denominator would be too easy
    }
    static Lines text(const Values& v) {
        using enum FractionPlace;
        return {
            concat(stacked(v.b, firstLeft, v.b), stacked(v.d, second, v.d),
                   stacked(v.f, firstRight, v.f)),
            concat(" ", signedBar(v.b), "x ", joinedBar(v.d), " ＝ ", signedBar(v.f)),
            concat(stacked(v.c, firstLeft, v.b), stacked(v.e, second, v.d),
                   stacked(v.g, firstRight, v.f)),
        };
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
    static bool rejected(Values& v) {
        if (anyRule(anyZero(v.a, v.b, v.d, v.f, v.h),                                //
                    v.b % v.c == 0, v.d % v.e == 0, v.f % v.g == 0, v.h % v.k == 0,  //
                    std::abs(v.h) > 100,                                             //
                    v.b == v.f)) {  // the same expression on both sides
            return true;
        }
        reduceFraction(v.b, v.c);
        reduceFraction(v.d, v.e);
        reduceFraction(v.f, v.g);
        reduceFraction(v.h, v.k);
        return v.c == v.e && v.e == v.g && v.g == v.k;
    }
    static Lines text(const Values& v) {
        using enum FractionPlace;
        return {
            concat(stacked(v.b, firstLeft, v.b), stacked(v.d, second, v.d),
                   stacked(v.f, firstRight, v.f), stacked(v.h, second, v.h)),
            concat(" ", signedBar(v.b), "x ", joinedBar(v.d), " ＝ ", signedBar(v.f), "x ",
                   joinedBar(v.h)),
            concat(stacked(v.c, firstLeft, v.b), stacked(v.e, second, v.d),
                   stacked(v.g, firstRight, v.f), stacked(v.k, second, v.h)),
        };
    }
};

}  // namespace pelworth
