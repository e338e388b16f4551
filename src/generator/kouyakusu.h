#pragma once

#include <cstdint>

namespace pelworth {

// Common divisors by repeated passes of trial division, in the exact form the fraction levels
// rely on. Each returns the divisor it found and leaves its arguments divided by it. For
// positive arguments (the callers pass magnitudes) the result is the greatest common divisor;
// a zero or negative argument can stop the search early, which is part of the definition.

// Ten passes over j = 2..k, where k = min(m, n) at entry and stays fixed.
std::int16_t kouyakusu(std::int16_t& m, std::int16_t& n);

// Four passes over j = 1..k, where each pass takes k = o at its start.
std::int16_t kouyakusu3(std::int16_t& m, std::int16_t& n, std::int16_t& o);

}  // namespace pelworth
