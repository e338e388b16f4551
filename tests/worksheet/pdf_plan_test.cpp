// The printed sheet's plan, read as data: what each page draws, where, and in which font.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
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
    pages.front().push_back(PageText{font, {}, QStringLiteral("\u2068a\u2069\u2068"), Qt::black});
    pages.front().push_back(
        PageText{font, {}, QString::fromUcs4(U"\U0010fffd\u202e\U0010fffd"), Qt::black, true});
    const MissingGlyphs missing = missingGlyphs(pages);
    EXPECT_EQ(missing.own, QStringLiteral("\u2068\u2069"));
    EXPECT_EQ(missing.typed, QString::fromUcs4(U"\U0010fffd"));
}

}  // namespace
}  // namespace pelworth::worksheet

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
