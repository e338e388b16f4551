// The worksheet's level lists and its plain-text layout.

#include <gtest/gtest.h>

#include <ostream>

#include "equation_text.h"
#include "sheet.h"
#include "sheet_options.h"
#include "text_writer.h"

namespace pelworth::sheet {
namespace {

struct ListCase {
    const char* name;
    std::string list;
    std::vector<int> levels;
    bool valid = true;
};

std::ostream& operator<<(std::ostream& out, const ListCase& c) { return out << c.name; }

class LevelListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(LevelListTest, ParsesValidListsAndRefusesTheRest) {
    const ListCase& c = GetParam();
    if (c.valid) {
        EXPECT_EQ(parseLevelList(c.list), c.levels);
    } else {
        EXPECT_THROW(parseLevelList(c.list), UsageError);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LevelListTest,
    ::testing::Values(
        ListCase{"One", "3", {3}}, ListCase{"Last", "18", {18}},
        ListCase{"RangesAndSingles", "1-3,7,15", {1, 2, 3, 7, 15}},
        ListCase{"RangeOfOne", "2-2", {2}}, ListCase{"RepeatKeepsOrder", "9,4,9", {9, 4, 9}},
        ListCase{"Random", "random", {}}, ListCase{"Zero", "0", {}, false},
        ListCase{"Nineteen", "19", {}, false}, ListCase{"RangePastEighteen", "1-19", {}, false},
        ListCase{"BackwardRange", "3-1", {}, false}, ListCase{"EmptyItem", "1,,2", {}, false},
        ListCase{"TrailingComma", "1,", {}, false}, ListCase{"LeadingDash", "-3", {}, false},
        ListCase{"OpenRange", "1-", {}, false}, ListCase{"Word", "a", {}, false},
        ListCase{"Empty", "", {}, false}, ListCase{"Space", " 1", {}, false},
        ListCase{"Decimal", "1.5", {}, false}, ListCase{"RandomInAList", "random,1", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

Problem problemOf(int level, const Equation& equation, int x) {
    return {level, equation, textLines(equation), std::string(answerLine(x)), x};
}

Problem oneLine() { return problemOf(1, {{timesX(4)}, {-12}}, -3); }

// −(5/9)x − 13/9 = 29/3
Problem stacked() {
    return problemOf(15,
                     {{Fraction{.negative = true, .numerator = {5}, .denominator = 9, .x = true},
                       Fraction{.negative = true, .numerator = {13}, .denominator = 9}},
                      {Fraction{.numerator = {29}, .denominator = 3}}},
                     -20);
}

Sheet fixture() {
    Sheet sheet;
    sheet.title = "Title";
    sheet.command = "pelworth-sheet --level 1,15";
    sheet.problems = {oneLine(), stacked(), oneLine()};
    return sheet;
}

TEST(TextSheet, NumbersProblemsAndKeepsAStackedFractionUnderOneNumber) {
    EXPECT_EQ(renderText(fixture(), 1, false),
              "Title\n"
              "# pelworth-sheet --level 1,15\n"
              "\n"
              "(1) 4x＝－12\n"
              "\n"
              "       5    13    29\n"
              "(2) －－x －－ ＝ －\n"
              "       9     9     3\n"
              "\n"
              "(3) 4x＝－12\n");
}

TEST(TextSheet, ColumnsAlignByDisplayColumnsAndOneLinersSitOnTheBarLine) {
    EXPECT_EQ(renderText(fixture(), 2, false),
              "Title\n"
              "# pelworth-sheet --level 1,15\n"
              "\n"
              "                               5    13    29\n"
              "(1) 4x＝－12            (2) －－x －－ ＝ －\n"
              "                               9     9     3\n"
              "\n"
              "(3) 4x＝－12\n");
}

TEST(TextSheet, AnswerKeyFollowsTheProblems) {
    const std::string text = renderText(fixture(), 1, true);
    EXPECT_TRUE(text.ends_with("\n解答\n(1) x＝－3     (2) x＝－20    (3) x＝－3\n")) << text;
}

TEST(TextSheet, LabelsOfTwoDigitsWidenEveryLabel) {
    Sheet sheet = fixture();
    sheet.problems.resize(10, oneLine());
    const std::string text = renderText(sheet, 1, false);
    EXPECT_NE(text.find("\n(1)  4x＝－12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n(10) 4x＝－12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n(2)  －－x －－ ＝ －\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace pelworth::sheet
