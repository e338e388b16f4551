// Every stacked-fraction problem a seed can give reads as the pupil sees it: each number
// stands over or under its own bar, every fraction is in lowest terms with a denominator of
// at least 2, and the answer is the one solution of the equation read back by column.

#include <gtest/gtest.h>

#include <numeric>

#include "equation.h"
#include "levels.h"
#include "stacked.h"
#include "text_forms.h"
#include "uniform_source.h"

namespace pelworth::testing {
namespace {

constexpr int kProblemsPerLevel = 2000;

Linear readLinear(const std::string& text) { return EquationReader(text).wholeExpression(); }

std::vector<Problem> problemsOf(int level) {
    SeededSource source(static_cast<std::uint64_t>(level) * 104729);
    std::vector<Problem> problems;
    for (int i = 0; i < kProblemsPerLevel; ++i) problems.push_back(makeLevelProblem(level, source));
    return problems;
}

void expectAnswerLine(const Problem& problem) {
    EXPECT_EQ(problem.answer, answerLine(problem.x));
    EXPECT_NE(problem.x, 0);
    EXPECT_GE(problem.x, -20);
    EXPECT_LE(problem.x, 19);
}

// Levels 15–16: one "－" bar per fraction, its sign before it, "x" after the x coefficients.
class OneColumnBarTest : public ::testing::TestWithParam<int> {};

TEST_P(OneColumnBarTest, NumbersEndInTheirBarsRightColumnAndTheAnswerSolvesIt) {
    for (const Problem& problem : problemsOf(GetParam())) {
        ASSERT_EQ(problem.lines.size(), 3u);
        SCOPED_TRACE(problem.lines[0] + "\n" + problem.lines[1] + "\n" + problem.lines[2]);
        const auto numerators = runsOf(problem.lines[0]);
        const auto denominators = runsOf(problem.lines[2]);
        Linear left, right;
        bool rightSide = false;
        std::size_t index = 0;
        for (const ColumnRun& run : runsOf(problem.lines[1])) {
            if (run.text == "＝") {
                rightSide = true;
                continue;
            }
            const bool hasX = run.text.ends_with("x");
            const std::string body = run.text.substr(0, run.text.size() - (hasX ? 1 : 0));
            ASSERT_TRUE(body == "－" || body == "＋－" || body == "－－") << run.text;
            const int barLast = run.last - (hasX ? 1 : 0);
            const int sign = body == "－－" ? -1 : 1;

            ASSERT_LT(index, numerators.size());
            ASSERT_LT(index, denominators.size());
            const ColumnRun& top = numerators[index];
            const ColumnRun& bottom = denominators[index];
            const int numerator = std::stoi(top.text);
            const int denominator = std::stoi(bottom.text);
            EXPECT_TRUE(top.last == barLast || (numerator >= 100 && top.last == barLast + 1));
            EXPECT_EQ(bottom.last, barLast);
            EXPECT_GE(denominator, 2);
            EXPECT_EQ(std::gcd(numerator, denominator), 1);
            ++index;

            const Rational value = Rational::of(sign * numerator, denominator);
            const Linear term = hasX ? Linear{value, {}} : Linear{{}, value};
            (rightSide ? right : left) = (rightSide ? right : left) + term;
        }
        EXPECT_EQ(index, numerators.size());
        EXPECT_EQ(index, denominators.size());
        EXPECT_EQ(solve(left, right), (Rational{problem.x, 1}));
        expectAnswerLine(problem);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels15To16, OneColumnBarTest, ::testing::Values(15, 16));

// Levels 17–18: a run of hyphens under each two-term numerator.
class HyphenBarTest : public ::testing::TestWithParam<int> {};

TEST_P(HyphenBarTest, NumeratorsFillTheirBarsDenominatorsStandUnderThem) {
    const int level = GetParam();
    for (const Problem& problem : problemsOf(level)) {
        ASSERT_EQ(problem.lines.size(), 3u);
        SCOPED_TRACE(problem.lines[0] + "\n" + problem.lines[1] + "\n" + problem.lines[2]);
        const auto numerators = runsOf(problem.lines[0]);
        const auto bars = runsOf(problem.lines[1]);
        const auto denominators = runsOf(problem.lines[2]);
        ASSERT_EQ(numerators.size(), 2u);
        ASSERT_EQ(denominators.size(), 2u);
        ASSERT_EQ(bars.size(), level == 17 ? 3u : 5u);
        const ColumnRun hyphenRuns[2] = {bars[0], bars[2]};

        Linear fractions[2];
        int shownDenominators[2];
        for (int i = 0; i < 2; ++i) {
            const ColumnRun& bar = hyphenRuns[i];
            ASSERT_EQ(bar.text, std::string(bar.text.size(), '-'));
            EXPECT_GE(bar.text.size(), 5u);
            EXPECT_LE(bar.text.size(), 9u);
            EXPECT_EQ(numerators[i].first, bar.first);
            EXPECT_EQ(numerators[i].last, bar.last);
            EXPECT_GE(denominators[i].first, bar.first);
            EXPECT_LE(denominators[i].last, bar.last);

            const Linear numerator = readLinear(numerators[i].text);
            const int denominator = std::stoi(denominators[i].text);
            ASSERT_EQ(numerator.p.den, 1);
            ASSERT_EQ(numerator.q.den, 1);
            EXPECT_GE(std::abs(numerator.p.num), 2) << "an x coefficient of ±1";
            EXPECT_FALSE(numerator.p.num < 0 && numerator.q.num < 0);
            EXPECT_GE(denominator, 2);
            EXPECT_EQ(std::gcd(std::gcd(numerator.p.num, numerator.q.num), denominator), 1);
            shownDenominators[i] = denominator;
            fractions[i] = Rational{1, denominator} * numerator;
        }
        EXPECT_NE(shownDenominators[0], shownDenominators[1]);

        std::optional<Rational> solution;
        if (level == 17) {
            EXPECT_EQ(bars[1].text, "＝");
            solution = solve(fractions[0], fractions[1]);
        } else {
            ASSERT_TRUE(bars[1].text == "＋" || bars[1].text == "－");
            EXPECT_EQ(bars[3].text, "＝");
            const Rational op{bars[1].text == "＋" ? 1 : -1, 1};
            solution = solve(fractions[0] + op * fractions[1], readLinear(bars[4].text));
        }
        EXPECT_EQ(solution, (Rational{problem.x, 1}));
        expectAnswerLine(problem);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels17To18, HyphenBarTest, ::testing::Values(17, 18));

}  // namespace
}  // namespace pelworth::testing
