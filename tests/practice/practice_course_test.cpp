// The flow of a practice as a front end drives it, without widgets: what Return does after a
// check, what is recorded, when the steps are offered and the old answer is to be typed over,
// the history a course starts from, and the one rule of passing.

#include "practice_course.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equation_text.h"
#include "row_name.h"

namespace pelworth {
namespace {

// One Return: what is in the field, and what the course must make of it.
struct Key {
    // R the answer, W a wrong whole number, V another wrong one, H no whole number
    // (1.5), E nothing (spaces).
    char typed;
    Reaction reaction;
    std::string feedback;
    bool stepsOffered;
    bool typedIsOld;
    int attempt;  // of the answer recorded, or 0 for none
};

struct FlowCase {
    std::string name;
    std::vector<Key> keys;
};

class FlowTest : public ::testing::TestWithParam<FlowCase> {};

std::string typedFor(char letter, int x) {
    switch (letter) {
        case 'R':
            return std::to_string(x);
        case 'W':
            return std::to_string(x + 1);
        case 'V':
            return std::to_string(x + 2);
        case 'H':
            return "1.5";
        default:
            return "　 ";
    }
}

TEST_P(FlowTest, ReturnChecksThenGoesOn) {
    SeededSource source(4);
    PracticeCourse course(source, {LevelMode::Kind::fixed, 3});
    const Problem first = course.problem();
    for (std::size_t i = 0; i < GetParam().keys.size(); ++i) {
        const Key& key = GetParam().keys[i];
        SCOPED_TRACE("Return " + std::to_string(i + 1));
        const std::string typed = typedFor(key.typed, first.x);
        EXPECT_EQ(course.enter(typed), key.reaction);
        EXPECT_EQ(course.feedback(), key.feedback);
        EXPECT_EQ(course.stepsOffered(), key.stepsOffered);
        EXPECT_EQ(course.typedIsOld(), key.typedIsOld);
        if (key.reaction == Reaction::nextProblem) {
            EXPECT_EQ(i + 1, GetParam().keys.size()) << "the script ends with the next problem";
            continue;
        }
        EXPECT_EQ(inlineText(course.problem().equation), inlineText(first.equation));
        if (key.attempt > 0) {
            EXPECT_EQ(course.checked().attempt, key.attempt);
            EXPECT_EQ(course.checked().typed, typed);
            EXPECT_EQ(course.checked().equation, inlineText(first.equation));
            EXPECT_EQ(course.checked().level, 3);
            EXPECT_EQ(course.checked().right, key.reaction == Reaction::right);
        }
    }
}

const std::string kRight = "○ 正解";
const std::string kWrong = "× ちがいます";
const std::string kHint = "整数で答えましょう";
constexpr Reaction kNext = Reaction::nextProblem;

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowTest,
    ::testing::Values(FlowCase{"rightThenReturnGoesOn",
                               {{'R', Reaction::right, kRight, false, false, 1},
                                {'R', kNext, "", false, false, 0}}},
                      FlowCase{"afterRightAnyTextGoesOn",
                               {{'R', Reaction::right, kRight, false, false, 1},
                                {'W', kNext, "", false, false, 0}}},
                      FlowCase{"wrongThenTheSameGoesOn",
                               {{'W', Reaction::wrong, kWrong, true, true, 1},
                                {'W', kNext, "", false, false, 0}}},
                      FlowCase{"wrongThenRightIsASecondTry",
                               {{'W', Reaction::wrong, kWrong, true, true, 1},
                                {'R', Reaction::right, kRight, true, false, 2},
                                {'R', kNext, "", false, false, 0}}},
                      FlowCase{"wrongTwiceCountsTries",
                               {{'W', Reaction::wrong, kWrong, true, true, 1},
                                {'V', Reaction::wrong, kWrong, true, true, 2},
                                {'V', kNext, "", false, false, 0}}},
                      FlowCase{"hintIsNeitherCountedNorGoesOn",
                               {{'H', Reaction::hint, kHint, false, true, 0},
                                {'H', Reaction::hint, kHint, false, true, 0},
                                {'R', Reaction::right, kRight, false, false, 1}}},
                      FlowCase{"hintAfterWrongKeepsTheSteps",
                               {{'W', Reaction::wrong, kWrong, true, true, 1},
                                {'H', Reaction::hint, kHint, true, true, 0},
                                {'R', Reaction::right, kRight, true, false, 2}}},
                      FlowCase{"emptyDoesNothing",
                               {{'E', Reaction::nothing, "", false, false, 0},
                                {'R', Reaction::right, kRight, false, false, 1}}},
                      FlowCase{"emptyAfterWrongKeepsTheMark",
                               {{'W', Reaction::wrong, kWrong, true, true, 1},
                                {'E', Reaction::nothing, kWrong, true, true, 0}}}),
    testing::rowName);

TEST(CourseTest, NextProblemStartsClean) {
    SeededSource source(5);
    PracticeCourse course(source, {LevelMode::Kind::fixed, 2});
    course.enter(std::to_string(course.problem().x + 1));
    ASSERT_EQ(course.enter(std::to_string(course.problem().x + 1)), Reaction::nextProblem);
    EXPECT_EQ(course.lastReaction(), Reaction::nothing);
    EXPECT_FALSE(course.stepsOffered());
    // The last answer's text typed again is checked against the new problem.
    EXPECT_NE(course.enter(std::to_string(course.problem().x)), Reaction::nextProblem);
}

TEST(CourseTest, ChangingTheModeSetsAProblemOfTheNewLevel) {
    SeededSource source(6);
    PracticeCourse course(source, {LevelMode::Kind::fixed, 2});
    course.enter(std::to_string(course.problem().x + 1));
    course.setMode({LevelMode::Kind::fixed, 16});
    EXPECT_EQ(course.problem().level, 16);
    EXPECT_FALSE(course.stepsOffered());
    EXPECT_EQ(course.feedback(), "");
}

// ---- The history a course starts from ----

TEST(CourseTest, HistoryIsAskedForTheLastTenOfEveryLevel) {
    SeededSource source(7);
    std::vector<int> asked;
    const PracticeCourse course(source, {LevelMode::Kind::automatic}, [&](int level, int count) {
        asked.push_back(level);
        EXPECT_EQ(count, PracticeSession::kWindow);
        // Levels 1 and 2 passed, level 3 not yet.
        return level < 3 ? std::vector<bool>(8, true) : std::vector<bool>{true, false};
    });
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(kLevelCount));
    EXPECT_EQ(course.problem().level, 3);
    EXPECT_EQ(course.progressLine(), "レベル 3　連続正解 0　最近の10問 ○×");
}

