// Speed work must not change a single problem: these thousands of seeded problems across
// every level were recorded once, and the same seeds must keep giving them byte for byte.

#include <gtest/gtest.h>

#include <sstream>

#include "json_writer.h"
#include "levels.h"
#include "process.h"
#include "uniform_source.h"

namespace pelworth::testing {
namespace {

// The problems of `pelworth-sheet --level L --count 200 --seed L` for every level L, then of
// `--level random --count 400 --seed 2026`, as JSON Lines: what scripts/regenerate-golden
// writes.
std::string problemsOfTheGoldenSeeds() {
    std::ostringstream out;
    for (int level = 1; level <= kLevelCount; ++level) {
        SeededSource source(static_cast<std::uint64_t>(level));
        for (int i = 0; i < 200; ++i)
            out << worksheet::toJson(makeLevelProblem(level, source)) << '\n';
    }
    SeededSource source(2026);
    for (int i = 0; i < 400; ++i) {
        const int level = pickLevel(source);
        out << worksheet::toJson(makeLevelProblem(level, source)) << '\n';
    }
    return out.str();
}

TEST(GoldenProblems, SameSeedsGiveTheRecordedProblems) {
    const std::string expected = readFile(PELWORTH_GOLDEN_PROBLEMS);
    ASSERT_FALSE(expected.empty());
    const std::string actual = problemsOfTheGoldenSeeds();
    if (actual == expected) return;
    std::istringstream want(expected), got(actual);
    std::string wantLine, gotLine;
    for (int line = 1; std::getline(want, wantLine); ++line) {
        std::getline(got, gotLine);
        ASSERT_EQ(gotLine, wantLine) << "first difference on line " << line;
    }
    FAIL() << "more problems than recorded";
}

}  // namespace
}  // namespace pelworth::testing
