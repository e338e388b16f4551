// pelworth-sheet as a user or a script runs it: arguments in, JSON Lines and exit status out.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string_view>

#include "equation.h"
#include "fonts.h"
#include "levels.h"
#include "process.h"
#include "row_name.h"
#include "scripted.h"

namespace pelworth::testing {
namespace {

const std::string kSheet = PELWORTH_SHEET;

class SheetCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // A case may have locked a folder of its own.
        run("chmod -R u+rwx " + scratch_.string(), scratch_);
        std::filesystem::remove_all(scratch_);
    }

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
    std::vector<std::string> levels;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) levels.push_back(line.substr(0, 11));
    EXPECT_EQ(levels,
              (std::vector<std::string>{"{\"level\":16", "{\"level\":16", "{\"level\":2,",
                                        "{\"level\":2,", "{\"level\":3,", "{\"level\":3,"}));
}

// The header records the seed drawn from the clock; running that command again gives the
// same sheet.
TEST_F(SheetCliTest, TheHeaderRegeneratesTheSheet) {
    const RunResult first = sheet("--level random --count 12 --answers");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto start = first.out.find("\n# pelworth-sheet ");
    ASSERT_NE(start, std::string::npos) << first.out;
    const std::string command =
        first.out.substr(start + 3, first.out.find('\n', start + 1) - start - 3);
    EXPECT_NE(command.find(" --seed "), std::string::npos) << command;
    const RunResult again = sheet(command.substr(std::string("pelworth-sheet ").size()));
    EXPECT_EQ(again.out, first.out);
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
        const auto answer = line.substr(line.find("\"answer\":\"") + 10);
        const std::string entry = "(" + std::to_string(number) + ")" +
                                  std::string(number < 10 ? 1 : 0, ' ') +
                                  answer.substr(0, answer.find('"'));
        at = key.find(entry, at);
        ASSERT_NE(at, std::string::npos) << entry << " in\n" << key;
    }
    EXPECT_EQ(number, 21);
}

// Text read back from a PDF, without the spaces that a typeset line puts between its signs.
std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The PDF is read back as text: every problem on the first page, the answer key on the
// second.
TEST_F(SheetCliTest, PdfWorksheetHoldsTheProblemsAndAnAnswerKeyPage) {
    const std::string args = "--level 1-3,15 --count 5 --seed 7";
    const auto pdf = (scratch_ / "sheet.pdf").string();
    const RunResult made = sheet(args + " --answers --format pdf --output " + pdf);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");
    EXPECT_EQ(made.err, "");
    const RunResult info = run("pdfinfo " + pdf, scratch_);
    EXPECT_NE(info.out.find("Pages:           2\n"), std::string::npos) << info.out;

    const RunResult problems = run("pdftotext -f 1 -l 1 " + pdf + " -", scratch_);
    const RunResult key = run("pdftotext -f 2 -l 2 " + pdf + " -", scratch_);
    const RunResult json = sheet(args + " --format json");
    std::istringstream lines(json.out);
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        EXPECT_NE(problems.out.find("(" + std::to_string(number) + ")"), std::string::npos);
        if (line.find("\"level\":15") == std::string::npos) {
            const auto start = line.find("[\" ") + 3;
            const std::string equation = line.substr(start, line.find('"', start) - start);
            EXPECT_NE(withoutSpaces(problems.out).find(equation), std::string::npos) << equation;
        }
        const auto answer = line.substr(line.find("\"answer\":\" ") + 11);
        EXPECT_NE(withoutSpaces(key.out).find(answer.substr(0, answer.find('"'))),
                  std::string::npos);
    }
    EXPECT_NE(problems.out.find("名前"), std::string::npos);
    EXPECT_EQ(problems.out.find("解答"), std::string::npos);
    EXPECT_NE(key.out.find("解答"), std::string::npos);
    EXPECT_NE(key.out.find("2 / 2"), std::string::npos);
    EXPECT_NE(problems.out.find("seed 7"), std::string::npos);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One JSON Lines object of a sheet with --steps, read by its expected shape: the problem's
// keys in order, then "steps" last.
struct WorkedProblem {
    std::string withoutSteps;  // the object as it is without --steps
    std::string answer;        // behind its leading space
    int x = 0;
    std::vector<std::pair<std::string, std::string>> steps;  // note, line
};

// Reads `text` from `at` on: true, and `at` past it, when it is there.
bool take(const std::string& json, std::size_t& at, std::string_view text) {
    if (json.compare(at, text.size(), text) != 0) return false;
    at += text.size();
    return true;
}

// The characters up to the next `end`, which is passed; nothing when there is no `end`.
std::optional<std::string> upTo(const std::string& json, std::size_t& at, char end) {
    const std::size_t stop = json.find(end, at);
    if (stop == std::string::npos) return std::nullopt;
    std::string text = json.substr(at, stop - at);
    at = stop + 1;
    return text;
}

