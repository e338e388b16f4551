// The PDF sheet read back by poppler's tools: its pages, its typeset fractions, its title.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "row_name.h"
#include "sheet_cli.h"

namespace pelworth::testing {
namespace {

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
        const std::optional<QJsonObject> problem = readProblem(line);
        ASSERT_TRUE(problem.has_value()) << line;
        EXPECT_NE(problems.out.find("(" + std::to_string(number) + ")"), std::string::npos);
        // The equation's one line and the answer, each behind its leading space.
        if (problem->value("level").toInt() != 15) {
            const std::string equation = textOf(problem->value("lines")[0]).substr(1);
            EXPECT_NE(withoutSpaces(problems.out).find(equation), std::string::npos) << equation;
        }
        const std::string answer = textOf(problem->value("answer")).substr(1);
        EXPECT_NE(withoutSpaces(key.out).find(answer), std::string::npos) << answer;
    }
    EXPECT_NE(problems.out.find("名前"), std::string::npos);
    EXPECT_EQ(problems.out.find("解答"), std::string::npos);
    EXPECT_NE(key.out.find("解答"), std::string::npos);
    EXPECT_NE(key.out.find("2 / 2"), std::string::npos);
    EXPECT_NE(problems.out.find("seed 7"), std::string::npos);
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
    for (const std::string& line : linesOf(json.out)) {
        const std::optional<QJsonObject> problem = readProblem(line);
        ASSERT_TRUE(problem.has_value()) << line;
        // The digits of the numerator and denominator lines, number by number.
        for (const QJsonValue& row : problem->value("lines").toArray()) {
            const std::string text = textOf(row);
            for (std::size_t at = text.find_first_of("0123456789"); at != std::string::npos;
                 at = text.find_first_of("0123456789", at)) {
                const std::size_t end = text.find_first_not_of("0123456789", at);
                EXPECT_NE(selectable.find(text.substr(at, end - at)), std::string::npos);
                at = end;
            }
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

// The heading of a PDF page keeps to the page, and a title cannot turn the levels beside it
// around: the text shows each of `shown`, and the document's title begins as the user's does.
struct PdfTitle {
    const char* name;
    std::string title;
    std::string levels = "1";
    std::vector<std::string> shown = {"（レベル 1）"};
};

std::ostream& operator<<(std::ostream& out, const PdfTitle& c) { return out << c.name; }

class SheetPdfTitleTest : public SheetCliTest, public ::testing::WithParamInterface<PdfTitle> {};

TEST_P(SheetPdfTitleTest, StaysOnThePageAndLeavesTheLevelsAlone) {
    const auto pdf = (scratch_ / "sheet.pdf").string();
    writeFile(scratch_ / "title.txt", GetParam().title);
    const RunResult made =
        sheet("--count 2 --seed 4 --answers --format pdf --output " + pdf + " --level " +
              GetParam().levels + " --title \"$(cat " + (scratch_ / "title.txt").string() + ")\"");
    ASSERT_EQ(made.status, 0) << made.err;
    const RunResult text = run("pdftotext " + pdf + " -", scratch_);
    for (const std::string& shown : GetParam().shown) {
        EXPECT_NE(text.out.find(shown), std::string::npos) << shown << " in:\n" << text.out;
    }
    const RunResult info = run("pdfinfo " + pdf, scratch_);
    EXPECT_NE(info.out.find("Title:           " + GetParam().title.substr(0, 20)),
              std::string::npos)
        << info.out;
    const RunResult boxes = run("pdftotext -bbox " + pdf + " -", scratch_);
    const auto width = std::stod(boxes.out.substr(boxes.out.find("<page width=\"") + 13));
    const double margin = 15 / 25.4 * 72;  // points
    std::size_t words = 0;
    for (auto at = boxes.out.find("xMax=\""); at != std::string::npos;
         at = boxes.out.find("xMax=\"", at + 1), ++words) {
        EXPECT_LE(std::stod(boxes.out.substr(at + 6)), width - margin + 1)
            << boxes.out.substr(at, 120);
    }
    EXPECT_GT(words, 10U);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, SheetPdfTitleTest,
    ::testing::Values(PdfTitle{"RightToLeftOverride", "abc\u202edef"},
                      PdfTitle{"Long",
                               "Practice for the whole of the second term of the year, "
                               "with every kind of linear equation that we met"},
                      PdfTitle{"Endless", std::string(400, 'W')},
                      PdfTitle{"LongLevelList",
                               "Unit 3 review",
                               [] {
                                   std::string list = "1";
                                   for (int i = 1; i < 60; ++i) list += ",1";
                                   return list;
                               }(),
                               {"Unit 3 review（レベル 1,1,1,1,1,1,1,1,1,1,…（60 個））"}}),
    rowName);

}  // namespace
}  // namespace pelworth::testing
