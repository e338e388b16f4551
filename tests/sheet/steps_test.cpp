// --steps: the worked steps under each answer, in the JSON Lines, the text key and the PDF key.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "equation.h"
#include "levels.h"
#include "pdf_text.h"
#include "process.h"
#include "sheet_cli.h"

namespace pelworth::testing {
namespace {

// One JSON Lines object of a sheet with --steps, read by its expected shape: the problem's
// keys in order, then "steps" last, a list of at least one step with its note and its line.
struct WorkedProblem {
    std::string withoutSteps;  // the object as it is without --steps
    std::string answer;        // behind its leading space
    int x = 0;
    std::vector<std::pair<std::string, std::string>> steps;  // note, line
};

std::optional<WorkedProblem> readWorked(const std::string& line) {
    std::optional<QJsonObject> object = readProblem(line);
    if (!object) return std::nullopt;
    const QJsonArray steps = object->value("steps").toArray();
    const std::string answer = textOf(object->value("answer"));
    if (steps.isEmpty() || !answer.starts_with(' ')) return std::nullopt;
    WorkedProblem problem;
    problem.answer = answer.substr(1);
    problem.x = object->value("x").toInt();
    for (const QJsonValue& step : steps) {
        if (!step["do"].isString() || !step["eq"].isString()) return std::nullopt;
        problem.steps.emplace_back(textOf(step["do"]), textOf(step["eq"]));
    }
    object->remove("steps");
    problem.withoutSteps = inPromisedOrder(*object);
    return problem;
}

// The json of the same sheet with --steps adds "steps" to each object and changes nothing
// else; every step line, read back independently, has exactly one solution, the answer; the
// last one is the answer line.
class SheetStepsTest : public SheetCliTest, public ::testing::WithParamInterface<int> {};

TEST_P(SheetStepsTest, JsonStepsLeadToTheAnswer) {
    const int level = GetParam();
    for (const int seed : {level, 1000 + level, 987654 + level}) {
        const std::string args = "--level " + std::to_string(level) + " --count 300 --seed " +
                                 std::to_string(seed) + " --format json";
        const RunResult plain = sheet(args);
        const RunResult worked = sheet(args + " --steps");
        ASSERT_EQ(worked.status, 0) << worked.err;
        const std::vector<std::string> plainLines = linesOf(plain.out);
        const std::vector<std::string> workedLines = linesOf(worked.out);
        ASSERT_EQ(workedLines.size(), 300U);
        ASSERT_EQ(plainLines.size(), 300U);
        for (std::size_t i = 0; i < workedLines.size(); ++i) {
            const std::optional<WorkedProblem> problem = readWorked(workedLines[i]);
            ASSERT_TRUE(problem.has_value()) << workedLines[i];
            ASSERT_EQ(problem->withoutSteps, plainLines[i]);
            ASSERT_FALSE(problem->steps.empty()) << workedLines[i];
            for (const auto& [note, line] : problem->steps) {
                EXPECT_FALSE(note.empty());
                std::optional<Rational> solution;
                ASSERT_NO_THROW(solution = EquationReader(line).solve()) << line;
                ASSERT_TRUE(solution.has_value()) << "every x solves " << line;
                ASSERT_EQ(*solution, (Rational{problem->x, 1})) << line;
            }
            ASSERT_EQ(problem->steps.back().second, problem->answer) << workedLines[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, SheetStepsTest, ::testing::Range(1, kLevelCount + 1));

// The text key gives each answer a block of its own: its answer, then a line per step, the
// step's equation before its note. The problems above the key are those of --answers.
TEST_F(SheetCliTest, TextKeyShowsEachAnswersSteps) {
    const std::string args = "--level 1-3,15,18 --count 3 --seed 11";
    const RunResult json = sheet(args + " --format json --steps");
    const RunResult text = sheet(args + " --steps");
    const RunResult answers = sheet(args + " --answers");
    ASSERT_EQ(text.status, 0) << text.err;
    const auto afterCommand = [](const std::string& out) {
        const auto from = out.find("\n\n");
        return out.substr(from, out.find("\n解答\n") - from);
    };
    EXPECT_EQ(afterCommand(text.out), afterCommand(answers.out));
    EXPECT_NE(text.out.find("\n# pelworth-sheet " + args + " --format text --steps\n"),
              std::string::npos)
        << text.out;

    // Blocks, one an answer, in order after the heading.
    const std::string key = text.out.substr(text.out.find("\n解答\n") + 8);
    std::vector<std::vector<std::string>> blocks(1);
    for (const std::string& line : linesOf(key)) {
        if (line.empty()) {
            blocks.emplace_back();
        } else {
            blocks.back().push_back(line);
        }
    }
    const std::vector<std::string> objects = linesOf(json.out);
    ASSERT_EQ(blocks.size(), objects.size()) << key;
    int number = 1;
    for (std::size_t i = 0; i < objects.size(); ++i, ++number) {
        const std::optional<WorkedProblem> problem = readWorked(objects[i]);
        ASSERT_TRUE(problem.has_value()) << objects[i];
        const std::vector<std::string>& block = blocks[i];
        ASSERT_EQ(block.size(), problem->steps.size() + 1) << key;
        EXPECT_EQ(block[0], "(" + std::to_string(number) + ")" +
                                std::string(number < 10 ? 1 : 0, ' ') + " " + problem->answer);
        for (std::size_t step = 0; step < problem->steps.size(); ++step) {
            const auto& [note, equation] = problem->steps[step];
            // Indented past the answer's x, the note after the equation.
            const std::string& line = block[step + 1];
            const std::size_t start = line.find_first_not_of(' ');
            EXPECT_GE(start, 6U) << line;
            EXPECT_EQ(line.substr(start, equation.size()), equation) << line;
            const std::string rest = line.substr(start + equation.size());
            EXPECT_TRUE(rest.starts_with("  ")) << line;
            EXPECT_EQ(rest.substr(rest.find_first_not_of(' ')), note) << line;
        }
    }
    EXPECT_EQ(number, 16);
}

// The PDF key typesets each answer's steps under it, every line with its note, in order; the
// blocks break into pages without running into the footer.
TEST_F(SheetCliTest, PdfKeyShowsTheStepsOnPagesOfTheirOwn) {
    const std::string args = "--level 17,18 --count 20 --seed 13";
    const auto pdf = (scratch_ / "worked.pdf").string();
    const RunResult made = sheet(args + " --steps --format pdf --output " + pdf);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");

    // In the order drawn: the answer, then each step's equation and note.
    const std::string raw = withoutSpaces(pdfRawText(pdf, scratch_));
    const RunResult json = sheet(args + " --format json --steps");
    std::size_t at = raw.find("解答—");
    ASSERT_NE(at, std::string::npos);
    int number = 1;
    for (const std::string& line : linesOf(json.out)) {
        const std::optional<WorkedProblem> problem = readWorked(line);
        ASSERT_TRUE(problem.has_value()) << line;
        at = raw.find("(" + std::to_string(number++) + ")" + problem->answer, at);
        ASSERT_NE(at, std::string::npos) << problem->answer;
        for (const auto& [note, equation] : problem->steps) {
            at = raw.find(withoutSpaces(equation) + withoutSpaces(note), at);
            ASSERT_NE(at, std::string::npos) << equation << " " << note;
        }
    }

    // Content ends 25 mm above the page's bottom edge; the footer, of a line or more, below.
    const double mm = 72 / 25.4;
    const std::vector<PdfWord> words = pdfWords(pdf, scratch_);
    for (const PdfWord& word : words) {
        EXPECT_TRUE(word.yMax <= (297 - 25) * mm || word.yMin >= (297 - 25) * mm)
            << "page " << word.page << ": " << word.text << " at " << word.yMin / mm << "–"
            << word.yMax / mm << " mm";
    }
    EXPECT_GT(words.size(), 1000U);
    EXPECT_GT(pdfPageCount(pdf, scratch_), 4);
}

}  // namespace
}  // namespace pelworth::testing