// (std::regex is not used: g++ 12 warns inside it with sanitizers on.)
std::optional<WorkedProblem> readWorked(const std::string& json) {
    WorkedProblem problem;
    std::size_t at = 0;
    if (!take(json, at, "{\"level\":") || !upTo(json, at, ',') || !take(json, at, "\"lines\":[")) {
        return std::nullopt;
    }
    at = json.find("],\"answer\":\" ", at);
    if (at == std::string::npos) return std::nullopt;
    at += 13;
    const auto answer = upTo(json, at, '"');
    if (!answer || !take(json, at, ",\"x\":")) return std::nullopt;
    const auto x = upTo(json, at, ',');
    if (!x || x->empty() || x->find_first_not_of("-0123456789") != std::string::npos) {
        return std::nullopt;
    }
    problem.withoutSteps = json.substr(0, at - 1) + "}";
    problem.answer = *answer;
    problem.x = std::stoi(*x);
    if (!take(json, at, "\"steps\":[")) return std::nullopt;
    do {
        if (!take(json, at, "{\"do\":\"")) return std::nullopt;
        const auto note = upTo(json, at, '"');
        if (!note || !take(json, at, ",\"eq\":\"")) return std::nullopt;
        const auto line = upTo(json, at, '"');
        if (!line || !take(json, at, "}")) return std::nullopt;
        if (note->find('\\') != std::string::npos || line->find('\\') != std::string::npos) {
            return std::nullopt;
        }
        problem.steps.emplace_back(*note, *line);
    } while (take(json, at, ","));
    if (!take(json, at, "]}") || at != json.size()) return std::nullopt;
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
    const std::string raw = withoutSpaces(run("pdftotext -raw " + pdf + " -", scratch_).out);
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

    // Content ends 25 mm above the page's bottom edge, the footer 13 mm above it.
    const RunResult boxes = run("pdftotext -bbox " + pdf + " -", scratch_);
    const double mm = 72 / 25.4;
    int pages = 0;
    std::size_t words = 0;
    for (auto page = boxes.out.find("<page "); page != std::string::npos;
         page = boxes.out.find("<page ", page + 1), ++pages) {
        const std::size_t end = boxes.out.find("</page>", page);
        for (auto at = boxes.out.find(" yMin=\"", page); at < end;
             at = boxes.out.find(" yMin=\"", at + 1), ++words) {
            const double top = std::stod(boxes.out.substr(at + 7));
            const double bottom = std::stod(boxes.out.substr(boxes.out.find("yMax=\"", at) + 6));
            const auto text = boxes.out.find('>', at) + 1;
            EXPECT_TRUE(bottom <= (297 - 25) * mm || top >= (297 - 17) * mm)
                << "page " << pages + 1 << ": "
                << boxes.out.substr(text, boxes.out.find('<', text) - text) << " at " << top / mm
                << "–" << bottom / mm << " mm";
        }
    }
    EXPECT_GT(words, 1000U);
    EXPECT_GT(pages, 4);
}

// Without --steps, a sheet's json is what it was: the recorded problems of the golden seeds.
TEST_F(SheetCliTest, JsonWithoutStepsIsTheRecordedOne) {
    const std::vector<std::string> golden = linesOf(readFile(PELWORTH_GOLDEN_PROBLEMS));
    ASSERT_GE(golden.size(), 18U * 200U);
    for (const int level : {1, 9, 14, 18}) {
        const RunResult json = sheet("--level " + std::to_string(level) + " --count 200 --seed " +
                                     std::to_string(level) + " --format json");
        const auto first = golden.begin() + (level - 1) * 200;
        EXPECT_EQ(linesOf(json.out), std::vector<std::string>(first, first + 200)) << level;
    }
}

// The parts of a text sheet of several versions: each version's sheet, then each key.
struct TextParts {
    std::vector<std::string> sheets;  // from the title line to the blank line before the next
    std::vector<std::string> keys;    // the lines after each key's heading
    std::vector<std::string> keyHeadings;
};

TextParts partsOf(const std::string& text) {
    TextParts parts;
    const std::vector<std::string> lines = linesOf(text);
    std::string* current = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool title = i + 1 < lines.size() && lines[i + 1].starts_with("# pelworth-sheet ");
        if (title) {
            parts.sheets.emplace_back();
            current = &parts.sheets.back();
        } else if (lines[i].starts_with("解答")) {
            parts.keyHeadings.push_back(lines[i]);
            parts.keys.emplace_back();
            current = &parts.keys.back();
            continue;
        }
        if (current != nullptr) *current += lines[i] + "\n";
    }
    return parts;
}

