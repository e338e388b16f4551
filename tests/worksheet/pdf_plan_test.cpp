// The printed sheet's plan, read as data: what each page draws, where, and in which font.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "cell_font.h"
#include "glyph_check.h"
#include "key_layout.h"
#include "page_lines.h"
#include "pdf_writer.h"
#include "problem_layout.h"
#include "sheet.h"

namespace pelworth::worksheet {
namespace {

using namespace pdf;

// A PDF device of the writer's resolution, whose pages are never written.
class PlanTest : public ::testing::Test {
  protected:
    PlanTest() {
        buffer_.open(QIODevice::WriteOnly);
        device_.setResolution(600);
    }

    std::vector<Page> plan(const Worksheet& worksheet) {
        const Remake remake = [](const Worksheet&) { return std::string("pelworth-sheet"); };
        return planPages(makeVersions(worksheet, remake), worksheet, remake, device_);
    }
    static Worksheet sheetOf(const std::string& levels, int count, std::uint64_t seed) {
        Worksheet worksheet;
        worksheet.levels = *LevelList::parse(levels);
        worksheet.count = count;
        worksheet.seed = seed;
        return worksheet;
    }

    QBuffer buffer_;
    QPdfWriter device_{&buffer_};
};

std::vector<const PageText*> textsOf(const Page& page) {
    std::vector<const PageText*> texts;
    for (const PageItem& item : page) {
        if (const auto* text = std::get_if<PageText>(&item)) texts.push_back(text);
    }
    return texts;
}

// Every character the sheet draws of its own is in the font it is drawn in, the marks that
// keep a title's direction to itself included: none is left to a fallback face, whichever
// faces a machine has. What the user typed is drawn as typed, and marked as such.
TEST_F(PlanTest, TheSheetsOwnTextIsAllInItsFonts) {
    for (const char* title : {"", "abc\u202edef", "\u0627\u0644\u0639\u0631\u0628\u064a\u0629 7"}) {
        Worksheet worksheet = sheetOf("1,15", 2, 4);
        worksheet.key = Key::steps;
        if (*title != '\0') worksheet.title = title;
        const std::vector<Page> pages = plan(worksheet);
        ASSERT_GE(pages.size(), 2U);
        EXPECT_EQ(missingGlyphs(pages).own, QString()) << title;
        for (const Page& page : pages) {
            for (const PageText* text : textsOf(page)) {
                if (text->typed) continue;
                for (const char32_t mark :
                     {U'\u2066', U'\u2067', U'\u2068', U'\u2069', U'\u202e'}) {
                    EXPECT_FALSE(text->text.toUcs4().contains(mark))
                        << title << ": " << text->text.toStdString();
                }
            }
        }
        // The title as typed, on every page.
        if (*title != '\0') {
            for (const Page& page : pages) {
                const std::vector<const PageText*> texts = textsOf(page);
                EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const PageText* text) {
                    return text->typed && text->text == QString::fromUtf8(title);
                })) << title;
            }
        }
    }
}

// Every page keeps to the paper's margins: each text, formula and rule between the left and
// right margins, below the top and above the bottom edge; every problem of a sheet in one
// size, between the least and the most of its print.
struct PlannedSheet {
    const char* name;
    std::string levels;
    int count;
    int columns;
    Key key = Key::none;
    PrintSize size = PrintSize::normal;
    Space space = Space::small;
};

