// The command a sheet records under its title: run again, it makes the same sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "process.h"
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

// A PDF's footer records its file as the command line named it: that line, run as written by
// bash in another folder, makes the same file there. Without --output a PDF is refused.
TEST_F(SheetCliTest, APdfsFooterNamesItsFileAndMakesItAgain) {
    const auto first = scratch_ / "first";
    const auto again = scratch_ / "again";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(again);
    const RunResult made =
        run("cd " + first.string() + " && " + kSheet +
                " --level 2,15 --count 2 --seed 9 --steps --title \"Ann's sheet\" "
                "--format pdf --output 'sheet 1.pdf'",
            scratch_);
    ASSERT_EQ(made.status, 0) << made.err;
    const auto text = [this](const std::filesystem::path& pdf) {
        return run("pdftotext '" + pdf.string() + "' -", scratch_).out;
    };
    const std::string firstText = text(first / "sheet 1.pdf");
    const auto start = firstText.find("pelworth-sheet ");
    ASSERT_NE(start, std::string::npos) << firstText;
    const std::string command = firstText.substr(start, firstText.find('\n', start) - start);
    EXPECT_TRUE(command.ends_with(" --output 'sheet 1.pdf'")) << command;

    writeFile(scratch_ / "again.sh",
              "cd " + again.string() + " && PATH=" + sheetFolder() + ":$PATH " + command + "\n");
    const RunResult remade = run("bash " + (scratch_ / "again.sh").string(), scratch_);
    EXPECT_EQ(remade.status, 0) << remade.err;
    EXPECT_EQ(text(again / "sheet 1.pdf"), firstText);
}

}  // namespace
}  // namespace pelworth::testing
