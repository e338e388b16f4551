#pragma once

// Levels 17–18: fractions with two-term numerators on three lines. Each bar is a space and a
// run of ASCII hyphens exactly under its numerator; each denominator is placed under its bar
// by the placement table.

#include <cstdlib>

#include "kouyakusu.h"
#include "retry_loop.h"

namespace pelworth {

// Hyphens under the x-term of a numerator, by its coefficient (never ±1 here).
constexpr int xTermHyphens(int coefficient) {
    constexpr int kTable[2][2] = {
        // 10 or more, below 10 (in magnitude)
        {3, 2},  // positive: "12x", "5x"
        {5, 4},  // negative: "－12x", "－5x"
    };
    return kTable[coefficient < 0 ? 1 : 0][std::abs(coefficient) >= 10 ? 0 : 1];
}

// Hyphens under the joined constant "＋12" or "－5".
constexpr int constantHyphens(int constant) { return std::abs(constant) >= 10 ? 4 : 3; }

inline Piece hyphens(int count) {
    Piece text;
    text.append(static_cast<std::size_t>(count), '-');
    return text;
}

// Spaces before a denominator under a bar of 5 to 9 hyphens; the first stands under the bar's
// leading space.
constexpr int denominatorSpacesBefore(int barCount, int denominator) {
    constexpr int kTable[5][2] = {
        // two digits, one digit
        {3, 3},  // 5 hyphens: under the 3rd–4th, or the 3rd
        {3, 4},  // 6: 3rd–4th, or 4th
        {4, 5},  // 7: 4th–5th, or 5th
        {4, 5},  // 8: 4th–5th, or 5th
        {5, 6},  // 9: 5th–6th, or 6th
    };
    return kTable[barCount - 5][denominator >= 10 ? 0 : 1];
}

// A denominator under its bar: the spaces the placement table puts before it, then its digits.
inline Piece denominatorUnder(int barCount, int denominator) {
    Piece text;
    text.append(static_cast<std::size_t>(denominatorSpacesBefore(barCount, denominator)), ' ');
    text.append(numberText(denominator));
    return text;
}

// The first denominator fills a field as wide as its bar with the leading space, plus the
// space and the two-column "＝" or sign behind it, so that the second denominator's spaces
// count from the second bar's leading space.
inline Piece firstDenominator(int barCount, int denominator) {
    Piece text = denominatorUnder(barCount, denominator);
    text.append(static_cast<std::size_t>(barCount + 4) - std::string_view(text).size(), ' ');
    return text;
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
    static bool rejected(Values& v) {
        // A reduction divides by a positive number and never changes a sign, so the rule on
        // negative numerators is judged before the reductions, with the other cheap rules:
        // most attempts end here without one.
        if (anyRule(anyZero(v.a, v.b, v.c, v.d, v.e, v.f),  //
                    v.b == v.d,                             //
                    std::abs(v.f) >= 50,                    //
                    bothNegative(v.b, v.c), bothNegative(v.e, v.f))) {
            return true;
        }
        // The rules on one reduced fraction follow its own reduction, so that an attempt the
        // first fraction already rejects needs no second one.
        reduceFraction(v.b, v.c, v.d);
        if (anyRule(v.d == 1,               // no whole-number fraction
                    std::abs(v.b) == 1)) {  // every x-term shows digits
            return true;
        }
        reduceFraction(v.e, v.f, v.g);
        return anyRule(v.g == 1, std::abs(v.e) == 1,
                       v.g == v.d);  // also b = e, for which both sides are one fraction
    }
    static Lines text(const Values& v) {
        const int firstBar = xTermHyphens(v.b) + constantHyphens(v.c);
        const int secondBar = xTermHyphens(v.e) + constantHyphens(v.f);
        return {
            concat(leadForm(v.b), "x", joinedForm(v.c), "    ", xTerm(v.e), joinedForm(v.f)),
            concat(" ", hyphens(firstBar), " ＝ ", hyphens(secondBar)),
            concat(firstDenominator(firstBar, v.d), denominatorUnder(secondBar, v.g)),
        };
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
    static bool rejected(Values& v) {
        // As in level 17 the cheap rules come before the reductions, and so do the rules on
        // the right-hand side, which stays as drawn. Its bound and its whole-number rule end
        // 97 attempts in 100, so they are judged first, alone; fewer than one attempt in ten
        // needs a reduction.
        if (anyRule(std::abs(v.h) >= 50,  //
                    v.h % v.k != 0)) {    // the right-hand side is a whole number
            return true;
        }
        if (anyRule(anyZero(v.a, v.b, v.c, v.e, v.f, v.h),  //
                    v.b == v.e,                             //
                    bothNegative(v.b, v.c), bothNegative(v.e, v.f))) {
            return true;
        }
        reduceFraction(v.b, v.c, v.d);
        if (anyRule(v.d == 1, std::abs(v.b) == 1)) return true;
        reduceFraction(v.e, v.f, v.g);
        return anyRule(v.g == 1, std::abs(v.e) == 1,
                       v.g == v.d);  // also b = −e: x cancels
    }
    static Lines text(const Values& v) {
        const int firstBar = xTermHyphens(v.b) + constantHyphens(v.c);
        const int secondBar = xTermHyphens(std::abs(v.e)) + constantHyphens(v.f);
        const bool sameSign = (v.e > 0) == (v.f > 0);
        return {
            concat(leadForm(v.b), "x", joinedForm(v.c), "    ", numberText(v.e), "x",
                   sameSign ? "＋" : "－", numberText(v.f)),
            concat(" ", hyphens(firstBar), " ", v.e > 0 ? "＋" : "－", " ", hyphens(secondBar),
                   " ＝ ", bareForm(v.h / v.k)),
            concat(firstDenominator(firstBar, v.d), denominatorUnder(secondBar, v.g)),
        };
    }
};

}  // namespace pelworth
