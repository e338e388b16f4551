#include "kouyakusu.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>

#include "row_name.h"

namespace pelworth {
namespace {

struct PairCase {
    const char* name;
    std::int16_t m, n;
    std::int16_t result, mAfter, nAfter;
};

std::ostream& operator<<(std::ostream& out, const PairCase& c) { return out << c.name; }

class KouyakusuTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(KouyakusuTest, ReturnsTheDivisorAndLeavesTheArgumentsDivided) {
    const PairCase& c = GetParam();
    std::int16_t m = c.m, n = c.n;
    EXPECT_EQ(kouyakusu(m, n), c.result);
    EXPECT_EQ(m, c.mAfter);
    EXPECT_EQ(n, c.nAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, KouyakusuTest,
                         ::testing::Values(PairCase{"ThirtyTwoTwice", 32, 32, 32, 1, 1},
                                           PairCase{"FortyEightThirtySix", 48, 36, 12, 4, 3},
                                           PairCase{"Swapped", 36, 48, 12, 3, 4},
                                           PairCase{"ZeroStopsTheSearch", 0, 6, 1, 0, 6},
                                           PairCase{"NegativeStopsTheSearch", -6, 4, 1, -6, 4},
                                           PairCase{"One", 1, 7, 1, 1, 7},
                                           PairCase{"Equal", 45, 45, 45, 1, 1},
                                           PairCase{"LargestNumerator", 800, 50, 50, 16, 1},
                                           PairCase{"Coprime", 87, 10, 1, 87, 10},
                                           PairCase{"DenominatorPastFifty", 30, 60, 30, 1, 2},
                                           PairCase{"NumeratorPastHundred", 120, 48, 24, 5, 2}),
                         testing::rowName);

struct TripleCase {
    const char* name;
    std::int16_t m, n, o;
    std::int16_t result, mAfter, nAfter, oAfter;
};

std::ostream& operator<<(std::ostream& out, const TripleCase& c) { return out << c.name; }

class Kouyakusu3Test : public ::testing::TestWithParam<TripleCase> {};

TEST_P(Kouyakusu3Test, ReturnsTheDivisorAndLeavesTheArgumentsDivided) {
    const TripleCase& c = GetParam();
    std::int16_t m = c.m, n = c.n, o = c.o;
    EXPECT_EQ(kouyakusu3(m, n, o), c.result);
    EXPECT_EQ(m, c.mAfter);
    EXPECT_EQ(n, c.nAfter);
    EXPECT_EQ(o, c.oAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Kouyakusu3Test,
    ::testing::Values(TripleCase{"TwelveEighteenThirty", 12, 18, 30, 6, 2, 3, 5},
                      TripleCase{"ThirtyTwoSixtyFour", 32, 64, 32, 32, 1, 2, 1},
                      TripleCase{"ZerosDoNotStopTheSearch", 0, 0, 7, 7, 0, 0, 1},
                      TripleCase{"ZeroAndTwoNumbers", 0, 4, 6, 2, 0, 2, 3},
                      TripleCase{"DenominatorZero", 4, 6, 0, 1, 4, 6, 0},
                      TripleCase{"DenominatorNegative", 4, 6, -2, 1, 4, 6, -2},
                      TripleCase{"Coprime", 19, 15, 10, 1, 19, 15, 10},
                      TripleCase{"DenominatorPastFifty", 12, 18, 60, 6, 2, 3, 10},
                      TripleCase{"CoefficientPastTwenty", 24, 36, 48, 12, 2, 3, 4}),
    testing::rowName);

// The fraction levels rely on both routines being the greatest common divisor over every
// value they can be handed: numerators up to 100 in magnitude (for kouyakusu3, x coefficients
// up to 20 and constants under 50), denominators 1..50. The loops run on to 820, past the
// tables, so that the passes themselves are checked too.
TEST(Kouyakusu, IsTheGreatestCommonDivisorOverTheRangeOfTheRecipes) {
    for (int m = 1; m <= 820; ++m) {
        for (int n = 1; n <= 50; ++n) {
            std::int16_t mm = static_cast<std::int16_t>(m), nn = static_cast<std::int16_t>(n);
            const int g = std::gcd(m, n);
            ASSERT_EQ(kouyakusu(mm, nn), g) << m << " " << n;
            ASSERT_EQ(mm, m / g);
            ASSERT_EQ(nn, n / g);
        }
    }
}

TEST(Kouyakusu3, IsTheGreatestCommonDivisorOverTheRangeOfTheRecipes) {
    for (int m = 1; m <= 20; ++m) {
        for (int n = 1; n <= 820; ++n) {
            for (int o = 1; o <= 50; ++o) {
                std::int16_t mm = static_cast<std::int16_t>(m), nn = static_cast<std::int16_t>(n),
                             oo = static_cast<std::int16_t>(o);
                const int g = std::gcd(std::gcd(m, n), o);
                ASSERT_EQ(kouyakusu3(mm, nn, oo), g) << m << " " << n << " " << o;
                ASSERT_EQ(oo, o / g);
            }
        }
    }
}

}  // namespace
}  // namespace pelworth
