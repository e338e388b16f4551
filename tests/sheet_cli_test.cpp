// pelworth-sheet as a user or a script runs it: arguments in, JSON Lines and exit status out.

#include <gtest/gtest.h>

#include <ostream>

#include "process.h"
#include "scripted.h"

namespace pelworth::testing {
namespace {

const std::string kSheet = PELWORTH_SHEET;

class SheetCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(scratch_); }

    // Writes the uniforms of the given draws for `level`, one per line.
    std::string uniformsFile(int level, const std::vector<int>& draws) {
        std::ostringstream text;
        text.precision(17);
        for (double u : uniformsFor(level, draws)) text << u << '\n';
        const auto path = scratch_ / "uniforms.txt";
        writeFile(path, text.str());
        return path.string();
    }

    RunResult sheet(const std::string& args) { return run(kSheet + " " + args, scratch_); }

    std::filesystem::path scratch_;
};

TEST_F(SheetCliTest, ReplayedUniformsReproduceWorkedExamplesAsJsonLines) {
    // Level 3: one rejected attempt (d = 100), then the worked example.
    const auto path = uniformsFile(3, {19, 5, 5, -4, 5, 7, 2, 3, -6});
    const RunResult result = sheet("--level 3 --count 2 --format json --uniforms " + path);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "{\"level\":3,\"lines\":[\" 5x＋7＝－13\"],\"answer\":\" x＝－4\",\"x\":-4}\n"
              "{\"level\":3,\"lines\":[\" 3x－6＝0\"],\"answer\":\" x＝2\",\"x\":2}\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(SheetCliTest, ReplayedUniformsReachEveryKindOfDraw) {
    // Level 9 with a fifth draw of 0 (e = 2), level 14 with its wide third draw, level 18 with
    // its denominator draw and three lines.
    const auto level9 = uniformsFile(9, {16, 4, 9, -13, 0, 16});
    EXPECT_EQ(
        sheet("--level 9 --count 1 --format json --uniforms " + level9).out,
        "{\"level\":9,\"lines\":[\" 4(9x－13)＝2(16x＋6)\"],\"answer\":\" x＝16\",\"x\":16}\n");
    const auto level14 = uniformsFile(14, {-1, -20, 33, 8});
    EXPECT_EQ(
        sheet("--level 14 --count 1 --format json --uniforms " + level14).out,
        "{\"level\":14,\"lines\":[\" －2x＋3.3＝0.8x＋6.1\"],\"answer\":\" x＝－1\",\"x\":-1}\n");
    const auto level18 = uniformsFile(18, {-1, -10, 12, 8, -15, 11});
    EXPECT_EQ(sheet("--level 18 --count 1 --format json --uniforms " + level18).out,
              "{\"level\":18,\"lines\":[\" －5x＋6    15x－11\",\" ------- － ------- ＝ 6\","
              "\"     4          8\"],\"answer\":\" x＝－1\",\"x\":-1}\n");
}

TEST_F(SheetCliTest, StandardInputServesAsTheUniformsFile) {
    const auto path = uniformsFile(1, {-3, 4});
    const RunResult result = sheet("--level 1 --count 1 --uniforms - <" + path);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "{\"level\":1,\"lines\":[\" 4x＝－12\"],\"answer\":\" x＝－3\",\"x\":-3}\n");
}

TEST_F(SheetCliTest, RunningOutOfValuesPrintsTheFinishedProblemsThenFails) {
    // One level-2 problem (a = 7, b = −5) and the first value of another.
    const auto path = (scratch_ / "u.txt").string();
    writeFile(path, "0.6875\n0.375\n0.5\n");
    const RunResult result = sheet("--level 2 --count 3 --uniforms " + path);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "{\"level\":2,\"lines\":[\" x－5＝2\"],\"answer\":\" x＝7\",\"x\":7}\n");
    EXPECT_EQ(result.err, "pelworth-sheet: " + path +
                              ": the uniform values ran out after 3 values, in problem 2 of 3\n");
}

TEST_F(SheetCliTest, SameSeedSameProblems) {
    const RunResult first = sheet("--level 3 --count 20 --seed 12345");
    const RunResult second = sheet("--level 3 --count 20 --seed 12345");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 20);
}

TEST_F(SheetCliTest, RandomLevelDrawsALevelPickBeforeEachProblem) {
    // u = 0.05 picks level 1, u = 0.1 picks level 2; each then draws its own attempt.
    writeFile(scratch_ / "u.txt", "0.05\n0.4375\n0.6125\n0.1\n0.6875\n0.375\n");
    const RunResult result =
        sheet("--level random --count 2 --uniforms " + (scratch_ / "u.txt").string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "{\"level\":1,\"lines\":[\" 4x＝－12\"],\"answer\":\" x＝－3\",\"x\":-3}\n"
              "{\"level\":2,\"lines\":[\" x－5＝2\"],\"answer\":\" x＝7\",\"x\":7}\n");
}

struct BadInput {
    const char* name;
    std::string args;
    std::string uniforms;  // written to u.txt when not empty
    int status;
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const BadInput& c) { return out << c.name; }

class SheetBadInputTest : public SheetCliTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(SheetBadInputTest, OneClearLineAndTheRightStatus) {
    const BadInput& c = GetParam();
    if (!c.uniforms.empty()) writeFile(scratch_ / "u.txt", c.uniforms);
    const RunResult result =
        run("cd " + scratch_.string() + " && " + kSheet + " " + c.args, scratch_);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, "pelworth-sheet: " + c.message + "\n");
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetBadInputTest,
    ::testing::Values(
        BadInput{"UnknownOption", "--colour red", "", 2, "unknown option '--colour' (see --help)"},
        BadInput{"LevelOutOfRange", "--level 19", "", 2,
                 "--level: expected a level from 1 to 18 or 'random', got '19'"},
        BadInput{"CountNotANumber", "--count ten", "", 2,
                 "--count: expected a whole number from 1 to 10000, got 'ten'"},
        BadInput{"CountZero", "--count=0", "", 2,
                 "--count: expected a whole number from 1 to 10000, got '0'"},
        BadInput{"SeedNegative", "--seed -1", "", 2,
                 "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        BadInput{"MissingValue", "--level", "", 2, "--level: a value is missing"},
        BadInput{"UnknownFormat", "--format xml", "", 2, "--format: expected 'json', got 'xml'"},
        BadInput{"SeedAndUniforms", "--seed 1 --uniforms u.txt", "0.5\n", 2,
                 "--seed and --uniforms cannot be used together"},
        BadInput{"UnreadableUniforms", "--uniforms missing.txt", "", 1,
                 "missing.txt: cannot be opened for reading"},
        BadInput{"ValueNotANumber", "--uniforms u.txt", "0.5\nhalf\n", 1,
                 "u.txt:2: 'half' is not a decimal number"},
        BadInput{"ValueOne", "--uniforms u.txt", "0.5\n\n1.0\n", 1,
                 "u.txt:3: 1.0 is outside [0, 1)"},
        BadInput{"ValueNegative", "--uniforms u.txt", "-0.25\n", 1,
                 "u.txt:1: -0.25 is outside [0, 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelworth::testing