// Each version's sheet has problems of its own, and the command it records makes that version
// alone: the same problems and, among the keys at the end, the same key.
TEST_F(SheetCliTest, EachVersionIsReproducibleAloneFromItsRecordedCommand) {
    const RunResult all =
        sheet("--level 1-3,15 --count 3 --seed 18446744073709551614 --versions 3 --answers");
    ASSERT_EQ(all.status, 0) << all.err;
    const TextParts parts = partsOf(all.out);
    ASSERT_EQ(parts.sheets.size(), 3U) << all.out;
    EXPECT_EQ(parts.keyHeadings, (std::vector<std::string>{"解答［A］", "解答［B］", "解答［C］"}));
    const std::vector<std::string> seeds{"18446744073709551614", "18446744073709551615", "0"};
    std::vector<std::string> problems;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string letter(1, static_cast<char>('A' + k));
        const std::string& part = parts.sheets[k];
        EXPECT_TRUE(part.starts_with("１次方程式 練習プリント（レベル 1-3,15）［" + letter +
                                     "］\n# pelworth-sheet --level 1-3,15 --count 3 --seed " +
                                     seeds[k] + " --format text --answers\n"))
            << part;
        const std::string command = part.substr(part.find("\n# ") + 3);
        const RunResult alone =
            sheet(command.substr(std::string("pelworth-sheet ").size(), command.find('\n') - 15));
        ASSERT_EQ(alone.status, 0) << alone.err;
        const TextParts own = partsOf(alone.out);
        ASSERT_EQ(own.sheets.size(), 1U);
        const auto body = [](const std::string& sheetText) {
            return sheetText.substr(sheetText.find("\n\n"));
        };
        const std::string mine = body(part);
        EXPECT_EQ(body(own.sheets[0]), mine);
        EXPECT_EQ(own.keyHeadings, std::vector<std::string>{"解答"});
        ASSERT_EQ(own.keys.size(), 1U);
        // Among versions, a blank line comes before the next key.
        EXPECT_EQ(own.keys[0] + (k < 2 ? "\n" : ""), parts.keys[k]);
        problems.push_back(mine);
    }
    EXPECT_NE(problems[0], problems[1]);
    EXPECT_NE(problems[1], problems[2]);
    EXPECT_NE(problems[0], problems[2]);

    // Version A is the sheet of the seed itself.
    const RunResult plain = sheet("--level 1-3,15 --count 3 --seed 18446744073709551614 --answers");
    EXPECT_EQ(partsOf(plain.out).keys,
              std::vector<std::string>{parts.keys[0].substr(0, parts.keys[0].size() - 1)});
}

// JSON names the version after the level only when there are several; --versions 1 is the
// plain sheet in every format.
TEST_F(SheetCliTest, JsonNamesTheVersionOfEachProblem) {
    const std::string args = "--level 4,16 --count 2 --seed 31 --format json";
    const RunResult versions = sheet(args + " --versions 3");
    ASSERT_EQ(versions.status, 0) << versions.err;
    const std::vector<std::string> lines = linesOf(versions.out);
    ASSERT_EQ(lines.size(), 12U);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string letter(1, static_cast<char>('A' + i / 4));
        const std::string level = i % 4 < 2 ? "4" : "16";
        EXPECT_TRUE(lines[i].starts_with("{\"level\":" + level + ",\"version\":\"" + letter +
                                         "\",\"lines\":"))
            << lines[i];
    }
    for (int k = 0; k < 3; ++k) {
        const RunResult alone =
            sheet("--level 4,16 --count 2 --seed " + std::to_string(31 + k) + " --format json");
        std::vector<std::string> expected = linesOf(alone.out);
        for (std::string& line : expected) {
            line.insert(line.find(",\"lines\""),
                        ",\"version\":\"" + std::string(1, 'A' + k) + "\"");
        }
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4 * k, lines.begin() + 4 * k + 4),
                  expected);
    }
    for (const std::string format : {"json --steps", "text --answers --columns 2"}) {
        const std::string one = "--level 4,16 --count 2 --seed 31 --format " + format;
        EXPECT_EQ(sheet(one + " --versions 1").out, sheet(one).out) << format;
    }
}

