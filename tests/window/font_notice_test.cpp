// The window's notice of a cell font that lacks the characters the window draws, under a font
// set without any Japanese font, as on a machine without fonts-ipafont-gothic.

#include "font_notice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "cell_font.h"
#include "fonts.h"

namespace {

bool gLatinFontsOnly = false;

TEST(FontNotice, SaysSoOnceOnStandardErrorAndInABoxThatLeavesTheWindowOpen) {
    if (!gLatinFontsOnly) GTEST_SKIP() << "needs DejaVu Sans (fonts-dejavu-core)";
    QWidget window;
    window.show();
    ::testing::internal::CaptureStderr();
    // Returns at once: the box does not block the window behind it.
    EXPECT_TRUE(pelworth::noticeMissingCharacters(window, pelworth::cellFont()));
    const std::string err = ::testing::internal::GetCapturedStderr();

    // One line of its own; the offscreen platform adds notes of its own about the box.
    EXPECT_TRUE(err.starts_with("pelworth: ")) << err;
    std::size_t lines = 0;
    for (auto at = err.find("pelworth: "); at != std::string::npos;
         at = err.find("pelworth: ", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1U) << err;
    EXPECT_NE(err.find("＋"), std::string::npos) << err;
    EXPECT_NE(err.find("install the package fonts-ipafont-gothic"), std::string::npos) << err;
    const auto boxes = window.findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->isVisible());
    EXPECT_TRUE(boxes[0]->text().contains(QStringLiteral("fonts-ipafont-gothic")));
    EXPECT_TRUE(window.isVisible());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const auto folder = pelworth::testing::scratchFolder("font-notice");
    const auto config = pelworth::testing::latinFontsOnly(folder);
    gLatinFontsOnly = !config.empty();
    if (gLatinFontsOnly) qputenv("FONTCONFIG_FILE", config.string().c_str());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const int status = RUN_ALL_TESTS();
    std::filesystem::remove_all(folder);
    return status;
}