struct ProgressCase {
    std::string name;
    std::vector<bool> history;
    std::string answers;  // R or W per problem
    std::string line;
};

class ProgressLineTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressLineTest, SaysLevelStreakLastTenAndPassing) {
    SeededSource source(8);
    PracticeCourse course(source, {LevelMode::Kind::fixed, 2}, [&](int level, int) {
        return level == 2 ? GetParam().history : std::vector<bool>{};
    });
    for (const char letter : GetParam().answers) {
        const int x = course.problem().x;
        course.enter(std::to_string(letter == 'R' ? x : x + 1));
        course.enter(std::to_string(letter == 'R' ? x : x + 1));
    }
    EXPECT_EQ(course.progressLine(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressLineTest,
    ::testing::Values(ProgressCase{"nothingYet", {}, "", "レベル 2　連続正解 0　最近の10問 －"},
                      ProgressCase{"eightRightPasses",
                                   {},
                                   "RRRRRRRR",
                                   "レベル 2　連続正解 8　最近の10問 ○○○○○○○○　合格"},
                      ProgressCase{"historyCountsButNotTheStreak",
                                   {true, true, true, true, true, true, true},
                                   "WR",
                                   "レベル 2　連続正解 1　最近の10問 ○○○○○○○×○　合格"}),
    testing::rowName);

// ---- The one rule of passing ----

struct PassingCase {
    std::string name;
    std::vector<bool> counted;
    bool passing;
};

class PassingTest : public ::testing::TestWithParam<PassingCase> {};

TEST_P(PassingTest, EightRightOfTheLastTen) {
    EXPECT_EQ(isPassing(GetParam().counted), GetParam().passing);
}

const std::vector<bool> kEightOfTen = {true, false, true, true, true,
                                       true, false, true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, PassingTest,
    ::testing::Values(PassingCase{"none", {}, false},
                      PassingCase{"sevenRight", std::vector<bool>(7, true), false},
                      PassingCase{"eightRight", std::vector<bool>(8, true), true},
                      PassingCase{"eightOfTen", kEightOfTen, true},
                      // Two right answers before the last ten do not count.
                      PassingCase{"olderOnesIgnored",
                                  {true, true, false, false, false, true, true, true, true, true,
                                   true, true},
                                  false}),
    testing::rowName);

}  // namespace
}  // namespace pelworth
