// The PDF sheet read back by poppler's tools: its pages, its typeset fractions, its title.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pdf_text.h"
#include "process.h"
#include "row_name.h"
#include "sheet_cli.h"

namespace pelworth::testing {
namespace {

constexpr double kLargePrint = 1.5;

// The PDF is read back as text: every problem on the first page, the answer key on the
// second.
TEST_F(SheetCliTest, PdfWorksheetHoldsTheProblemsAndAnAnswerKeyPage) {
    const std::string args = "--level 1-3,15 --count 5 --seed 7";
    const auto pdf = (scratch_ / "sheet.pdf").string();
    const RunResult made = sheet(args + " --answers --format pdf --output " + pdf);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");
    EXPECT_EQ(made.err, "");
    EXPECT_EQ(pdfPageCount(pdf, scratch_), 2);

    const std::string problems = pdfText(pdf, scratch_, PdfPages::only(1));
    const std::string key = pdfText(pdf, scratch_, PdfPages::only(2));
    const RunResult json = sheet(args + " --format json");
    std::istringstream lines(json.out);
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        const std::optional<QJsonObject> problem = readProblem(line);
        ASSERT_TRUE(problem.has_value()) << line;
        EXPECT_NE(problems.find("(" + std::to_string(number) + ")"), std::string::npos);
        // The equation's one line and the answer, each behind its leading space.
        if (problem->value("level").toInt() != 15) {
            const std::string equation = textOf(problem->value("lines")[0]).substr(1);
            EXPECT_NE(withoutSpaces(problems).find(equation), std::string::npos) << equation;
        }
        const std::string answer = textOf(problem->value("answer")).substr(1);
        EXPECT_NE(withoutSpaces(key).find(answer), std::string::npos) << answer;
    }
    EXPECT_NE(problems.find("名前"), std::string::npos);
    EXPECT_EQ(problems.find("解答"), std::string::npos);
    EXPECT_NE(key.find("解答"), std::string::npos);
    EXPECT_NE(key.find("2 / 2"), std::string::npos);
    EXPECT_NE(problems.find("seed 7"), std::string::npos);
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

    const std::string text = pdfText(pdf, scratch_, PdfPages::only(1));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("--") != std::string::npos || line.find("レベル") != std::string::npos)
            continue;  // the footer's command, of one line or more, and the title's level range
        EXPECT_EQ(line.find('-'), std::string::npos) << "a hyphen in: " << line;
    }
    const RunResult json = sheet(args + " --format json");
    const std::string selectable = withoutSpaces(text);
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

bool isNumber(const std::string& word) {
    return word.size() > 2 && word.front() == '(' && word.back() == ')' &&
           word.find_first_not_of("0123456789", 1) == word.size() - 1;
}

// The page's geometry, in points.
constexpr double kPoint = 25.4 / 72;                     // millimetres
constexpr double kMarginPt = 15 / kPoint;                // left and right
constexpr double kProblemsTop = 38 / kPoint;             // below the name and date
constexpr double kProblemsBottom = (297 - 20) / kPoint;  // above the footer

// A sheet's first page: every problem in one size, between 10 and 12 points (15 and 18 in
// large print); the numbers right-aligned in one box; every row in at most the sheet's
// columns, the ink of one column an em of that size clear of the next column's.
struct PrintedCase {
    const char* name;
    std::string args;
    int columns;
    double scale;  // of the size of print
};

std::ostream& operator<<(std::ostream& out, const PrintedCase& c) { return out << c.name; }

class SheetPrintedPageTest : public SheetCliTest,
                             public ::testing::WithParamInterface<PrintedCase> {};

