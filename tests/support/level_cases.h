#pragma once

// One table style for every level: the draws of one attempt, written as the level's values,
// and either the problem they make or, with no lines, a rejection.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "levels.h"
#include "replay_source.h"
#include "row_name.h"
#include "scripted.h"
#include "uniform_source.h"

namespace pelworth::testing {

struct LevelCase {
    std::string name;
    int level;
    std::vector<int> draws;
    std::vector<std::string> lines;  // empty: the attempt is rejected
    std::string answer = {};
};

inline std::ostream& operator<<(std::ostream& out, const LevelCase& c) { return out << c.name; }

class LevelCaseTest : public ::testing::TestWithParam<LevelCase> {};

// An accepted attempt gives exactly its lines and answer and uses exactly its draws; a
// rejected one consumes its draws and asks for another attempt, which here finds no values.
inline void checkLevelCase(const LevelCase& c) {
    ReplaySource source(uniformsFor(c.level, c.draws));
    if (c.lines.empty()) {
        EXPECT_THROW(makeLevelProblem(c.level, source), UniformsExhausted);
        EXPECT_EQ(source.used(), c.draws.size());
        return;
    }
    const auto problem = makeLevelProblem(c.level, source);
    EXPECT_EQ(problem.level, c.level);
    EXPECT_EQ(problem.lines, c.lines);
    EXPECT_EQ(problem.answer, c.answer);
    EXPECT_EQ(problem.x, c.draws.front());
    EXPECT_EQ(source.used(), c.draws.size());
}

}  // namespace pelworth::testing
