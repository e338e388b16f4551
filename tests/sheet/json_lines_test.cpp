// Problems replayed from uniform values and drawn from seeds, as JSON Lines and as the text
// sheet's answer key.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "levels.h"
#include "process.h"
#include "sheet_cli.h"

namespace pelworth::testing {
namespace {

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
    const RunResult result = sheet("--level 1 --count 1 --format json --uniforms - <" + path);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "{\"level\":1,\"lines\":[\" 4x＝－12\"],\"answer\":\" x＝－3\",\"x\":-3}\n");
}

TEST_F(SheetCliTest, RunningOutOfValuesPrintsTheFinishedProblemsThenFails) {
    // One level-2 problem (a = 7, b = −5) and the first value of another.
    const auto path = (scratch_ / "u.txt").string();
    writeFile(path, "0.6875\n0.375\n0.5\n");
    const RunResult result = sheet("--level 2 --count 3 --format json --uniforms " + path);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "{\"level\":2,\"lines\":[\" x－5＝2\"],\"answer\":\" x＝7\",\"x\":7}\n");
    EXPECT_EQ(result.err, "pelworth-sheet: " + path +
                              ": the uniform values ran out after 3 values, in problem 2 of 3\n");
}

TEST_F(SheetCliTest, SameSeedGivesByteIdenticalSheets) {
    for (const std::string format : {"text --answers --columns 2", "json"}) {
        const std::string args = "--level 1-3,15,18 --count 7 --seed 12345 --format " + format;
        const RunResult first = sheet(args);
        const RunResult second = sheet(args);
        EXPECT_EQ(first.status, 0) << first.err;
        EXPECT_FALSE(first.out.empty());
        EXPECT_EQ(first.out, second.out) << format;
    }
}

TEST_F(SheetCliTest, JsonListsCountProblemsOfEachLevelInListOrder) {
    const RunResult result = sheet("--level 16,2-3 --count 2 --seed 5 --format json");
    std::vector<int> levels;
    for (const std::string& line : linesOf(result.out)) {
        const std::optional<QJsonObject> problem = readProblem(line);
        ASSERT_TRUE(problem.has_value()) << line;
        levels.push_back(problem->value("level").toInt());
    }
    EXPECT_EQ(levels, (std::vector<int>{16, 16, 2, 2, 3, 3}));
}

TEST_F(SheetCliTest, RandomLevelDrawsALevelPickBeforeEachProblem) {
    // u = 0.05 picks level 1, u = 0.1 picks level 2; each then draws its own attempt.
    writeFile(scratch_ / "u.txt", "0.05\n0.4375\n0.6125\n0.1\n0.6875\n0.375\n");
    const RunResult result =
        sheet("--level random --count 2 --format json --uniforms " + (scratch_ / "u.txt").string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "{\"level\":1,\"lines\":[\" 4x＝－12\"],\"answer\":\" x＝－3\",\"x\":-3}\n"
              "{\"level\":2,\"lines\":[\" x－5＝2\"],\"answer\":\" x＝7\",\"x\":7}\n");
}

// The answer key of a text sheet holds, in order, the answers of the same problems as json.
TEST_F(SheetCliTest, TextAnswerKeyMatchesTheJsonOfTheSameSeed) {
    const std::string args = "--level 1-3,15 --count 5 --seed 99";
    const RunResult json = sheet(args + " --format json");
    const RunResult text = sheet(args + " --answers");
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string key = text.out.substr(text.out.find("\n解答\n"));
    std::istringstream lines(json.out);
    std::size_t at = 0;
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        const std::optional<QJsonObject> problem = readProblem(line);
        ASSERT_TRUE(problem.has_value()) << line;
        const std::string entry = "(" + std::to_string(number) + ")" +
                                  std::string(number < 10 ? 1 : 0, ' ') +
                                  textOf(problem->value("answer"));
        at = key.find(entry, at);
        ASSERT_NE(at, std::string::npos) << entry << " in\n" << key;
    }
    EXPECT_EQ(number, 21);
}

// Without --steps, a sheet's json is what it was: the recorded problems of the golden seeds.
TEST_F(SheetCliTest, JsonWithoutStepsIsTheRecordedOne) {
    const std::vector<std::string> golden = linesOf(readFile(PELWORTH_GOLDEN_PROBLEMS));
    ASSERT_GE(golden.size(), static_cast<std::size_t>(kLevelCount) * 200U);
    for (const int level : {1, 9, 14, 18}) {
        const RunResult json = sheet("--level " + std::to_string(level) + " --count 200 --seed " +
                                     std::to_string(level) + " --format json");
        const auto first = golden.begin() + (level - 1) * 200;
        EXPECT_EQ(linesOf(json.out), std::vector<std::string>(first, first + 200)) << level;
    }
}

}  // namespace
}  // namespace pelworth::testing