TEST_P(SheetPrintedPageTest, OneSizeRightAlignedNumbersAndAGutterOfAnEm) {
    const PrintedCase& c = GetParam();
    const auto pdf = (scratch_ / "sheet.pdf").string();
    const RunResult made = sheet(c.args + " --format pdf --output " + pdf);
    ASSERT_EQ(made.status, 0) << made.err;

    // The problems' words without an italic x (in a face of its own), and their numbers.
    std::vector<PdfWord> numbers;
    double lowest = 1e9;
    double highest = 0;
    for (const PdfWord& word : pdfWords(pdf, scratch_, PdfPages::only(1))) {
        if (word.yMin < kProblemsTop || word.yMax > kProblemsBottom) continue;
        if (isNumber(word.text)) {
            numbers.push_back(word);
        } else if (word.text.find('x') == std::string::npos) {
            lowest = std::min(lowest, word.height());
            highest = std::max(highest, word.height());
        }
    }
    ASSERT_GT(numbers.size(), 3U);
    EXPECT_LT(highest - lowest, 0.05) << "problems in sizes from " << lowest << " to " << highest;
    const double em = highest;  // IPAPGothic's ascent and descent make an em
    EXPECT_GE(em, 10 * c.scale - 0.1);
    EXPECT_LE(em, 12 * c.scale + 0.1);
    // pdftotext gives the words in an order of its own.
    std::sort(numbers.begin(), numbers.end(), [](const PdfWord& one, const PdfWord& other) {
        return std::stoi(one.text.substr(1)) < std::stoi(other.text.substr(1));
    });

    const double textWidth = 595 - 2 * kMarginPt;
    const GreyPage page = readPgm(run("pdftoppm -r 150 -gray -f 1 -l 1 " + pdf, scratch_).out);
    const double dots = 150.0 / 72;
    // The first and last inked pixel columns within a rectangle given in points.
    const auto inkSpan = [&](double left, double right, double top, double bottom) {
        std::pair<int, int> span{page.width, -1};
        for (int y = static_cast<int>(top * dots); y < static_cast<int>(bottom * dots); ++y) {
            for (int x = static_cast<int>(left * dots); x < static_cast<int>(right * dots); ++x) {
                if (page.dark(x, y)) span = {std::min(span.first, x), std::max(span.second, x)};
            }
        }
        return span;
    };
    const double firstEdge = numbers.front().xMax;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const PdfWord& number = numbers[i];
        // A row begins at its first column, the numbers of every row right-aligned in one box.
        if (i > 0 && std::abs(numbers[i - 1].middle() - number.middle()) <= 1) continue;
        EXPECT_NEAR(number.xMax, firstEdge, 0.5) << number.text;
        std::size_t inRow = 1;
        while (i + inRow < numbers.size() &&
               std::abs(numbers[i + inRow].middle() - number.middle()) <= 1) {
            ++inRow;
        }
        if (inRow == 1) continue;
        // The row's columns, at most the sheet's: the numbers on its line follow column by
        // column, each an equal share of the width.
        const double columns = std::round(textWidth / (numbers[i + 1].xMax - number.xMax));
        EXPECT_LE(columns, c.columns) << number.text;
        EXPECT_LE(static_cast<double>(inRow), columns) << number.text;
        const double cellWidth = textWidth / columns;
        for (std::size_t column = 1; column < inRow; ++column) {
            EXPECT_NEAR(numbers[i + column].xMax,
                        firstEdge + static_cast<double>(column) * cellWidth, 0.5)
                << numbers[i + column].text;
        }
        // Fractions reach less than an em and a half above and below the number's middle.
        const double top = number.middle() - 1.6 * em;
        const double bottom = number.middle() + 1.6 * em;
        for (std::size_t column = 1; column < inRow; ++column) {
            const double boundary = kMarginPt + static_cast<double>(column) * cellWidth;
            const auto before = inkSpan(boundary - cellWidth, boundary, top, bottom);
            const auto after = inkSpan(boundary, boundary + cellWidth, top, bottom);
            ASSERT_GE(before.second, 0);
            EXPECT_GE((after.first - before.second - 1) / dots, em - 0.5)
                << "between columns " << column << " and " << column + 1 << " of the row of "
                << number.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetPrintedPageTest,
    ::testing::Values(
        PrintedCase{"ThreeColumnsOfRandomLevels", "--level random --count 24 --columns 3 --seed 3",
                    3, 1},
        // The size of the widest between 10 and 12 points: it comes up to the gutter.
        PrintedCase{"FourColumnsOfTheWidestFitting", "--level 15 --count 8 --columns 4 --seed 5", 4,
                    1},
        PrintedCase{"FourColumnsOfFractions", "--level 15-18 --count 3 --columns 4 --seed 6", 4, 1},
        PrintedCase{"TwoColumnsOfEveryLevel", "--level 1-18 --count 1 --seed 2", 2, 1},
        PrintedCase{"OneColumn", "--level 12-18 --count 2 --columns 1 --seed 9", 1, 1},
        PrintedCase{"NoRoomToWork", "--level random --count 30 --columns 4 --seed 8 --space none",
                    4, 1},
        PrintedCase{"LargePrint", "--level random --count 12 --columns 3 --seed 4 --size large", 3,
                    kLargePrint},
        // Each level in the most columns its problems all fit: 3, 2, 2, 3 and 3.
        PrintedCase{"LevelsInBlocksOfTheirOwnColumns",
                    "--level 1,9,13,15,17 --count 4 --columns 3 --seed 1", 3, 1}),
    rowName);

// Large print: the same problems one and a half times as tall.
TEST_F(SheetCliTest, LargePrintIsOneAndAHalfTimesAsTall) {
    const auto height = [&](const std::string& size) {
        const auto pdf = (scratch_ / (size + ".pdf")).string();
        EXPECT_EQ(
            sheet("--level 1-3 --count 2 --seed 5 --size " + size + " --format pdf --output " + pdf)
                .status,
            0);
        double tallest = 0;
        for (const PdfWord& word : pdfWords(pdf, scratch_, PdfPages::only(1))) {
            if (word.text == "＝") tallest = std::max(tallest, word.height());
        }
        return tallest;
    };
    const double normal = height("normal");
    ASSERT_GT(normal, 0);
    EXPECT_NEAR(height("large") / normal, kLargePrint, 0.05);
}

// The sheet is set in the proportional IPAPGothic; only the footer's command, which is code,
// keeps the monospace face.
TEST_F(SheetCliTest, PdfIsSetInIPAPGothic) {
    const auto pdf = (scratch_ / "sheet.pdf").string();
    ASSERT_EQ(sheet("--level 1,15 --count 2 --seed 4 --steps --format pdf --output " + pdf).status,
              0);
    std::set<std::string> fonts;
    const std::vector<std::string> lines = linesOf(run("pdffonts " + pdf, scratch_).out);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        fonts.insert(lines[i].substr(0, lines[i].find(' ')));
    }
    EXPECT_EQ(fonts, (std::set<std::string>{"IPAPGothic", "IPAGothic"}));
}