TEST_F(PlanTest, EveryPageKeepsToTheMarginsAndEveryProblemToOneSize) {
    for (const PlannedSheet& c : {
             PlannedSheet{"RandomInFourColumns", "random", 30, 4, Key::answers},
             PlannedSheet{"FractionsInThree", "15-18", 4, 3, Key::steps},
             PlannedSheet{"EveryLevelInTwo", "1-18", 2, 2, Key::steps, PrintSize::large},
             PlannedSheet{"OneColumnNoRoom", "12-18", 3, 1, Key::answers, PrintSize::normal,
                          Space::none},
             PlannedSheet{"MixedBlocks", "1,9,13,15,17", 4, 3, Key::none, PrintSize::large,
                          Space::large},
         }) {
        Worksheet worksheet = sheetOf(c.levels, c.count, 3);
        worksheet.columns = c.columns;
        worksheet.key = c.key;
        worksheet.size = c.size;
        worksheet.space = c.space;
        const std::vector<Page> pages = plan(worksheet);
        const double dots = device_.logicalDpiY() / 25.4;
        const double left = kMargin * dots - 1;
        const double right = (kPageWidth - kMargin) * dots + 1;
        const double scale = c.size == PrintSize::large ? kLargePrint : 1;
        std::set<double> problemSizes;
        for (std::size_t number = 0; number < pages.size(); ++number) {
            const Page& page = pages[number];
            const auto inside = [&](double from, double to, double top, double bottom,
                                    const std::string& what) {
                EXPECT_GE(from, left) << c.name << " page " << number + 1 << ": " << what;
                EXPECT_LE(to, right) << c.name << " page " << number + 1 << ": " << what;
                EXPECT_GE(top, kTop * dots / 2) << c.name << " page " << number + 1 << ": " << what;
                EXPECT_LE(bottom, kPageHeight * dots - kMargin * dots / 2)
                    << c.name << " page " << number + 1 << ": " << what;
            };
            for (const PageItem& item : page) {
                if (const auto* text = std::get_if<PageText>(&item)) {
                    const QFontMetricsF metrics(text->font, &device_);
                    inside(text->at.x(), text->at.x() + metrics.horizontalAdvance(text->text),
                           text->at.y() - metrics.ascent(), text->at.y() + metrics.descent(),
                           text->text.toStdString());
                } else if (const auto* formula = std::get_if<PageFormula>(&item)) {
                    const TypesetEquation& equation = formula->equation;
                    inside(formula->origin.x(), formula->origin.x() + equation.width(),
                           formula->origin.y() - equation.ascent(),
                           formula->origin.y() + equation.descent(), "a formula");
                    if (number == 0) problemSizes.insert(equation.font().pointSizeF());
                } else {
                    const QLineF line = std::get<PageRule>(item).line;
                    inside(std::min(line.x1(), line.x2()), std::max(line.x1(), line.x2()),
                           std::min(line.y1(), line.y2()), std::max(line.y1(), line.y2()),
                           "a rule");
                }
            }
        }
        ASSERT_EQ(problemSizes.size(), 1U) << c.name;
        EXPECT_GE(*problemSizes.begin(), kSmallestMath * scale) << c.name;
        EXPECT_LE(*problemSizes.begin(), kMathPoints * scale) << c.name;
    }
}

// The check reads what the pages draw, whatever drew it: a character of the sheet's own
// text that its font lacks, and a typed one that no face has, each once.
TEST_F(PlanTest, TheGlyphCheckSeesEveryTextAndFormula) {
    Worksheet worksheet = sheetOf("1", 1, 1);
    std::vector<Page> pages = plan(worksheet);
    const QFont font = std::get<PageText>(pages.front().front()).font;
    pages.front().push_back(
        PageText{font, {}, QStringLiteral("\u2068a\u2069\u2068"), Qt::black, false, {}});
    pages.front().push_back(
        PageText{font, {}, QString::fromUcs4(U"\U0010fffd\u202e\U0010fffd"), Qt::black, true, {}});
    const MissingGlyphs missing = missingGlyphs(pages);
    EXPECT_EQ(missing.own, QStringLiteral("\u2068\u2069"));
    EXPECT_EQ(missing.typed, QString::fromUcs4(U"\U0010fffd"));
}

// The dark pixels of `one` with no ink of `other` within two pixels of them: what one shows
// and the other does not, however each smooths the edges of its glyphs.
int unmatchedInk(const QImage& one, const QImage& other) {
    const auto grey = [](const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height()
                   ? qGray(image.pixel(x, y))
                   : 255;
    };
    int unmatched = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (grey(one, x, y) >= 96) continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy) {
                for (int dx = -2; dx <= 2 && !near; ++dx) near = grey(other, x + dx, y + dy) < 224;
            }
            unmatched += near ? 0 : 1;
        }
    }
    return unmatched;
}

// Each block (a listed level's problems) takes the most columns, up to the sheet's, in which
// every one of its problems fits; a problem fits a column when it is at most that wide.
struct BlockCase {
    const char* name;
    std::vector<std::size_t> widest;  // of each problem: the most columns it fits
    std::size_t block;
    std::size_t most;
    std::vector<std::size_t> columns;
};

