#include "kouyakusu.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pelworth {

namespace {

// The passes themselves, which the tables below remember.

std::int16_t kouyakusuPasses(std::int16_t& m, std::int16_t& n) {
    int result = 1;
    const int k = std::min(m, n);
    for (int pass = 1; pass <= 10; ++pass) {
        for (int j = 2; j <= k; ++j) {
            if (m % j == 0 && n % j == 0) {
                m = static_cast<std::int16_t>(m / j);
                n = static_cast<std::int16_t>(n / j);
                result *= j;
            }
        }
    }
    return static_cast<std::int16_t>(result);
}

std::int16_t kouyakusu3Passes(std::int16_t& m, std::int16_t& n, std::int16_t& o) {
    int result = 1;
    for (int pass = 1; pass <= 4; ++pass) {
        const int k = o;
        for (int j = 1; j <= k; ++j) {
            if (m % j == 0 && n % j == 0 && o % j == 0) {
                m = static_cast<std::int16_t>(m / j);
                n = static_cast<std::int16_t>(n / j);
                o = static_cast<std::int16_t>(o / j);
                result *= j;
            }
        }
    }
    return static_cast<std::int16_t>(result);
}

// The fraction levels call the routines millions of times on few arguments: `kouyakusu` on
// numerators up to 100 and denominators up to 50, `kouyakusu3` on x coefficients up to 20,
// constants and denominators up to 50. A call of the passes costs many times a problem's own
// draws (bench/README.md has the figures), so their answers over that range are worked out
// once, by the passes themselves, and looked up; any other arguments run the passes.
constexpr int kLargestCoefficient = 20;
constexpr int kLargestNumerator = 100;
constexpr int kLargestDenominator = 50;

constexpr bool within(int value, int largest) { return 0 <= value && value <= largest; }

constexpr std::size_t kDenominators = kLargestDenominator + 1;

constexpr std::size_t pairIndex(std::size_t m, std::size_t n) { return m * kDenominators + n; }

constexpr std::size_t tripleIndex(std::size_t m, std::size_t n, std::size_t o) {
    return (m * kDenominators + n) * kDenominators + o;
}

// The divisors the passes find, on copies of the arguments. Over the range each is at most
// 50 and fits a byte.
std::uint8_t pairDivisor(int m, int n) {
    auto mm = static_cast<std::int16_t>(m);
    auto nn = static_cast<std::int16_t>(n);
    return static_cast<std::uint8_t>(kouyakusuPasses(mm, nn));
}

std::uint8_t tripleDivisor(int m, int n, int o) {
    auto mm = static_cast<std::int16_t>(m);
    auto nn = static_cast<std::int16_t>(n);
    auto oo = static_cast<std::int16_t>(o);
    return static_cast<std::uint8_t>(kouyakusu3Passes(mm, nn, oo));
}

const auto& pairDivisors() {
    static const auto table = [] {
        std::array<std::uint8_t, pairIndex(kLargestNumerator, kLargestDenominator) + 1> divisors{};
        for (int m = 0; m <= kLargestNumerator; ++m) {
            for (int n = 0; n <= kLargestDenominator; ++n) {
                divisors[pairIndex(m, n)] = pairDivisor(m, n);
            }
        }
        return divisors;
    }();
    return table;
}

const auto& tripleDivisors() {
    static const auto table = [] {
        std::array<std::uint8_t,
                   tripleIndex(kLargestCoefficient, kLargestDenominator, kLargestDenominator) + 1>
            divisors{};
        for (int m = 0; m <= kLargestCoefficient; ++m) {
            for (int n = 0; n <= kLargestDenominator; ++n) {
                for (int o = 0; o <= kLargestDenominator; ++o) {
                    divisors[tripleIndex(m, n, o)] = tripleDivisor(m, n, o);
                }
            }
        }
        return divisors;
    }();
    return table;
}

}  // namespace

std::int16_t kouyakusu(std::int16_t& m, std::int16_t& n) {
    if (!within(m, kLargestNumerator) || !within(n, kLargestDenominator)) {
        return kouyakusuPasses(m, n);
    }
    const std::int16_t divisor = pairDivisors()[pairIndex(m, n)];
    if (divisor == 1) return divisor;
    m = static_cast<std::int16_t>(m / divisor);
    n = static_cast<std::int16_t>(n / divisor);
    return divisor;
}

std::int16_t kouyakusu3(std::int16_t& m, std::int16_t& n, std::int16_t& o) {
    if (!within(m, kLargestCoefficient) || !within(n, kLargestDenominator) ||
        !within(o, kLargestDenominator)) {
        return kouyakusu3Passes(m, n, o);
    }
    const std::int16_t divisor = tripleDivisors()[tripleIndex(m, n, o)];
    if (divisor == 1) return divisor;
    m = static_cast<std::int16_t>(m / divisor);
    n = static_cast<std::int16_t>(n / divisor);
    o = static_cast<std::int16_t>(o / divisor);
    return divisor;
}

}  // namespace pelworth
