#pragma once

#include <algorithm>

namespace pelworth {

// floor(x) for a draw's scaled uniform x, computed as its formula reads, in double arithmetic
// (so u = 0.975 gives a standard draw of 19). The rounded product reaches the top of a range
// only for u within 2⁻⁵³ of 1 (80·(1 − 2⁻⁵³) rounds to 80.0); the draw is held inside its range.
inline int floorWithin(double x, int lowest, int highest) {
    // floor without a call into the maths library: truncate, then step down below zero.
    const int truncated = static_cast<int>(x);
    const int floored = truncated - (x < truncated ? 1 : 0);
    return std::clamp(floored, lowest, highest);
}

enum class Draw {
    standard,           // −20..19
    wide,               // −40..39
    denominator20,      // 1..20
    denominator50,      // 1..50
    standardZeroToTwo,  // −20..19 without 0; 2 twice as likely
};

inline int standardDraw(double u) { return floorWithin(40 * u - 20, -20, 19); }
inline int wideDraw(double u) { return floorWithin(80 * u - 40, -40, 39); }
inline int denominatorDraw(int top, double u) { return floorWithin(top * u, 0, top - 1) + 1; }
inline int levelPick(double u) { return floorWithin(18 * u, 0, 17) + 1; }

// One draw of a kind known at compile time, as the level recipes make them.
template <Draw Kind>
int drawValue(double u) {
    if constexpr (Kind == Draw::standard) return standardDraw(u);
    if constexpr (Kind == Draw::wide) return wideDraw(u);
    if constexpr (Kind == Draw::denominator20) return denominatorDraw(20, u);
    if constexpr (Kind == Draw::denominator50) return denominatorDraw(50, u);
    if constexpr (Kind == Draw::standardZeroToTwo) {
        const int v = standardDraw(u);
        return v == 0 ? 2 : v;
    }
}

}  // namespace pelworth