TEST(ProblemLayoutTest, EachBlockTakesTheMostColumnsAllItsProblemsFit) {
    for (const BlockCase& c : {
             BlockCase{"AllFit", {4, 4, 3, 4}, 2, 3, {3, 3, 3, 3}},
             BlockCase{"OneWideLevel", {3, 3, 2, 3, 3, 3}, 3, 3, {2, 2, 2, 3, 3, 3}},
             BlockCase{"NothingFits", {0, 0}, 1, 4, {1, 1}},
             BlockCase{"RandomIsOneBlock", {4, 1, 4, 4}, 4, 4, {1, 1, 1, 1}},
             BlockCase{"ShortLastBlock", {4, 4, 2}, 2, 4, {4, 4, 2}},
         }) {
        EXPECT_EQ(blockColumns(
                      c.widest.size(), c.block, c.most,
                      [&](std::size_t i, std::size_t columns) { return columns <= c.widest[i]; }),
                  c.columns)
            << c.name;
    }
}

// Rows fill to their columns; a problem of other columns begins a row; a row that does not fit
// below the others begins a page, never leaving a page empty.
TEST(ProblemLayoutTest, RowsFillToTheirColumnsAndBreakIntoPages) {
    const Room room = roomToWork(Space::small);
    std::vector<ProblemBox> boxes;
    for (const std::size_t columns : {3, 3, 3, 3, 2, 2, 2, 3, 3}) boxes.push_back({4, 1, columns});
    const auto pages = paginate(boxes, 1, room);
    ASSERT_EQ(pages.size(), 1U);
    std::vector<std::pair<std::size_t, std::size_t>> rows;
    for (const Row& row : pages.front()) {
        rows.emplace_back(row.first, row.end);
        EXPECT_EQ(row.height, room.row) << row.first;
        EXPECT_EQ(row.baseline, kRowBaseline) << row.first;
    }
    EXPECT_EQ(rows, (std::vector<std::pair<std::size_t, std::size_t>>{
                        {0, 3}, {3, 4}, {4, 6}, {6, 7}, {7, 9}}));

    // Tall rows: as many as the first page's area holds, then the later pages'.
    const double tall = problemAreaHeight(true) / 3;
    const std::vector<ProblemBox> tallBoxes(20, ProblemBox{tall - kAboveProblem, 0, 1});
    const auto broken = paginate(tallBoxes, 1, roomToWork(Space::none));
    std::size_t rowsSeen = 0;
    for (std::size_t page = 0; page < broken.size(); ++page) {
        double height = 0;
        for (const Row& row : broken[page]) height += row.height;
        EXPECT_LE(height, problemAreaHeight(page == 0) + 1e-9) << page;
        EXPECT_FALSE(broken[page].empty());
        rowsSeen += broken[page].size();
    }
    EXPECT_EQ(rowsSeen, 20U);
    EXPECT_GT(broken.size(), 5U);
}

// The key's bands: answers four to a row under each version's heading; answers with steps two
// side by side, one too wide for its column across the page in a band of its own.
TEST(KeyLayoutTest, AnswersInRowsAndWorkedAnswersInPairsUnderTheirHeading) {
    const std::vector<KeyBand> answers =
        keyBands({KeySheet{true, 9, {}}, KeySheet{true, 4, {}}}, false, 1);
    std::vector<std::vector<std::size_t>> shown;  // each band: heading rows, then first answers
    for (const KeyBand& band : answers) {
        ASSERT_EQ(band.columns.size(), 1U);
        shown.push_back({band.heading.size(), band.columns.front().front().first,
                         band.columns.front().front().end});
    }
    EXPECT_EQ(shown,
              (std::vector<std::vector<std::size_t>>{{1, 0, 4}, {0, 4, 8}, {0, 8, 9}, {1, 0, 4}}));

    const std::vector<KeyBand> worked = keyBands(
        {KeySheet{false, 5, {{3, false}, {4, false}, {2, true}, {3, false}, {5, false}}}}, true, 1);
    std::vector<std::size_t> columns;
    for (const KeyBand& band : worked) columns.push_back(band.columns.size());
    EXPECT_EQ(columns, (std::vector<std::size_t>{2, 1, 2}));
    EXPECT_TRUE(worked.front().heading.empty());
    // An answer's block: the answer, its steps, and a gap below the last.
    const KeyBlock& block = worked.front().columns[1];
    ASSERT_EQ(block.size(), 5U);
    EXPECT_EQ(block.front().kind, KeyRow::Kind::answer);
    EXPECT_EQ(block.back().kind, KeyRow::Kind::step);
    EXPECT_DOUBLE_EQ(height(block), kAnswerRowHeight + 4 * kStepRowHeight + kBlockGap);
}