// The PDF: each version's pages, its letter in the title and with its seed in the footer,
// then the keys of all versions, in order.
TEST_F(SheetCliTest, PdfVersionsHaveTheirPagesThenAllKeys) {
    const auto pdf = (scratch_ / "versions.pdf").string();
    const RunResult made =
        sheet("--level 15 --count 4 --seed 40 --versions 3 --answers --format pdf --output " + pdf);
    ASSERT_EQ(made.status, 0) << made.err;
    const RunResult info = run("pdfinfo " + pdf, scratch_);
    EXPECT_NE(info.out.find("Pages:           4\n"), std::string::npos) << info.out;
    for (int k = 0; k < 3; ++k) {
        const std::string page = std::to_string(k + 1);
        const std::string text =
            run("pdftotext -f " + page + " -l " + page + " " + pdf + " -", scratch_).out;
        const std::string letter = "［" + std::string(1, static_cast<char>('A' + k)) + "］";
        EXPECT_NE(text.find("（レベル 15）" + letter), std::string::npos) << text;
        EXPECT_NE(text.find(letter + " seed " + std::to_string(40 + k)), std::string::npos) << text;
        EXPECT_NE(text.find("--seed " + std::to_string(40 + k) + " --format pdf --answers\n"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("--versions"), std::string::npos) << text;
    }
    const std::string key = run("pdftotext -f 4 -l 4 " + pdf + " -", scratch_).out;
    const auto a = key.find("解答［A］"), b = key.find("解答［B］"), c = key.find("解答［C］");
    EXPECT_TRUE(a < b && b < c && c != std::string::npos) << key;
    EXPECT_NE(key.find("--seed 40 --format pdf --answers --versions 3"), std::string::npos) << key;
    EXPECT_NE(key.find("4 / 4"), std::string::npos) << key;
}

// A grey page as pdftoppm renders it (binary PGM).
struct GreyPage {
    int width = 0;
    int height = 0;
    std::string pixels;
    bool dark(int x, int y) const {
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]) < 128;
    }
};

GreyPage readPgm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    int maxValue = 0;
    GreyPage page;
    in >> magic >> page.width >> page.height >> maxValue;
    in.get();
    page.pixels = bytes.substr(static_cast<std::size_t>(in.tellg()));
    return page;
}

// Fractions are typeset: each bar a solid rule, no row of hyphens, every numerator and
// denominator still text that can be selected and searched.
TEST_F(SheetCliTest, PdfFractionsHaveSolidBarsAndSelectableNumbers) {
    const std::string args = "--level 15-18 --count 4 --seed 5";
    const auto pdf = (scratch_ / "fractions.pdf").string();
    ASSERT_EQ(sheet(args + " --format pdf --output " + pdf).status, 0);

    const RunResult text = run("pdftotext -f 1 -l 1 " + pdf + " -", scratch_);
    std::istringstream lines(text.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("seed") != std::string::npos || line.find("レベル") != std::string::npos)
            continue;  // the footer's command and the title's level range
        EXPECT_EQ(line.find('-'), std::string::npos) << "a hyphen in: " << line;
    }
    const RunResult json = sheet(args + " --format json");
    const std::string selectable = withoutSpaces(text.out);
    std::istringstream problems(json.out);
    for (std::string problem; std::getline(problems, problem);) {
        // The digits of the numerator and denominator lines, number by number.
        for (std::size_t at = problem.find_first_of("0123456789", problem.find("\"lines\""));
             at < problem.find("\"answer\""); at = problem.find_first_of("0123456789", at)) {
            const std::size_t end = problem.find_first_not_of("0123456789", at);
            EXPECT_NE(selectable.find(problem.substr(at, end - at)), std::string::npos);
            at = end;
        }
    }

    // Bars of two-term numerators (levels 17 and 18, two fractions a problem) are longer
    // than any glyph's stroke: count the unbroken dark runs of a third of an inch or more.
    const RunResult image = run("pdftoppm -r 150 -gray -f 1 -l 1 " + pdf, scratch_);
    ASSERT_EQ(image.status, 0) << image.err;
    const GreyPage page = readPgm(image.out);
    ASSERT_GT(page.width, 0);
    int bars = 0;
    int previousRuns = 0;
    const int headerEnd = 150 * 40 / 25;  // 40 mm: below the name and date lines
    for (int y = headerEnd; y < page.height; ++y) {
        int runs = 0;
        for (int x = 0, run = 0; x < page.width; ++x) {
            run = page.dark(x, y) ? run + 1 : 0;
            if (run == 50) ++runs;
        }
        // A bar is a few pixel rows thick: count its runs on its first row.
        if (previousRuns == 0) bars += runs;
        previousRuns = runs;
    }
    EXPECT_EQ(bars, 16);  // four problems of two such fractions each at levels 17 and 18
}

