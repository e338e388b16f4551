// The printed sheet's plan, read as data: what each page draws, where, and in which font.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <string>
#include <variant>
#include <vector>

#include "glyph_check.h"
#include "pdf_writer.h"
#include "sheet.h"

namespace pelworth::worksheet {
namespace {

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