// Bands fill a page, then begin the next; the blocks of a band stand side by side; a band
// taller than a page is broken between its rows.
TEST(KeyLayoutTest, BandsBreakIntoPagesAndStandSideBySide) {
    std::vector<WorkedSize> worked(12, WorkedSize{8, false});
    worked.push_back({60, false});  // taller than a page even alone
    worked.push_back({1, false});
    const std::vector<std::vector<PlacedRow>> pages =
        paginateKey(keyBands({KeySheet{false, worked.size(), worked}}, true, 1));
    ASSERT_GT(pages.size(), 3U);
    std::set<double> lefts;
    for (const std::vector<PlacedRow>& page : pages) {
        ASSERT_FALSE(page.empty());
        for (const PlacedRow& placed : page) {
            EXPECT_LE(placed.top + placed.row.height, keyAreaHeight() + 1e-9);
            lefts.insert(placed.left);
        }
    }
    EXPECT_EQ(lefts, (std::set<double>{kMargin, kMargin + kTextWidth / 2}));
    // Each block of a band begins at the band's top.
    EXPECT_EQ(pages.front()[0].top, 0);
    EXPECT_EQ(pages.front()[0].left, kMargin);
    EXPECT_EQ(pages.front()[9].row.kind, KeyRow::Kind::answer);
    EXPECT_EQ(pages.front()[9].top, 0);
    EXPECT_EQ(pages.front()[9].left, kMargin + kTextWidth / 2);
}

// A long list of levels shows its first entries and their number; a long text keeps 300
// characters of each end, never half a character.
TEST(PageLinesTest, LongListsAndTextsAreShortenedWhole) {
    EXPECT_EQ(shownLevels("1-3,15"), "1-3,15");
    std::string sixty = "1";
    for (int i = 1; i < 60; ++i) sixty += ",1";
    EXPECT_EQ(shownLevels(sixty), "1,1,1,1,1,1,1,1,1,1,…（60 個）");
    EXPECT_EQ(shownLevels(std::string(48, '1')), std::string(48, '1'));

    const QString short600(600, QChar('a'));
    EXPECT_EQ(shortened(short600), short600);
    QString pairs;
    for (int i = 0; i < 400; ++i) pairs += QString::fromUcs4(U"\U00020000");
    const QString cut = shortened(QStringLiteral("a") + pairs);
    EXPECT_TRUE(cut.contains(QChar(0x2026)));
    EXPECT_LE(cut.size(), 601);
    EXPECT_FALSE(cut.toUcs4().contains(QChar::ReplacementCharacter));
    for (const char32_t code : cut.toUcs4()) {
        EXPECT_TRUE(code == U'a' || code == U'\u2026' || code == U'\U00020000');
    }
}

class PageLinesOnAPdfTest : public PlanTest {
  protected:
    QFont titleFont() const {
        QFont font = printFont();
        font.setPointSizeF(15);
        font.setBold(true);
        return font;
    }
    double pxPerMm() { return device_.logicalDpiY() / 25.4; }
};