TEST_F(SheetCliTest, ManyProblemsBreakIntoPagesOfWholeProblems) {
    const auto pdf = (scratch_ / "long.pdf").string();
    ASSERT_EQ(
        sheet("--level 15-18 --count 15 --seed 3 --answers --format pdf --output " + pdf).status,
        0);
    const RunResult info = run("pdfinfo " + pdf, scratch_);
    // 60 problems: 20 on the first page, 22 on each further one; the key fits one page.
    EXPECT_NE(info.out.find("Pages:           4\n"), std::string::npos) << info.out;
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
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "stdout" || name == "stderr" || name == "u.txt" || name == "folder")
            << "left behind: " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetBadInputTest,
    ::testing::Values(
        BadInput{"UnknownOption", "--colour red", "", 2, "unknown option '--colour' (see --help)"},
        BadInput{"LevelOutOfRange", "--level 19", "", 2,
                 "--level: expected levels from 1 to 18 such as '3' or '1-3,7,15', or 'random', "
                 "got '19'"},
        BadInput{"CountNotANumber", "--count ten", "", 2,
                 "--count: expected a whole number from 1 to 10000, got 'ten'"},
        BadInput{"CountZero", "--count=0", "", 2,
                 "--count: expected a whole number from 1 to 10000, got '0'"},
        BadInput{"SeedNegative", "--seed -1", "", 2,
                 "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        BadInput{"MissingValue", "--level", "", 2, "--level: a value is missing"},
        BadInput{"VersionsPastTheLimit", "--versions 41", "", 2,
                 "--versions: expected a whole number from 1 to 40, got '41'"},
        BadInput{"VersionsOfReplayedValues", "--versions 2 --uniforms u.txt", "0.5\n", 2,
                 "--versions and --uniforms cannot be used together"},
        BadInput{"VersionsPastTheProblemLimit", "--count 10000 --level 1-3 --versions 4", "", 2,
                 "a sheet holds at most 100000 problems, not 120000 (3 levels × --count 10000 × "
                 "--versions 4)"},
        BadInput{"UnknownFormat", "--format xml", "", 2,
                 "--format: expected 'text', 'json' or 'pdf', got 'xml'"},
        BadInput{"MalformedLevelList", "--level 1-3,,7", "", 2,
                 "--level: expected levels from 1 to 18 such as '3' or '1-3,7,15', or 'random', "
                 "got '1-3,,7'"},
        BadInput{"CountTooLarge", "--count 10001", "", 2,
                 "--count: expected a whole number from 1 to 10000, got '10001'"},
        BadInput{"SeedPast64Bits", "--seed 18446744073709551616", "", 2,
                 "--seed: expected a whole number from 0 to 18446744073709551615, got "
                 "'18446744073709551616'"},
        BadInput{"PdfWithoutOutput", "--format pdf", "", 2, "--format pdf needs --output FILE"},
        BadInput{"OutputFolderMissing", "--output missing/sheet.txt", "", 1,
                 "missing/sheet.txt: cannot be written: No such file or directory"},
        BadInput{"OutputIsAFolder", "--format pdf --output .", "", 1,
                 ".: cannot be written: Is a directory"},
        BadInput{"ValuesRunOutBeforeTheFileIsComplete",
                 "--level 2 --count 2 --format pdf --output sheet.pdf --uniforms u.txt",
                 "0.6875\n0.375\n0.5\n", 1,
                 "u.txt: the uniform values ran out after 3 values, in problem 2 of 2"},
        BadInput{"SeedAndUniforms", "--seed 1 --uniforms u.txt", "0.5\n", 2,
                 "--seed and --uniforms cannot be used together"},
        BadInput{"UnreadableUniforms", "--uniforms missing.txt", "", 1,
                 "missing.txt: cannot be opened for reading: No such file or directory"},
        BadInput{"ValueNotANumber", "--uniforms u.txt", "0.5\nhalf\n", 1,
                 "u.txt:2: 'half' is not a decimal number"},
        BadInput{"ValueOne", "--uniforms u.txt", "0.5\n\n1.0\n", 1,
                 "u.txt:3: 1.0 is outside [0, 1)"},
        BadInput{"ValueNegative", "--uniforms u.txt", "-0.25\n", 1,
                 "u.txt:1: -0.25 is outside [0, 1)"}),
    rowName);

// The folder of the program under test, for the PATH of shell scripts.
std::string sheetFolder() { return std::filesystem::path(kSheet).parent_path().string(); }

// The command line recorded in a text sheet ("# pelworth-sheet …"), with the program's name.
std::string recordedCommand(const std::string& sheet) {
    const auto start = sheet.find("\n# pelworth-sheet ");
    if (start == std::string::npos) return {};
    return sheet.substr(start + 3, sheet.find('\n', start + 1) - start - 3);
}

// A title with quotes, blanks, a line break, a tab, a backslash and a direction override:
// the recorded command stays on its one comment line, and bash, given that line, makes the
// same sheet again.
TEST_F(SheetCliTest, TheRecordedCommandKeepsAnOddTitleToOneLineAndRegeneratesTheSheet) {
    writeFile(
        scratch_ / "first.sh",
        kSheet + " --count 3 --seed 8 --title $'It\\'s \"our\"  test\\n\\tpart\\\\two \\u202e'\n");
    const RunResult first = run("bash " + (scratch_ / "first.sh").string(), scratch_);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(first.out.starts_with("It's \"our\"  test\n\tpart\\two \u202e（レベル 1）\n"))
        << first.out;
    const std::string command = recordedCommand(first.out);
    EXPECT_EQ(command.find("\u202e"), std::string::npos) << command;
    writeFile(scratch_ / "again.sh", "PATH=" + sheetFolder() + ":$PATH " + command + "\n");
    const RunResult again = run("bash " + (scratch_ / "again.sh").string(), scratch_);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
}

