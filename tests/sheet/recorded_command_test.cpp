// The command a sheet records under its title: run again, it makes the same sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "pdf_text.h"
#include "process.h"
#include "row_name.h"
#include "sheet_cli.h"

namespace pelworth::testing {
namespace {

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

// A title with quotes, blanks, a line break, a tab, a backslash and a direction override:
// the title and the recorded command each stay on one line, and bash, given that line, makes the
// same sheet again.
TEST_F(SheetCliTest, TheRecordedCommandKeepsAnOddTitleToOneLineAndRegeneratesTheSheet) {
    writeFile(
        scratch_ / "first.sh",
        kSheet + " --count 3 --seed 8 --title $'It\\'s \"our\"  test\\n\\tpart\\\\two \\u202e'\n");
    const RunResult first = run("bash " + (scratch_ / "first.sh").string(), scratch_);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(
        first.out.starts_with("\u2068It's \"our\"  test  part\\two \u202e\u2069（レベル 1）\n"))
        << first.out;
    const std::string command = recordedCommand(first.out);
    EXPECT_EQ(command.find("\u202e"), std::string::npos) << command;
    writeFile(scratch_ / "again.sh", "PATH=" + sheetFolder() + ":$PATH " + command + "\n");
    const RunResult again = run("bash " + (scratch_ / "again.sh").string(), scratch_);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
}

// A PDF's footer records its file as the command line named it: that command, copied from the
// PDF's text (over several lines when it is long) and run as written by bash in another
// folder, makes the same file there. Without --output a PDF is refused.
struct PdfCommand {
    const char* name;
    const char* args;
};
std::ostream& operator<<(std::ostream& out, const PdfCommand& c) { return out << c.name; }
class SheetPdfCommandTest : public SheetCliTest,
                            public ::testing::WithParamInterface<PdfCommand> {};

TEST_P(SheetPdfCommandTest, NamesItsFileAndMakesItAgain) {
    const auto first = scratch_ / "first";
    const auto again = scratch_ / "again";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(again);
    const RunResult made = run("cd " + first.string() + " && " + kSheet + " " + GetParam().args +
                                   " --format pdf --output 'sheet 1.pdf'",
                               scratch_);
    ASSERT_EQ(made.status, 0) << made.err;
    const auto text = [this](const std::filesystem::path& pdf) { return pdfText(pdf, scratch_); };
    const std::string firstText = text(first / "sheet 1.pdf");
    const std::string command = footerCommand(firstText);
    EXPECT_TRUE(command.ends_with("--output 'sheet 1.pdf'")) << firstText;

    writeFile(scratch_ / "again.sh",
              "cd " + again.string() + " && PATH=" + sheetFolder() + ":$PATH " + command + "\n");
    const RunResult remade = run("bash " + (scratch_ / "again.sh").string(), scratch_);
    EXPECT_EQ(remade.status, 0) << remade.err;
    EXPECT_EQ(text(again / "sheet 1.pdf"), firstText);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SheetPdfCommandTest,
    ::testing::Values(
        PdfCommand{"OneLine", "--level 2,15 --count 2 --seed 9 --steps --title \"Ann's sheet\""},
        // Longer than a line of the footer: it goes on over three, never breaking the title.
        PdfCommand{"ThreeLines",
                   "--level 1-3,7,15-18 --count 2 --seed 18446744073709551615 --answers "
                   "--columns 3 --space large --size large --title \"Ann's sheet for the second "
                   "term -- every level of it\""}),
    rowName);

}  // namespace
}  // namespace pelworth::testing
