// Every problem a seed can give is solved by its answer, and by nothing else: the text is
// read back as an equation, independently of how the generator wrote it.

#include <gtest/gtest.h>

#include "equation.h"
#include "levels.h"
#include "text_forms.h"
#include "uniform_source.h"

namespace pelworth::testing {
namespace {

class OneLineLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(OneLineLevelTest, TheAnswerIsTheOnlySolutionOfTheText) {
    const int level = GetParam();
    SeededSource source(static_cast<std::uint64_t>(level) * 7919);
    for (int i = 0; i < 3000; ++i) {
        const auto problem = makeLevelProblem(level, source);
        ASSERT_EQ(problem.lines.size(), 1u);
        const std::string& line = problem.lines.front();
        ASSERT_EQ(line.front(), ' ') << line;
        const auto solution = EquationReader(line).solve();
        ASSERT_TRUE(solution.has_value()) << "every x solves " << line;
        ASSERT_EQ(*solution, (Rational{problem.x, 1})) << line;
        ASSERT_EQ(problem.answer, answerLine(problem.x));
        ASSERT_GE(problem.x, -20);
        ASSERT_LE(problem.x, 19);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels1To14, OneLineLevelTest, ::testing::Range(1, 15));

}  // namespace
}  // namespace pelworth::testing