// The heading of a PDF page keeps to the page, and a title cannot turn the levels beside it
// around.
struct PdfTitle {
    const char* name;
    std::string title;
};

std::ostream& operator<<(std::ostream& out, const PdfTitle& c) { return out << c.name; }

class SheetPdfTitleTest : public SheetCliTest, public ::testing::WithParamInterface<PdfTitle> {};

TEST_P(SheetPdfTitleTest, StaysOnThePageAndLeavesTheLevelsAlone) {
    const auto pdf = (scratch_ / "sheet.pdf").string();
    writeFile(scratch_ / "title.txt", GetParam().title);
    const RunResult made = sheet("--count 2 --seed 4 --answers --format pdf --output " + pdf +
                                 " --title \"$(cat " + (scratch_ / "title.txt").string() + ")\"");
    ASSERT_EQ(made.status, 0) << made.err;
    const RunResult text = run("pdftotext " + pdf + " -", scratch_);
    EXPECT_NE(text.out.find("（レベル 1）"), std::string::npos) << text.out;
    const RunResult boxes = run("pdftotext -bbox " + pdf + " -", scratch_);
    const auto width = std::stod(boxes.out.substr(boxes.out.find("<page width=\"") + 13));
    std::size_t words = 0;
    for (auto at = boxes.out.find("xMax=\""); at != std::string::npos;
         at = boxes.out.find("xMax=\"", at + 1), ++words) {
        EXPECT_LE(std::stod(boxes.out.substr(at + 6)), width) << boxes.out.substr(at, 120);
    }
    EXPECT_GT(words, 10U);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, SheetPdfTitleTest,
    ::testing::Values(PdfTitle{"RightToLeftOverride", "abc\u202edef"},
                      PdfTitle{"Long",
                               "Practice for the whole of the second term of the year, "
                               "with every kind of linear equation that we met"},
                      PdfTitle{"Endless", std::string(400, 'W')}),
    rowName);

// SIGINT and SIGTERM during a run remove the temporary file, and the process ends as the
// signal would. The sheet waits for its values from a FIFO, which the test holds open without
// writing, after it has made its temporary file.
class SheetSignalTest : public SheetCliTest, public ::testing::WithParamInterface<int> {
  protected:
    bool temporaryExists() const {
        for (const auto& entry : std::filesystem::directory_iterator(scratch_)) {
            if (entry.path().filename().string().starts_with(".sheet.pdf.")) return true;
        }
        return false;
    }
};

