#pragma once

#include <cstdint>

namespace pelworth {

// Common divisors by repeated passes of trial division. Each returns the divisor it found and
// leaves its arguments divided by it. For positive arguments (the callers pass magnitudes)
// the result is the greatest common divisor; a zero or negative argument can stop the search
// early and leave a smaller divisor, and the routines keep that behaviour for every input.

// Ten passes over j = 2..k, where k = min(m, n) at entry and stays fixed.
std::int16_t kouyakusu(std::int16_t& m, std::int16_t& n);

// Four passes over j = 1..k, where each pass takes k = o at its start.
std::int16_t kouyakusu3(std::int16_t& m, std::int16_t& n, std::int16_t& o);

// The fraction levels hand the routines copies of magnitudes and divide their own signed
// values by the result, so a sign never changes.
inline void reduceFraction(int& numerator, int& denominator) {
    auto m = static_cast<std::int16_t>(numerator < 0 ? -numerator : numerator);
    auto n = static_cast<std::int16_t>(denominator);
    const int divisor = kouyakusu(m, n);
    if (divisor == 1) return;  // most fractions are in lowest terms already
    numerator /= divisor;
    denominator /= divisor;
}

inline void reduceFraction(int& xCoefficient, int& constant, int& denominator) {
    auto m = static_cast<std::int16_t>(xCoefficient < 0 ? -xCoefficient : xCoefficient);
    auto n = static_cast<std::int16_t>(constant < 0 ? -constant : constant);
    auto o = static_cast<std::int16_t>(denominator);
    const int divisor = kouyakusu3(m, n, o);
    if (divisor == 1) return;
    xCoefficient /= divisor;
    constant /= divisor;
    denominator /= divisor;
}

}  // namespace pelworth
