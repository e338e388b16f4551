// The course of a practice without widgets: the next problem, the wrong one that comes back,
// passing a level, and おまかせ's choice of level.

#include "practice_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "equation_text.h"
#include "row_name.h"
#include "scripted.h"

namespace pelworth {
namespace {

using testing::ScriptedSource;

std::string rightAnswer(const PracticeSession& session) {
    return std::to_string(session.current().x);
}
std::string wrongAnswer(const PracticeSession& session) {
    return std::to_string(session.current().x + 1);
}

// Answers the current problem by a script: R right, W wrong, H a hint (no whole number),
// in order, each letter one try.
void answerBy(PracticeSession& session, const std::string& tries) {
    for (const char c : tries) {
        if (c == 'R') session.answer(rightAnswer(session));
        if (c == 'W') session.answer(wrongAnswer(session));
        if (c == 'H') session.answer("1.5");
    }
}

// ---- A wrong problem comes back three problems later, once ----

struct RepeatCase {
    std::string name;
    std::vector<std::string> tries;  // per problem shown, in order
    std::map<int, int> repeats;      // problem number (from 1) → the earlier one it repeats
};

class RepeatTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatTest, ComesBackThreeProblemsLaterOnce) {
    const RepeatCase& c = GetParam();
    SeededSource source(7);
    PracticeSession session(source, {LevelMode::Kind::fixed, 4});
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < c.tries.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        shown.push_back(inlineText(session.next().equation));
        const auto repeat = c.repeats.find(number);
        if (repeat == c.repeats.end()) {
            EXPECT_FALSE(session.isRepeat()) << "problem " << number;
        } else {
            EXPECT_TRUE(session.isRepeat()) << "problem " << number;
            EXPECT_EQ(shown.back(), shown.at(static_cast<std::size_t>(repeat->second - 1)))
                << "problem " << number;
        }
        answerBy(session, c.tries[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatTest,
    ::testing::Values(
        RepeatCase{"allRightNoRepeat", {"R", "R", "R", "R", "R"}, {}},
        RepeatCase{"wrongFirstComesBackFourth", {"W", "R", "R", "R", "R", "R"}, {{4, 1}}},
        RepeatCase{"rightOnSecondTryStillComesBack", {"WR", "R", "R", "R", "R"}, {{4, 1}}},
        RepeatCase{"twoWrongsInARow", {"W", "W", "R", "R", "R", "R", "R"}, {{4, 1}, {5, 2}}},
        RepeatCase{"wrongAgainWhenRepeatedComesNoMore",
                   {"W", "R", "R", "W", "R", "R", "R", "R", "R"},
                   {{4, 1}}},
        RepeatCase{"wrongRepeatAndOthersInterleaved",
                   {"R", "W", "W", "R", "W", "R", "R", "R", "R"},
                   {{5, 2}, {6, 3}}},
        RepeatCase{"hintIsNotWrong", {"H", "HR", "R", "R", "R"}, {}},
        RepeatCase{"unansweredIsNotWrong", {"", "R", "R", "R", "R"}, {}}),
    testing::rowName);

TEST(RepeatTest, ChangingTheModeDropsTheWaitingProblem) {
    SeededSource source(7);
    PracticeSession session(source, {LevelMode::Kind::fixed, 4});
    session.next();
    answerBy(session, "W");
    session.setMode({LevelMode::Kind::fixed, 5});
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(session.next().level != 5 || session.isRepeat()) << "problem " << i + 2;
    }
}

// ---- What an answer counts as ----

struct OutcomeCase {
    std::string name;
    std::string typed;  // with {x} for the answer
    Outcome outcome;
};

class OutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeTest, ReadsByTheAnswerGrammar) {
    const OutcomeCase& c = GetParam();
    SeededSource source(3);
    PracticeSession session(source, {LevelMode::Kind::fixed, 1});
    session.next();
    std::string typed = c.typed;
    if (const auto at = typed.find("{x}"); at != std::string::npos) {
        typed.replace(at, 3, std::to_string(session.current().x));
    }
    EXPECT_EQ(session.answer(typed), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutcomeTest,
                         ::testing::Values(OutcomeCase{"plain", "{x}", Outcome::right},
                                           OutcomeCase{"withX", "x={x}", Outcome::right},
                                           OutcomeCase{"fullWidthX", "ｘ＝{x}", Outcome::right},
                                           OutcomeCase{"wrongNumber", "12345", Outcome::wrong},
                                           OutcomeCase{"decimal", "2.5", Outcome::hint},
                                           OutcomeCase{"fraction", "1/2", Outcome::hint},
                                           OutcomeCase{"blank", "　 ", Outcome::empty}),
                         testing::rowName);

TEST(OutcomeTest, FullWidthDigitsAndDashMinusAreRight) {
    // Level 1 sets x = −3 within a few problems.
    SeededSource source(3);
    PracticeSession session(source, {LevelMode::Kind::fixed, 1});
    for (int i = 0; i < 1000 && session.next().x != -3; ++i) {
    }
    ASSERT_EQ(session.current().x, -3);
    EXPECT_EQ(session.answer("－３"), Outcome::right);
    EXPECT_EQ(session.answer("ー3"), Outcome::right);
}

// ---- Only the first whole-number answer of a problem counts ----

TEST(CountingTest, SecondTryIsCheckedButNotCounted) {
    SeededSource source(5);
    PracticeSession session(source, {LevelMode::Kind::fixed, 2});
    session.next();
    EXPECT_EQ(session.answer("1.5"), Outcome::hint);
    EXPECT_FALSE(session.lastAnswerCounted());
    EXPECT_EQ(session.attempts(), 0);
    EXPECT_EQ(session.answer(wrongAnswer(session)), Outcome::wrong);
    EXPECT_TRUE(session.lastAnswerCounted());
    EXPECT_EQ(session.answer(rightAnswer(session)), Outcome::right);
    EXPECT_FALSE(session.lastAnswerCounted());
    EXPECT_EQ(session.attempts(), 2);
    EXPECT_EQ(session.lastTen(2), std::vector<bool>{false});
    EXPECT_EQ(session.streak(), 0);
}

// ---- Passing: 8 right of the last 10 ----

struct MasteryCase {
    std::string name;
    std::vector<bool> history;  // before the session, oldest first
    std::string answers;        // one letter per problem in the session
    bool passed;
    int rightInLastTen;
    int streak;
};

class MasteryTest : public ::testing::TestWithParam<MasteryCase> {};

TEST_P(MasteryTest, EightOfTheLastTen) {
    const MasteryCase& c = GetParam();
    SeededSource source(11);
    PracticeSession session(source, {LevelMode::Kind::fixed, 6});
    session.setHistory(6, c.history);
    for (const char letter : c.answers) {
        // A wrong problem comes back; its answer is a letter of the script like any other.
        session.next();
        answerBy(session, std::string(1, letter));
    }
    EXPECT_EQ(session.passed(6), c.passed);
    const std::vector<bool> lastTen = session.lastTen(6);
    EXPECT_LE(lastTen.size(), 10U);
    EXPECT_EQ(std::count(lastTen.begin(), lastTen.end(), true), c.rightInLastTen);
    EXPECT_EQ(session.streak(), c.streak);
    EXPECT_FALSE(session.passed(5));
}

const std::vector<bool> kSevenOfNine = {true, true, false, true, true, true, false, true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, MasteryTest,
    ::testing::Values(MasteryCase{"nothingYet", {}, "", false, 0, 0},
                      MasteryCase{"sevenRight", {}, "RRRRRRR", false, 7, 7},
                      MasteryCase{"eightRight", {}, "RRRRRRRR", true, 8, 8},
                      MasteryCase{"eightOfTen", {}, "RWRRRRWRRR", true, 8, 3},
                      MasteryCase{"sevenOfTen", {}, "RWRRWRWRRR", false, 7, 3},
                      MasteryCase{"oldRightOnesFallOut", {}, "RRRRRRRRWWW", false, 7, 0},
                      MasteryCase{"wrongOnesFallOut", {}, "WWWWWRRRRRRRR", true, 8, 8},
                      MasteryCase{"historyCarriesOn", kSevenOfNine, "R", true, 8, 1},
                      MasteryCase{"historyAloneFails", kSevenOfNine, "", false, 7, 0},
                      MasteryCase{"historyWrongNext", kSevenOfNine, "W", false, 7, 0},
                      MasteryCase{"hintsDoNotCount", {}, "RRRRRRRHH", false, 7, 7}),
    testing::rowName);

// ---- おまかせ: the lowest level not passed, and up when it is passed ----

const std::vector<bool> kPassing(8, true);

struct AutomaticCase {
    std::string name;
    std::vector<int> passedLevels;
    int startLevel;
};

class AutomaticTest : public ::testing::TestWithParam<AutomaticCase> {};

TEST_P(AutomaticTest, StartsAtTheLowestLevelNotPassed) {
    const AutomaticCase& c = GetParam();
    SeededSource source(13);
    PracticeSession session(source, {LevelMode::Kind::automatic});
    for (const int level : c.passedLevels) session.setHistory(level, kPassing);
    EXPECT_EQ(session.automaticLevel(), c.startLevel);
    EXPECT_EQ(session.next().level, c.startLevel);
}

std::vector<int> allLevels() {
    std::vector<int> levels;
    for (int level = 1; level <= kLevelCount; ++level) levels.push_back(level);
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Cases, AutomaticTest,
                         ::testing::Values(AutomaticCase{"nonePassed", {}, 1},
                                           AutomaticCase{"firstTwoPassed", {1, 2}, 3},
                                           AutomaticCase{"gapIsFilledFirst", {1, 3, 4}, 2},
                                           AutomaticCase{"higherOnlyPassed", {17, 18}, 1},
                                           AutomaticCase{"allPassedStaysAtTheTop", allLevels(),
                                                         18}),
                         testing::rowName);

TEST(AutomaticTest, MovesUpWhenTheLevelIsPassed) {
    SeededSource source(17);
    PracticeSession session(source, {LevelMode::Kind::automatic});
    session.setHistory(1, kSevenOfNine);
    session.setHistory(2, kPassing);
    EXPECT_EQ(session.next().level, 1);
    answerBy(session, "R");
    EXPECT_TRUE(session.passed(1));
    EXPECT_EQ(session.next().level, 3);
}

TEST(AutomaticTest, StaysWhileNotPassed) {
    SeededSource source(17);
    PracticeSession session(source, {LevelMode::Kind::automatic});
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(session.next().level, 1);
        answerBy(session, "R");
    }
    EXPECT_EQ(session.next().level, 1);
    answerBy(session, "R");
    EXPECT_EQ(session.next().level, 2);
}

// ---- Fixed and random levels ----

TEST(LevelModeTest, RandomDrawsTheLevelBeforeEachProblem) {
    ScriptedSource source;
    PracticeSession session(source, {LevelMode::Kind::random});
    for (const int level : {5, 18, 1, 12}) {
        source.pushLevelPick(level);
        EXPECT_EQ(session.next().level, level);
        answerBy(session, "R");
    }
}

TEST(LevelModeTest, FixedKeepsItsLevel) {
    SeededSource source(19);
    PracticeSession session(source, {LevelMode::Kind::fixed, 15});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(session.next().level, 15);
}

TEST(LevelModeTest, NoLevelIsRefused) {
    SeededSource source(19);
    EXPECT_THROW(PracticeSession(source, {LevelMode::Kind::fixed, 19}), std::out_of_range);
    PracticeSession session(source);
    EXPECT_THROW(session.setHistory(0, {}), std::out_of_range);
}

}  // namespace
}  // namespace pelworth