TEST_P(SheetSignalTest, RemovesTheTemporaryFileAndEndsAsTheSignalWould) {
    const auto values = scratch_ / "values", pdf = scratch_ / "sheet.pdf";
    ASSERT_EQ(::mkfifo(values.c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        ::execl(kSheet.c_str(), "pelworth-sheet", "--uniforms", values.c_str(), "--format", "pdf",
                "--output", pdf.c_str(), nullptr);
        ::_exit(127);
    }
    const int writer = ::open(values.c_str(), O_WRONLY);
    // Waits (up to a minute, far longer than it takes) for the temporary file.
    for (int i = 0; i < 6000 && !temporaryExists(); ++i) ::usleep(10'000);
    const bool made = temporaryExists();
    ::kill(child, GetParam());
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(writer);
    ASSERT_TRUE(made) << "no temporary file appeared";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    EXPECT_FALSE(temporaryExists());
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(Signals, SheetSignalTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "Int" : "Term"; });

// What a hostile user may try: odd files, devices, links, permissions, limits and values.
// Each case is a shell script run in a scratch folder with pelworth-sheet on the PATH, after
// a setup script; afterwards a shell test of the folder holds, and no temporary file is left.
enum class Needs {
    nothing,
    root,          // device nodes and files of another owner
    noPrivileges,  // permissions, which root ignores: run as nobody when the test is root
    latinFonts,    // a font configuration without Japanese fonts
};

struct Hostile {
    const char* name;
    std::string setup;
    std::string env;      // exported before the command
    std::string command;  // in the scratch folder
    int status;
    std::string message;  // in the one line on standard error; empty: nothing there
    std::string after;    // a shell test in the scratch folder afterwards
    Needs needs = Needs::nothing;
};

std::ostream& operator<<(std::ostream& out, const Hostile& c) { return out << c.name; }

class SheetHostileTest : public SheetCliTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(SheetHostileTest, EndsInOneLineAndLeavesTheFilesAsPromised) {
    const Hostile& c = GetParam();
    const bool root = ::geteuid() == 0;
    if (c.needs == Needs::root && !root) GTEST_SKIP() << "needs root: " << c.setup;
    if (c.needs == Needs::latinFonts && latinFontsOnly(scratch_).empty()) {
        GTEST_SKIP() << "needs DejaVu Sans (fonts-dejavu-core) for a font set without Japanese";
    }
    const std::string folder = "cd " + scratch_.string() + " && ";
    writeFile(scratch_ / "setup.sh", c.setup + "\n");
    const RunResult prepared = run(folder + "sh setup.sh", scratch_);
    if (prepared.status != 0 && c.needs == Needs::root) {
        GTEST_SKIP() << "this machine does not allow '" << c.setup << "': " << prepared.err;
    }
    ASSERT_EQ(prepared.status, 0) << prepared.err;
    writeFile(scratch_ / "run.sh",
              "export PATH=" + sheetFolder() + ":$PATH " + c.env + "\n" + c.command + "\n");
    const std::string user = c.needs == Needs::noPrivileges && root
                                 ? "setpriv --reuid=65534 --regid=65534 --clear-groups "
                                 : "";
    const RunResult result = run(folder + user + "sh run.sh", scratch_);

    EXPECT_EQ(result.status, c.status) << result.err;
    if (c.message.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_TRUE(result.err.starts_with("pelworth-sheet: ")) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    if (!c.after.empty()) {
        EXPECT_EQ(std::system((folder + "{ " + c.after + "; } >/dev/null 2>&1").c_str()), 0)
            << c.after;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             scratch_, std::filesystem::directory_options::skip_permission_denied)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("."))
            << "left behind: " << entry.path();
    }
}

const std::string kLevelsPastTheLimit = [] {
    std::string list = "1-18";
    for (int i = 1; i < 3000; ++i) list += ",1-18";
    return list;
}();

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetHostileTest,
    ::testing::Values(
        // Output files
        Hostile{"DeviceIsWrittenStraightThrough", "mknod full c 1 7", "",
                "pelworth-sheet --output full", 1,
                "full: cannot be written: No space left on device", "test -c full", Needs::root},
        Hostile{"NullDeviceStaysADevice", "mknod null c 1 3", "", "pelworth-sheet --output null", 0,
                "", "test -c null", Needs::root},
        Hostile{"FifoIsWrittenStraightThrough", "mkfifo pipe", "",
                "pelworth-sheet --output pipe --count 2 & cat pipe >read.txt; wait $!", 0, "",
                "test -p pipe && grep '^# pelworth-sheet' read.txt"},
        Hostile{"StandardOutputByName", "", "", "pelworth-sheet --output /dev/stdout --count 2", 0,
                "", "test -L /dev/stdout && grep '^# pelworth-sheet' stdout"},
        Hostile{"DescriptorPathIntoAPipe", "", "",
                "pelworth-sheet --output /dev/fd/1 --count 2 | cat >piped.txt", 0, "",
                "grep '^# pelworth-sheet' piped.txt"},
        Hostile{"LinkIsFollowedAndStays", "printf old >real.txt && ln -s real.txt link.txt", "",
                "pelworth-sheet --output link.txt", 0, "",
                "test -L link.txt && grep '^# pelworth-sheet' real.txt"},
        Hostile{"LinkToNothingMakesItsTarget", "ln -s made.txt link.txt", "",
                "pelworth-sheet --output link.txt", 0, "", "test -L link.txt && test -f made.txt"},
        Hostile{"ModeIsKept", "printf old >private.txt && chmod 600 private.txt", "",
                "pelworth-sheet --output private.txt", 0, "",
                "test $(stat -c %a private.txt) = 600 && grep pelworth private.txt"},
        Hostile{"OwnerAndGroupAreKept",
                "printf old >theirs.txt && chown 65534:65534 theirs.txt && chmod 640 theirs.txt",
                "", "pelworth-sheet --output theirs.txt", 0, "",
                "test $(stat -c %u:%g:%a theirs.txt) = 65534:65534:640", Needs::root},
        Hostile{"LinkLoop", "ln -s a b && ln -s b a", "", "pelworth-sheet --output a", 1,
                "a: cannot be written: Too many levels of symbolic links", "test -L a"},
        Hostile{"NameTooLong", "", "", "pelworth-sheet --output " + std::string(300, 'n'), 1,
                "cannot be written: File name too long", ""},
        Hostile{"FolderNotSearchable", "mkdir locked && chmod 0 locked", "",
                "pelworth-sheet --output locked/sheet.txt", 1,
                "locked/sheet.txt: cannot be written: Permission denied", "", Needs::noPrivileges},
        Hostile{"FolderNotWritable",
                "mkdir shared && printf old >shared/sheet.txt && chmod 666 shared/sheet.txt && "
                "chmod 555 shared",
                "", "pelworth-sheet --output shared/sheet.txt", 1,
                "shared/sheet.txt: no temporary file can be made in the folder 'shared': "
                "Permission denied",
                "grep old shared/sheet.txt", Needs::noPrivileges},
        Hostile{"ReadOnlyFileStays",
                "mkdir open && chmod 777 open && printf old >open/kept.txt && "
                "chmod 444 open/kept.txt",
                "", "pelworth-sheet --output open/kept.txt", 1,
                "open/kept.txt: cannot be written: Permission denied", "grep old open/kept.txt",
                Needs::noPrivileges},
        Hostile{"FailedWriteLeavesNothing", "", "",
                "ulimit -f 1; pelworth-sheet --count 100 --output big.txt", 1,
                "big.txt: cannot be written: File too large", "test ! -e big.txt"},
        Hostile{"FullStandardOutput", "", "", "pelworth-sheet >/dev/full", 1,
                "cannot write the output: No space left on device", ""},
        Hostile{"HelpToAFullDevice", "", "", "pelworth-sheet --help >/dev/full", 1,
                "cannot write the output: No space left on device", ""},
        Hostile{"VersionToAFullDevice", "", "", "pelworth-sheet --version >/dev/full", 1,
                "cannot write the output: No space left on device", ""},
        // Bounded work
        Hostile{"TooManyProblems", "", "",
                "pelworth-sheet --uniforms /dev/null --count 10000 --level " + kLevelsPastTheLimit,
                2,
                "a sheet holds at most 100000 problems, not 540000000 (54000 levels × --count "
                "10000)",
                ""},
        Hostile{"EndlessValues", "", "",
                "yes 0.6 | pelworth-sheet --uniforms - --count 3 --format json >made.txt", 0, "",
                "test $(wc -l <made.txt) = 3"},
        Hostile{"OneEndlessLine", "", "", "pelworth-sheet --uniforms /dev/zero", 1,
                "/dev/zero:1: the line is longer than 100 characters", ""},
        Hostile{"LongLineNamesItsNumber", "printf '0.6\\n\\n0.%0200d\\n' 0 >u.txt", "",
                "pelworth-sheet --uniforms u.txt", 1,
                "u.txt:3: the line is longer than 100 characters", ""},
        Hostile{"ValuesPastTheSheetAreNotRead", "printf '0.6\\n0.6\\nhalf\\n' >u.txt", "",
                "pelworth-sheet --uniforms u.txt --count 1", 0, "", ""},
        // Honest results and messages
        Hostile{"NoJapaneseFont", "", "FONTCONFIG_FILE=$PWD/fonts.conf",
                "pelworth-sheet --format pdf --output sheet.pdf", 1,
                "which the sheet draws; install the package fonts-ipafont-gothic",
                "test ! -e sheet.pdf", Needs::latinFonts},
        Hostile{"AnswersTakesNoValue", "", "", "pelworth-sheet --answers=no", 2,
                "--answers: takes no value, got '--answers=no'", ""},
        Hostile{"HelpTakesNoValue", "", "", "pelworth-sheet --help=x", 2,
                "--help: takes no value, got '--help=x'", ""},
        Hostile{"VersionTakesNoValue", "", "", "pelworth-sheet --version=9", 2,
                "--version: takes no value, got '--version=9'", ""},
        Hostile{"LineBreakInAValue", "", "", "pelworth-sheet --level \"$(printf '1\\n2')\"", 2,
                "or 'random', got '1\\n2'", ""},
        Hostile{"ControlsInAValuesFile", "printf '\\033[2J\\rx\\000y\\n' >u.txt", "",
                "pelworth-sheet --uniforms u.txt", 1,
                "u.txt:1: '\\x1b[2J\\rx\\x00y' is not a decimal number", ""},
        Hostile{"LongValueIsCutShort", "", "", "pelworth-sheet --count " + std::string(1000, '9'),
                2, "got '" + std::string(60, '9') + "…'", ""},
        Hostile{"UnderflowIsZero", "printf '1e-400\\n0.6\\n' >u.txt", "",
                "pelworth-sheet --uniforms u.txt --count 1 --format json", 0, "",
                "grep '\"level\":1' stdout"},
        Hostile{"RoundsToOne", "printf '0.9999999999999999999\\n' >u.txt", "",
                "pelworth-sheet --uniforms u.txt", 1,
                "u.txt:1: 0.9999999999999999999 rounds to 1, which is not below 1", ""},
        Hostile{"OneValue", "printf '0.6\\n' >u.txt", "", "pelworth-sheet --uniforms u.txt", 1,
                "u.txt: the uniform values ran out after 1 value, in problem 1 of 10", ""}),
    rowName);

}  // namespace
}  // namespace pelworth::testing