// A title line fits the text width: a short one at its full size, a long one smaller down to
// 9 points, an endless one at 9 points without its middle.
TEST_F(PageLinesOnAPdfTest, TheTitleLineFitsTheWidth) {
    const double width = kTextWidth * pxPerMm();
    const QString levels = QStringLiteral("（レベル 1）");
    const auto lineWidth = [&](const FittedTitle& fitted) {
        const QFontMetricsF metrics(fitted.font, &device_);
        return metrics.horizontalAdvance(fitted.title) + metrics.horizontalAdvance(levels);
    };
    const FittedTitle plain =
        fitTitle(titleFont(), width, {}, QStringLiteral("小テスト"), levels, device_);
    EXPECT_EQ(plain.font.pointSizeF(), 15);
    EXPECT_EQ(plain.title, QStringLiteral("小テスト"));

    const QString longTitle = QStringLiteral(
        "Practice for the whole of the second term of the year, with every kind of linear "
        "equation that we met");
    const FittedTitle smaller = fitTitle(titleFont(), width, {}, longTitle, levels, device_);
    EXPECT_LT(smaller.font.pointSizeF(), 15);
    EXPECT_GE(smaller.font.pointSizeF(), kSmallestTitle);
    EXPECT_EQ(smaller.title, longTitle);
    EXPECT_LE(lineWidth(smaller), width);

    const FittedTitle endless =
        fitTitle(titleFont(), width, {}, QString(400, QChar('W')), levels, device_);
    EXPECT_EQ(endless.font.pointSizeF(), kSmallestTitle);
    EXPECT_TRUE(endless.title.startsWith(QStringLiteral("WWW")));
    EXPECT_TRUE(endless.title.endsWith(QStringLiteral("WWW")));
    EXPECT_TRUE(endless.title.contains(QChar(0x2026)));
    EXPECT_LE(lineWidth(endless), width);
}

// The footer's command breaks before an option, each line but the last continued with " \",
// within its room; one longer than the footer's lines is one line, cut short.
TEST_F(PageLinesOnAPdfTest, TheFooterBreaksTheCommandBeforeAnOption) {
    QFont font = cellFont();
    font.setPointSizeF(7.5);
    const QFontMetricsF metrics(font, &device_);
    const double room = (kTextWidth - kFooterGap) * pxPerMm() - metrics.horizontalAdvance("1 / 1");
    std::string command = "pelworth-sheet --level 1-18 --count 3 --seed 12";
    for (int i = 0; i < 3; ++i) command += " --title 'a title long enough to need a line'";
    const std::vector<QString> lines = footerLines({"seed 12", command}, room, metrics);
    ASSERT_GT(lines.size(), 1U);
    ASSERT_LE(lines.size(), kFooterLines);
    QString joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(lines[i]), room) << lines[i].toStdString();
        const bool last = i + 1 == lines.size();
        EXPECT_EQ(lines[i].endsWith(QStringLiteral(" \\")), !last) << lines[i].toStdString();
        if (i > 0) {
            EXPECT_TRUE(lines[i].startsWith(QStringLiteral("   --")));
        }
        joined += last ? lines[i] : lines[i].chopped(2);
    }
    EXPECT_EQ(joined.simplified(), QString::fromStdString("seed 12 " + command).simplified());

    const std::vector<QString> cut =
        footerLines({"seed 12", command + command + command}, room, metrics);
    ASSERT_EQ(cut.size(), 1U);
    EXPECT_TRUE(cut.front().endsWith(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(cut.front()), room);
}

// A print preview records what is painted and plays it back onto the screen: the pages it
// shows are the pages as painted, a title that turns its own text around included.
TEST(PagePaintingTest, APreviewsRecordingShowsThePagesAsPainted) {
    QImage screen(794, 1123, QImage::Format_RGB32);  // A4 at the screen's 96 dots an inch
    Worksheet worksheet;
    worksheet.levels = *LevelList::parse("1,15");
    worksheet.count = 2;
    worksheet.seed = 4;
    worksheet.title = "abc\u202edef \u05e9\u05dc\u05d5\u05dd 12";
    const Remake remake = [](const Worksheet&) { return std::string("pelworth-sheet"); };
    const std::vector<Page> pages =
        planPages(makeVersions(worksheet, remake), worksheet, remake, screen);

    screen.fill(Qt::white);
    QImage played = screen;
    {
        QPainter painter(&screen);
        paintPage(pages.front(), painter);
    }
    QPicture recording;
    {
        QPainter painter(&recording);
        paintPage(pages.front(), painter);
    }
    {
        QPainter painter(&played);
        recording.play(&painter);
    }
    EXPECT_EQ(unmatchedInk(screen, played), 0);
    EXPECT_EQ(unmatchedInk(played, screen), 0);
}

}  // namespace
}  // namespace pelworth::worksheet

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
