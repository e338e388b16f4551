// The worked solutions: the exact lines and notes of one problem of every shape, and, over
// thousands of seeded problems, that every line is a true equation in a clean form.

#include "worked_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "equation.h"
#include "equation_text.h"
#include "levels.h"
#include "replay_source.h"
#include "row_name.h"
#include "scripted.h"
#include "uniform_source.h"

namespace pelworth {

void PrintTo(const Step& step, std::ostream* out) {
    *out << '{' << step.note << ", " << step.line << '}';
}

namespace testing {
namespace {

// --- one problem of every shape, made from its draws, with its exact steps -------------------

struct WorkedCase {
    std::string name;
    int level;
    std::vector<int> draws;
    std::string problem;  // the problem on one line, to make the table readable
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const WorkedCase& c) { return out << c.name; }

class WorkedExampleTest : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedExampleTest, ShowsTheTextbookSteps) {
    const WorkedCase& c = GetParam();
    ReplaySource source(uniformsFor(c.level, c.draws));
    const Problem problem = makeLevelProblem(c.level, source);
    ASSERT_EQ(inlineText(problem.equation), c.problem);
    EXPECT_EQ(workedSteps(problem.equation), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WorkedExampleTest,
    ::testing::Values(
        // x alone with a coefficient: only the division.
        WorkedCase{"L1", 1, {-3, 4}, "4x＝－12", {{"両辺を 4 でわる", "x＝－3"}}},
        // Coefficient 1 from the start: no division.
        WorkedCase{"L2", 2, {7, -5}, "x－5＝2", {{"移項する", "x＝2＋5"}, {"まとめる", "x＝7"}}},
        WorkedCase{
            "L2AnswerZero", 2, {0, 5}, "x＋5＝5", {{"移項する", "x＝5－5"}, {"まとめる", "x＝0"}}},
        // The right side's 0 gives way to the moved number; nothing is left to collect.
        WorkedCase{"L2RightSideZero", 2, {-5, 5}, "x＋5＝0", {{"移項する", "x＝－5"}}},
        WorkedCase{
            "L3",
            3,
            {-4, 5, 7},
            "5x＋7＝－13",
            {{"移項する", "5x＝－13－7"}, {"まとめる", "5x＝－20"}, {"両辺を 5 でわる", "x＝－4"}}},
        WorkedCase{"L3RightSideZero",
                   3,
                   {2, 3, -6},
                   "3x－6＝0",
                   {{"移項する", "3x＝6"}, {"両辺を 3 でわる", "x＝2"}}},
        WorkedCase{"L4LeftCoefficientMinusOne",
                   4,
                   {2, -1, 3},
                   "－x＝3x－8",
                   {{"移項する", "－x－3x＝－8"},
                    {"まとめる", "－4x＝－8"},
                    {"両辺を －4 でわる", "x＝2"}}},
        WorkedCase{
            "L5",
            5,
            {7, -8, -11},
            "－8x－21＝－11x",
            {{"移項する", "－8x＋11x＝21"}, {"まとめる", "3x＝21"}, {"両辺を 3 でわる", "x＝7"}}},
        WorkedCase{"L6",
                   6,
                   {6, -10, 15, -2},
                   "－10x＋15＝－2x－33",
                   {{"移項する", "－10x＋2x＝－33－15"},
                    {"まとめる", "－8x＝－48"},
                    {"両辺を －8 でわる", "x＝6"}}},
        WorkedCase{"L7",
                   7,
                   {2, -17, -8, 19},
                   "－17(－8x＋19)＝－51",
                   {{"かっこをはずす", "136x－323＝－51"},
                    {"移項する", "136x＝－51＋323"},
                    {"まとめる", "136x＝272"},
                    {"両辺を 136 でわる", "x＝2"}}},
        WorkedCase{"L7BracketOpensWithX",
                   7,
                   {15, -8, 1, -18},
                   "－8(x－18)＝24",
                   {{"かっこをはずす", "－8x＋144＝24"},
                    {"移項する", "－8x＝24－144"},
                    {"まとめる", "－8x＝－120"},
                    {"両辺を －8 でわる", "x＝15"}}},
        WorkedCase{"L8",
                   8,
                   {1, 3, -14, 18, 7},
                   "3(－14x＋18)＝7x＋5",
                   {{"かっこをはずす", "－42x＋54＝7x＋5"},
                    {"移項する", "－42x－7x＝5－54"},
                    {"まとめる", "－49x＝－49"},
                    {"両辺を －49 でわる", "x＝1"}}},
        WorkedCase{"L9",
                   9,
                   {16, 4, 9, -13, 2, 16},
                   "4(9x－13)＝2(16x＋6)",
                   {{"かっこをはずす", "36x－52＝32x＋12"},
                    {"移項する", "36x－32x＝12＋52"},
                    {"まとめる", "4x＝64"},
                    {"両辺を 4 でわる", "x＝16"}}},
        // Both numbers leave the left side, and the 0 on the right gives way to them.
        WorkedCase{"L10",
                   10,
                   {9, 5, -10, 12, 15, 3},
                   "5(－10x＋12)＋15(3x－1)＝0",
                   {{"かっこをはずす", "－50x＋60＋45x－15＝0"},
                    {"移項する", "－50x＋45x＝－60＋15"},
                    {"まとめる", "－5x＝－45"},
                    {"両辺を －5 でわる", "x＝9"}}},
        WorkedCase{"L11",
                   11,
                   {-12, -7, 4, 7, 14, 16},
                   "－7x＋4(7x＋14)＝16x－4",
                   {{"かっこをはずす", "－7x＋28x＋56＝16x－4"},
                    {"移項する", "－7x＋28x－16x＝－4－56"},
                    {"まとめる", "5x＝－60"},
                    {"両辺を 5 でわる", "x＝－12"}}},
        WorkedCase{"L12",
                   12,
                   {8, 13, -13, 19},
                   "1.3x－1.3＝1.9x－6.1",
                   {{"両辺に 10 をかける", "13x－13＝19x－61"},
                    {"移項する", "13x－19x＝－61＋13"},
                    {"まとめる", "－6x＝－48"},
                    {"両辺を －6 でわる", "x＝8"}}},
        WorkedCase{"L13Hundredths",
                   13,
                   {5, 10, -20, 3},
                   "0.1x－0.2＝0.03x＋0.15",
                   {{"両辺に 100 をかける", "10x－20＝3x＋15"},
                    {"移項する", "10x－3x＝15＋20"},
                    {"まとめる", "7x＝35"},
                    {"両辺を 7 でわる", "x＝5"}}},
        // Hundredths that are all whole tenths need only 10; the coefficient −1 is divided.
        WorkedCase{"L13OnlyTenthsAndMinusOne",
                   13,
                   {2, -20, 10, -10},
                   "－0.2x＋0.1＝－0.1x－0.1",
                   {{"両辺に 10 をかける", "－2x＋1＝－x－1"},
                    {"移項する", "－2x＋x＝－1－1"},
                    {"まとめる", "－x＝－2"},
                    {"両辺を －1 でわる", "x＝2"}}},
        WorkedCase{"L14",
                   14,
                   {-1, -20, 33, 8},
                   "－2x＋3.3＝0.8x＋6.1",
                   {{"両辺に 10 をかける", "－20x＋33＝8x＋61"},
                    {"移項する", "－20x－8x＝61－33"},
                    {"まとめる", "－28x＝28"},
                    {"両辺を －28 でわる", "x＝－1"}}},
        WorkedCase{"L15",
                   15,
                   {-20, -5, 9, -13},
                   "－(5/9)x－13/9＝29/3",
                   {{"両辺に 9 をかける", "－5x－13＝87"},
                    {"移項する", "－5x＝87＋13"},
                    {"まとめる", "－5x＝100"},
                    {"両辺を －5 でわる", "x＝－20"}}},
        WorkedCase{"L16",
                   16,
                   {8, -5, 14, 17, -2},
                   "－(5/14)x＋17/14＝－(1/7)x－1/2",
                   {{"両辺に 14 をかける", "－5x＋17＝－2x－7"},
                    {"移項する", "－5x＋2x＝－7－17"},
                    {"まとめる", "－3x＝－24"},
                    {"両辺を －3 でわる", "x＝8"}}},
        // Collecting leaves x with coefficient 1: no division.
        WorkedCase{"L16CollectsToX",
                   16,
                   {14, -4, 15, 3, -5},
                   "－(4/15)x＋1/5＝－(1/3)x＋17/15",
                   {{"両辺に 15 をかける", "－4x＋3＝－5x＋17"},
                    {"移項する", "－4x＋5x＝17－3"},
                    {"まとめる", "x＝14"}}},
        // A numerator of two terms becomes a bracket; a whole side needs none.
        WorkedCase{"L17",
                   17,
                   {1, 16, -20, 10, -19},
                   "(8x－10)/5＝(－19x＋15)/10",
                   {{"両辺に 10 をかける", "2(8x－10)＝－19x＋15"},
                    {"かっこをはずす", "16x－20＝－19x＋15"},
                    {"移項する", "16x＋19x＝15＋20"},
                    {"まとめる", "35x＝35"},
                    {"両辺を 35 でわる", "x＝1"}}},
        // The minus before the second fraction stays before its bracket.
        WorkedCase{"L18MinusBeforeBracket",
                   18,
                   {-1, -10, 12, 8, -15, 11},
                   "(－5x＋6)/4－(15x－11)/8＝6",
                   {{"両辺に 8 をかける", "2(－5x＋6)－(15x－11)＝48"},
                    {"かっこをはずす", "－10x＋12－15x＋11＝48"},
                    {"移項する", "－10x－15x＝48－12－11"},
                    {"まとめる", "－25x＝25"},
                    {"両辺を －25 でわる", "x＝－1"}}},
        WorkedCase{"L18FactorOneFirst",
                   18,
                   {-7, 9, -19, 18, -12, 16},
                   "(9x－19)/18－(6x－8)/9＝1",
                   {{"両辺に 18 をかける", "(9x－19)－2(6x－8)＝18"},
                    {"かっこをはずす", "9x－19－12x＋16＝18"},
                    {"移項する", "9x－12x＝18＋19－16"},
                    {"まとめる", "－3x＝21"},
                    {"両辺を －3 でわる", "x＝－7"}}}),
    rowName);

// --- equations no level makes, for the rules the levels never reach --------------------------

struct EquationCase {
    std::string name;
    Equation equation;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const EquationCase& c) { return out << c.name; }

class WorkedEquationTest : public ::testing::TestWithParam<EquationCase> {};

TEST_P(WorkedEquationTest, ShowsTheSteps) {
    EXPECT_EQ(workedSteps(GetParam().equation), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WorkedEquationTest,
    ::testing::Values(
        EquationCase{"AlreadySolved", {{timesX(1)}, {5}}, {}},
        // Every term moves, and the emptied right side reads 0.
        EquationCase{"XOnTheRightOnly",
                     {{5}, {timesX(1)}},
                     {{"移項する", "－x＝－5"}, {"両辺を －1 でわる", "x＝5"}}},
        EquationCase{
            "NothingButXTerms",
            {{timesX(2)}, {timesX(3)}},
            {{"移項する", "2x－3x＝0"}, {"まとめる", "－x＝0"}, {"両辺を －1 でわる", "x＝0"}}},
        EquationCase{"AnswerNotWhole", {{timesX(4)}, {-6}}, {{"両辺を 4 でわる", "x＝－3/2"}}},
        // Decimals inside a bracket are cleared there; the factor stays.
        EquationCase{"DecimalsInABracket",
                     {{Bracket{2, {timesX({3, 10}), Number{-12, 10}}}}, {Number{6, 10}}},
                     {{"両辺に 10 をかける", "2(3x－12)＝6"},
                      {"かっこをはずす", "6x－24＝6"},
                      {"移項する", "6x＝6＋24"},
                      {"まとめる", "6x＝30"},
                      {"両辺を 6 でわる", "x＝5"}}},
        // A bracket beside a fraction is multiplied as a whole.
        EquationCase{"BracketBesideAFraction",
                     {{Bracket{3, {timesX(1), -1}},
                       Fraction{.negative = true, .numerator = {timesX(1), 2}, .denominator = 2}},
                      {1}},
                     {{"両辺に 2 をかける", "6(x－1)－(x＋2)＝2"},
                      {"かっこをはずす", "6x－6－x－2＝2"},
                      {"移項する", "6x－x＝2＋6＋2"},
                      {"まとめる", "5x＝10"},
                      {"両辺を 5 でわる", "x＝2"}}}),
    rowName);

TEST(WorkedSteps, RefusesAnEquationWithoutASingleSolution) {
    EXPECT_THROW(workedSteps({{timesX(2), 1}, {timesX(2), 3}}), std::invalid_argument);
    EXPECT_THROW(
        workedSteps({{Fraction{.numerator = {timesX(1)}, .denominator = 2, .x = true}}, {1}}),
        std::invalid_argument);
}

// --- every step of thousands of seeded problems -------------------------------------------

// The sloppy forms a textbook never prints, or nothing.
std::optional<std::string> sloppyForm(std::string_view line) {
    const auto has = [&](std::string_view text) { return line.find(text) != line.npos; };
    if (has(" ")) return "a space";
    for (const std::string_view pair : {"＋－", "－＋", "－－", "＋＋"}) {
        if (has(pair)) return std::string("two signs ") + std::string(pair);
    }
    if (line.starts_with("＋") || has("＝＋") || has("(＋")) return "a leading ＋";
    const auto isDigit = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!isDigit(line[i]) || (i > 0 && isDigit(line[i - 1]))) continue;
        std::size_t end = i;
        while (end < line.size() && isDigit(line[end])) ++end;
        const std::string_view number = line.substr(i, end - i);
        const bool beforeFactor = end < line.size() && (line[end] == 'x' || line[end] == '(');
        if (beforeFactor && (number == "1" || number == "0")) {
            return "the coefficient " + std::string(number);
        }
        // A 0 may only be a whole side: "＝0".
        const bool wholeSide = (i == 0 || line.substr(0, i).ends_with("＝")) &&
                               (end == line.size() || line.substr(end).starts_with("＝"));
        if (number == "0" && !wholeSide) return "a ＋0 term";
    }
    return std::nullopt;
}

TEST(SloppyForm, FindsEachForm) {
    EXPECT_EQ(sloppyForm("3x－2x＝－1－6"), std::nullopt);
    EXPECT_EQ(sloppyForm("x＝10"), std::nullopt);
    EXPECT_EQ(sloppyForm("11x＋10＝0"), std::nullopt);
    for (const char* bad : {" x＝3", "3x＋－2＝1", "－－x＝1", "＋x＝1", "x＝＋1", "1x＝1",
                            "2＝1(x＋1)", "0x＋x＝1", "x＋0＝1", "x＝1－0", "(＋x＋1)＝2"}) {
        EXPECT_NE(sloppyForm(bad), std::nullopt) << bad;
    }
}

// The order a textbook keeps: each note a later operation than the one before it.
int rankOf(const std::string& note) {
    if (note.starts_with("両辺に ") && note.ends_with(" をかける")) return 0;
    if (note == "かっこをはずす") return 1;
    if (note == "移項する") return 2;
    if (note == "まとめる") return 3;
    if (note.starts_with("両辺を ") && note.ends_with(" でわる")) return 4;
    return -1;
}

class EveryStepTest : public ::testing::TestWithParam<int> {};

TEST_P(EveryStepTest, IsATrueEquationInACleanForm) {
    const int level = GetParam();
    SeededSource source(static_cast<std::uint64_t>(level) * 104729);
    for (int i = 0; i < 3000; ++i) {
        const Problem problem = makeLevelProblem(level, source);
        const std::vector<Step> steps = workedSteps(problem.equation);
        const std::string problemText = inlineText(problem.equation);
        ASSERT_FALSE(steps.empty()) << problemText;
        // The key's answer line behind its leading space.
        ASSERT_EQ(steps.back().line, problem.answer.substr(1)) << problemText;
        std::string previous = problemText;
        int previousRank = -1;
        for (const Step& step : steps) {
            const auto where = [&] { return problemText + " → " + step.note + " " + step.line; };
            const std::optional<Rational> solution = EquationReader(step.line).solve();
            ASSERT_TRUE(solution.has_value()) << "every x solves " << where();
            ASSERT_EQ(*solution, (Rational{problem.x, 1})) << where();
            ASSERT_NE(step.line, previous) << where();
            ASSERT_EQ(sloppyForm(step.line), std::nullopt) << where();
            ASSERT_GT(rankOf(step.note), previousRank) << where();
            // Fractions and decimals are gone after the first step.
            ASSERT_EQ(step.line.find_first_of("/."), std::string::npos) << where();
            previous = step.line;
            previousRank = rankOf(step.note);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, EveryStepTest, ::testing::Range(1, kLevelCount + 1));

}  // namespace
}  // namespace testing
}  // namespace pelworth