// The key with steps stands two answers side by side: sixteen problems of the fraction
// levels take a page, and their worked steps at most two more.
class SheetStepsKeyTest : public SheetCliTest, public ::testing::WithParamInterface<int> {};

TEST_P(SheetStepsKeyTest, SixteenFractionProblemsWithStepsTakeAtMostThreePages) {
    const auto pdf = (scratch_ / "key.pdf").string();
    ASSERT_EQ(sheet("--level 15-18 --count 4 --steps --seed " + std::to_string(GetParam()) +
                    " --format pdf --output " + pdf)
                  .status,
              0);
    EXPECT_LE(pdfPageCount(pdf, scratch_), 3);
    EXPECT_EQ(pdfText(pdf, scratch_, PdfPages::only(2)).find("解答"), 0U);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SheetStepsKeyTest, ::testing::Values(1, 7, 13, 2026));

TEST_F(SheetCliTest, ManyProblemsBreakIntoPagesOfWholeProblems) {
    const auto pdf = (scratch_ / "long.pdf").string();
    ASSERT_EQ(
        sheet("--level 15-18 --count 15 --seed 3 --answers --format pdf --output " + pdf).status,
        0);
    // 60 problems: 20 on the first page, 22 on each further one; the key fits one page.
    EXPECT_EQ(pdfPageCount(pdf, scratch_), 4);
}

// Levels too wide for the sheet's columns take fewer, each level's block its own, and fill
// their rows: twenty problems of five levels fit one page.
TEST_F(SheetCliTest, MixedLevelsFillTheirRowsInBlocks) {
    const auto pdf = (scratch_ / "mixed.pdf").string();
    ASSERT_EQ(
        sheet("--level 1,9,13,15,17 --count 4 --columns 3 --seed 1 --format pdf --output " + pdf)
            .status,
        0);
    EXPECT_EQ(pdfPageCount(pdf, scratch_), 1);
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
    const std::string text = pdfText(pdf, scratch_);
    for (const std::string& shown : GetParam().shown) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
    }
    const RunResult info = run("pdfinfo " + pdf, scratch_);
    EXPECT_NE(info.out.find("Title:           " + GetParam().title.substr(0, 20)),
              std::string::npos)
        << info.out;
    const double width = pdfPageWidth(pdf, scratch_);
    const double margin = 15 / 25.4 * 72;  // points
    const std::vector<PdfWord> words = pdfWords(pdf, scratch_);
    for (const PdfWord& word : words) {
        EXPECT_LE(word.xMax, width - margin + 1) << word.text << " on page " << word.page;
    }
    EXPECT_GT(words.size(), 10U);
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
