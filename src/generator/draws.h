#pragma once

namespace pelworth {

// floor(Scale·u − Offset) for a uniform u in [0, 1), computed as the formula reads, in double
// arithmetic (so u = 0.975 gives a standard draw of 19).
//
// It needs neither a floor call nor a comparison. Every draw has Offset = 0 or
// Scale = 2·Offset, and then adding Offset back to the formula's value x is exact: x + Offset
// is the rounded product Scale·u itself when the subtraction was exact, and is exact by
// Sterbenz's lemma when it was not. The sum is not negative, so truncating it gives
// floor(x) + Offset. Nor can the draw leave its range: even the largest u, 1 − 2⁻⁵³, times
// Scale lies more than half a unit in the last place below Scale, so the rounded product
// stays below it.
template <int Scale, int Offset>
int scaledFloor(double u) {
    static_assert(Offset == 0 || Scale == 2 * Offset);
    const double x = Scale * u - Offset;
    return static_cast<int>(x + Offset) - Offset;
}

enum class Draw {
    standard,           // −20..19
    wide,               // −40..39
    denominator20,      // 1..20
    denominator50,      // 1..50
    standardZeroToTwo,  // −20..19 without 0; 2 twice as likely
};

inline int standardDraw(double u) { return scaledFloor<40, 20>(u); }
inline int wideDraw(double u) { return scaledFloor<80, 40>(u); }
template <int Top>
int denominatorDraw(double u) {
    return scaledFloor<Top, 0>(u) + 1;
}

// One draw of a kind known at compile time, as the level recipes make them.
template <Draw Kind>
int drawValue(double u) {
    if constexpr (Kind == Draw::standard) return standardDraw(u);
    if constexpr (Kind == Draw::wide) return wideDraw(u);
    if constexpr (Kind == Draw::denominator20) return denominatorDraw<20>(u);
    if constexpr (Kind == Draw::denominator50) return denominatorDraw<50>(u);
    if constexpr (Kind == Draw::standardZeroToTwo) {
        const int v = standardDraw(u);
        return v == 0 ? 2 : v;
    }
}

}  // namespace pelworth
