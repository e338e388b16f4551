#include "draws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>

#include "levels.h"
#include "row_name.h"
#include "uniform_source.h"

namespace pelworth {
namespace {

// Each row calls the very draw a recipe of that kind makes.
struct DrawCase {
    const char* name;
    int (*draw)(double);
    double u;
    int value;
};

std::ostream& operator<<(std::ostream& out, const DrawCase& c) { return out << c.name; }

class DrawKindTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawKindTest, FloorOfTheScaledUniform) {
    EXPECT_EQ(GetParam().draw(GetParam().u), GetParam().value);
}

const double kLargestBelowOne = std::nextafter(1.0, 0.0);

INSTANTIATE_TEST_SUITE_P(
    Boundaries, DrawKindTest,
    ::testing::Values(
        DrawCase{"StandardAtZero", &drawValue<Draw::standard>, 0.0, -20},
        DrawCase{"StandardJustBelowHalfIsMinusOne", &drawValue<Draw::standard>, 0.4999, -1},
        DrawCase{"StandardAtHalfIsZero", &drawValue<Draw::standard>, 0.5, 0},
        DrawCase{"StandardAt0975", &drawValue<Draw::standard>, 0.975, 19},
        DrawCase{"StandardNeverTwenty", &drawValue<Draw::standard>, kLargestBelowOne, 19},
        DrawCase{"WideAtZero", &drawValue<Draw::wide>, 0.0, -40},
        DrawCase{"WideAtHalf", &drawValue<Draw::wide>, 0.5, 0},
        DrawCase{"WideNeverForty", &drawValue<Draw::wide>, kLargestBelowOne, 39},
        DrawCase{"Denominator20AtZero", &drawValue<Draw::denominator20>, 0.0, 1},
        DrawCase{"Denominator20Top", &drawValue<Draw::denominator20>, kLargestBelowOne, 20},
        DrawCase{"Denominator50AtZero", &drawValue<Draw::denominator50>, 0.0, 1},
        DrawCase{"Denominator50At098", &drawValue<Draw::denominator50>, 0.98, 50},
        DrawCase{"Denominator50Top", &drawValue<Draw::denominator50>, kLargestBelowOne, 50},
        DrawCase{"ZeroBecomesTwo", &drawValue<Draw::standardZeroToTwo>, 0.5, 2},
        DrawCase{"TwoStaysTwo", &drawValue<Draw::standardZeroToTwo>, 0.55, 2},
        DrawCase{"OtherValuesKept", &drawValue<Draw::standardZeroToTwo>, 0.4999, -1}),
    testing::rowName);

TEST(LevelPick, CoversOneToEighteen) {
    EXPECT_EQ(levelPick(0.0), 1);
    EXPECT_EQ(levelPick(0.5), 10);
    EXPECT_EQ(levelPick(kLargestBelowOne), 18);
}

// The draws find the floor without a floor call; they must agree with the formula as it
// reads, floor(scale·u − offset) in double arithmetic, right next to every boundary, where the
// rounding of the product and of the subtraction decides, and up to the largest u below 1,
// where the formula must still stay inside the range.
template <int Scale, int Offset>
void expectTheFormulaNearEveryBoundary(int (*draw)(double), int added) {
    for (int boundary = 0; boundary <= Scale; ++boundary) {
        double below = static_cast<double>(boundary) / Scale;
        double above = below;
        for (int step = 0; step < 4000; ++step) {
            for (const double u : {below, above}) {
                if (!isUniform(u)) continue;
                const auto expected = static_cast<int>(std::floor(Scale * u - Offset));
                ASSERT_EQ(draw(u), expected + added) << std::hexfloat << u;
                ASSERT_LT(expected, Scale - Offset) << std::hexfloat << u;
            }
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1.0);
        }
    }
}

TEST(DrawFormula, HoldsNextToEveryBoundary) {
    expectTheFormulaNearEveryBoundary<40, 20>(&drawValue<Draw::standard>, 0);
    expectTheFormulaNearEveryBoundary<80, 40>(&drawValue<Draw::wide>, 0);
    expectTheFormulaNearEveryBoundary<20, 0>(&drawValue<Draw::denominator20>, 1);
    expectTheFormulaNearEveryBoundary<50, 0>(&drawValue<Draw::denominator50>, 1);
    expectTheFormulaNearEveryBoundary<kLevelCount, 0>(&levelPick, 1);
}

TEST(StandardDraw, EveryValueIsEquallyLikelyOverAFineGrid) {
    std::map<int, int> counts;
    const int steps = 40 * 1000;
    for (int i = 0; i < steps; ++i) ++counts[standardDraw(static_cast<double>(i) / steps)];
    ASSERT_EQ(counts.size(), 40u);
    for (const auto& [value, count] : counts) EXPECT_EQ(count, 1000) << value;
}

TEST(SeededSource, SameSeedSameSequence) {
    SeededSource first(42), second(42), other(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double u = first.next();
        EXPECT_EQ(u, second.next());
        differs = differs || u != other.next();
    }
    EXPECT_TRUE(differs);
}

TEST(SeededSource, StaysInsideTheUnitInterval) {
    SeededSource source(7);
    for (int i = 0; i < 100000; ++i) {
        const double u = source.next();
        ASSERT_TRUE(isUniform(u)) << u;
    }
}

}  // namespace
}  // namespace pelworth
