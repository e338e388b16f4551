// The Moodle files of one small sheet, byte for byte, so that any change to what a teacher
// imports shows in the diff of a golden file. Their consumers, gift-pegjs and xmllint, read
// whole sheets in tests/browser/moodle.test.mjs.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "process.h"
#include "row_name.h"
#include "sheet_cli.h"

namespace pelworth::testing {
namespace {

struct Golden {
    const char* name;
    std::string args;
    std::string file;  // in tests/golden
};

std::ostream& operator<<(std::ostream& out, const Golden& c) { return out << c.name; }

class SheetGoldenTest : public SheetCliTest, public ::testing::WithParamInterface<Golden> {};

TEST_P(SheetGoldenTest, IsTheRecordedFileByteForByte) {
    const Golden& c = GetParam();
    const RunResult result = sheet(c.args);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, readFile(std::filesystem::path(PELWORTH_GOLDEN_FOLDER) / c.file));
}

// Levels 1, 15 and 17: one line, fractions of x, and fractions of whole expressions.
INSTANTIATE_TEST_SUITE_P(
    Moodle, SheetGoldenTest,
    ::testing::Values(
        Golden{"GiftNumerical", "--level 1,15,17 --count 1 --seed 3 --steps --format gift",
               "sheet.gift"},
        Golden{"MoodleXmlShortAnswer",
               "--level 1,15,17 --count 1 --seed 3 --steps --format moodle --question-type "
               "shortanswer",
               "sheet.moodle.xml"}),
    rowName);

// Each file records the command that makes it again, with the seed drawn from the clock, as
// every sheet does: GIFT in a comment on its first line, XML as its category's description.
// Run again, that command makes the same file.
struct Recorded {
    const char* name;
    std::string format;
    std::string before;  // what stands before the command
    std::string after;   // and after it
};

std::ostream& operator<<(std::ostream& out, const Recorded& c) { return out << c.name; }

class SheetRecordedCommandTest : public SheetCliTest,
                                 public ::testing::WithParamInterface<Recorded> {};

TEST_P(SheetRecordedCommandTest, MakesTheSameFileAgain) {
    const Recorded& c = GetParam();
    const RunResult first = sheet(
        "--level 2,16 --count 2 --question-type shortanswer --title "
        "\"Test's\" --format " +
        c.format);
    ASSERT_EQ(first.status, 0) << first.err;
    const auto start = first.out.find(c.before);
    ASSERT_NE(start, std::string::npos) << first.out;
    const auto from = start + c.before.size();
    const std::string command = first.out.substr(from, first.out.find(c.after, from) - from);
    EXPECT_TRUE(command.starts_with("pelworth-sheet --level 2,16 --count 2 --seed ")) << command;
    EXPECT_NE(command.find(" --format " + c.format + " --question-type shortanswer "),
              std::string::npos)
        << command;
    writeFile(scratch_ / "again.sh", "PATH=" + sheetFolder() + ":$PATH " + command + "\n");
    const RunResult again = run("bash " + (scratch_ / "again.sh").string(), scratch_);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
}

INSTANTIATE_TEST_SUITE_P(Moodle, SheetRecordedCommandTest,
                         ::testing::Values(Recorded{"Gift", "gift", "// ", "\n"},
                                           Recorded{"MoodleXml", "moodle",
                                                    "<info format=\"plain_text\"><text><![CDATA[",
                                                    "]]></text>"}),
                         rowName);

}  // namespace
}  // namespace pelworth::testing
