// The worksheet's description, the command line's options, the plain-text layout, and how
// the program reads values and shows input.

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "command.h"
#include "equation_text.h"
#include "levels.h"
#include "options.h"
#include "process.h"
#include "quoting.h"
#include "row_name.h"
#include "sheet.h"
#include "text_writer.h"
#include "uniforms_file.h"
#include "worksheet.h"
#include "writers.h"

namespace pelworth::sheet {
namespace {

using namespace worksheet;

// One row of the level-list table: the text given to --level, the levels it must parse to in
// order, and whether it is accepted at all.
struct ListCase {
    const char* name;
    std::string list;
    std::vector<int> levels;
    bool valid = true;
};

// Prints only the row's name, so a failing row is reported by name rather than by its fields.
std::ostream& operator<<(std::ostream& out, const ListCase& c) { return out << c.name; }

class LevelListTest : public ::testing::TestWithParam<ListCase> {};

// An accepted list must give the same levels both through LevelList::parse and through --level. A
// refused one must make parse give no value and make parseOptions throw UsageError.
TEST_P(LevelListTest, ParsesValidListsAndRefusesTheRest) {
    const ListCase& c = GetParam();
    const std::optional<LevelList> parsed = LevelList::parse(c.list);
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (!c.valid) {
        // A list that parse refuses must also stop the command line, not fall back to a default
        // level.
        EXPECT_THROW(parseOptions({"--level", c.list}), UsageError);
        return;
    }
    // Levels keep the order and repeats they were written with, so "9,4,9" stays three entries
    // rather than a sorted set.
    EXPECT_EQ(parsed->levels(), c.levels);
    // An empty level vector is what marks the random list; every accepted list naming a level has
    // at least one.
    EXPECT_EQ(parsed->isRandom(), c.levels.empty());
    // Written one way for the same levels, for the title, the recorded command and the GUIDs.
    EXPECT_EQ(parsed->text(), c.levels.empty() ? "random" : LevelList::of(c.levels).text());
    EXPECT_EQ(parseOptions({"--level", c.list}).worksheet.levels.levels(), c.levels);
}

// Rows past the first six are refused: zero, numbers past kLevelCount, backward or open ranges,
// empty items, spaces, decimals, and "random" mixed with numbers.
INSTANTIATE_TEST_SUITE_P(
    Lists, LevelListTest,
    ::testing::Values(
        ListCase{"One", "3", {3}}, ListCase{"Last", std::to_string(kLevelCount), {kLevelCount}},
        ListCase{"RangesAndSingles", "1-3,7,15", {1, 2, 3, 7, 15}},
        ListCase{"RangeOfOne", "2-2", {2}}, ListCase{"RepeatKeepsOrder", "9,4,9", {9, 4, 9}},
        ListCase{"LeadingZeros", "01-03,007", {1, 2, 3, 7}}, ListCase{"Random", "random", {}},
        ListCase{"Zero", "0", {}, false},
        ListCase{"PastTheLast", std::to_string(kLevelCount + 1), {}, false},
        ListCase{"RangePastTheLast", "1-" + std::to_string(kLevelCount + 1), {}, false},
        ListCase{"BackwardRange", "3-1", {}, false}, ListCase{"EmptyItem", "1,,2", {}, false},
        ListCase{"TrailingComma", "1,", {}, false}, ListCase{"LeadingDash", "-3", {}, false},
        ListCase{"OpenRange", "1-", {}, false}, ListCase{"Word", "a", {}, false},
        ListCase{"Empty", "", {}, false}, ListCase{"Space", " 1", {}, false},
        ListCase{"Decimal", "1.5", {}, false}, ListCase{"RandomInAList", "random,1", {}, false}),
    testing::rowName);

// Builds 1, 2, …, kLevelCount, the list that must be written as one range covering every level.
std::vector<int> everyLevel() {
    std::vector<int> levels(kLevelCount);
    std::iota(levels.begin(), levels.end(), 1);
    return levels;
}

// Chosen levels are written as the shortest list, which reads back as the same levels.
TEST(LevelList, ChosenLevelsAreWrittenAsRangesAndSingles) {
    // Each pair is a level vector and the text it must produce. Runs of consecutive levels become
    // "a-b" and lone levels stay single, so {1,2,3,7,15,16} gives "1-3,7,15-16", while {2,4,6} has
    // no run and stays "2,4,6".
    const std::vector<std::pair<std::vector<int>, std::string>> cases{
        {{3}, "3"},
        {{1, 2, 3, 7, 15, 16}, "1-3,7,15-16"},
        {everyLevel(), "1-" + std::to_string(kLevelCount)},
        {{2, 4, 6}, "2,4,6"}};
    for (const auto& [levels, text] : cases) {
        const LevelList list = LevelList::of(levels);
        EXPECT_EQ(list.text(), text);
        // For chosen levels the shown form equals the text; only the random list shows something
        // else.
        EXPECT_EQ(list.shown(), text);
        // Round trip: the written text read back by parse gives the same vector.
        EXPECT_EQ(LevelList::parse(text)->levels(), levels);
    }
    // The random list's shown form is a display word of its own, while its text stays "random" as
    // the parameterized test checks.
    EXPECT_EQ(LevelList::random().shown(), "ランダム");
    // A default-constructed list holds level 1 alone, which is why the recorded command below
    // starts with "--level 1".
    EXPECT_EQ(LevelList().levels(), std::vector<int>{1});
}

// Assembles a Problem from its level, its equation, the equation's text lines, the answer line for
// x and x itself. This lets the layout tests use fixed problems instead of generated ones.
Problem problemOf(int level, const Equation& equation, int x) {
    return {level, equation, textLines(equation), std::string(answerLine(x)), x};
}

// 4x = −12 with x = −3: a problem that takes a single text line.
Problem oneLine() { return problemOf(1, {{timesX(4)}, {-12}}, -3); }

// −(5/9)x − 13/9 = 29/3
Problem stacked() {
    // Checks the answer: −(5/9)(−20) = 100/9, and 100/9 − 13/9 = 87/9 = 29/3, so x = −20 solves
    // it. Its fractions need three text lines.
    return problemOf(15,
                     {{Fraction{.negative = true, .numerator = {5}, .denominator = 9, .x = true},
                       Fraction{.negative = true, .numerator = {13}, .denominator = 9}},
                      {Fraction{.numerator = {29}, .denominator = 3}}},
                     -20);
}

// A sheet of three problems whose middle one is stacked, so both the one-line and the three-line
// layout appear between two equal neighbours.
Sheet fixture() {
    Sheet sheet;
    sheet.title = "Title";
    sheet.levels = "1,15";
    sheet.command = "pelworth-sheet --level 1,15";
    // The first and last problems are the same, so any difference between their output comes from
    // position alone.
    sheet.problems = {oneLine(), stacked(), oneLine()};
    return sheet;
}

// With one column, the title line wraps the title in Unicode isolate marks and the recorded
// command follows it after "#". The stacked problem's label sits on its fraction-bar line, with
// the numerators above and the denominators below.
TEST(TextSheet, NumbersProblemsAndKeepsAStackedFractionUnderOneNumber) {
    EXPECT_EQ(renderText({fixture()}, 1, Key::none),
              "\u2068Title\u2069（レベル 1,15）\n"
              "# pelworth-sheet --level 1,15\n"
              "\n"
              "(1) 4x＝－12\n"
              "\n"
              "       5    13    29\n"
              "(2) －－x －－ ＝ －\n"
              "       9     9     3\n"
              "\n"
              "(3) 4x＝－12\n");
}

// With two columns, problem (1) is padded to the width of its column in display columns, where
// each full-width character counts two. It is printed on the same line as the bar of the stacked
// problem beside it.
TEST(TextSheet, ColumnsAlignByDisplayColumnsAndOneLinersSitOnTheBarLine) {
    EXPECT_EQ(renderText({fixture()}, 2, Key::none),
              "\u2068Title\u2069（レベル 1,15）\n"
              "# pelworth-sheet --level 1,15\n"
              "\n"
              "                               5    13    29\n"
              "(1) 4x＝－12            (2) －－x －－ ＝ －\n"
              "                               9     9     3\n"
              "\n"
              "(3) 4x＝－12\n");
}

// The answer key comes after the problems under its heading, with the answers laid out in one row
// and padded to a common width.
TEST(TextSheet, AnswerKeyFollowsTheProblems) {
    const std::string text = renderText({fixture()}, 1, Key::answers);
    EXPECT_TRUE(text.ends_with("\n解答\n(1) x＝－3     (2) x＝－20    (3) x＝－3\n")) << text;
}

// Each answer opens a block of its own: first the answer line, then one indented line per step.
// The step notes are padded so they start in one column within the block.
TEST(TextSheet, StepsGiveEachAnswerABlockWithItsStepsAndNotesAligned) {
    const std::string text = renderText({fixture()}, 1, Key::steps);
    EXPECT_TRUE(
        text.ends_with("\n(3) 4x＝－12\n\n解答\n"
                       "(1) x＝－3\n"
                       "      x＝－3  両辺を 4 でわる\n"
                       "\n"
                       "(2) x＝－20\n"
                       "      －5x－13＝87  両辺に 9 をかける\n"
                       "      －5x＝87＋13  移項する\n"
                       "      －5x＝100     まとめる\n"
                       "      x＝－20       両辺を －5 でわる\n"
                       "\n"
                       "(3) x＝－3\n"
                       "      x＝－3  両辺を 4 でわる\n"))
        << text;
}

// Ten problems give the label "(10)", and every one-digit label then gets an extra space so all
// equations start in the same column.
TEST(TextSheet, LabelsOfTwoDigitsWidenEveryLabel) {
    Sheet sheet = fixture();
    // Pads the three fixture problems to ten with copies of the one-line problem.
    sheet.problems.resize(10, oneLine());
    const std::string text = renderText({sheet}, 1, Key::none);
    EXPECT_NE(text.find("\n(1)  4x＝－12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n(10) 4x＝－12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n(2)  －－x －－ ＝ －\n"), std::string::npos) << text;
}

// With numbered levels, a count that would exceed the limit is lowered to kMaxProblems. The random
// list is not lowered.
TEST(SheetOptions, HoldAtMostTheLimitOfProblems) {
    EXPECT_EQ(parseOptions({"--level", "1-10", "--count", "10000"}).worksheet.problemCount(),
              kMaxProblems);
    // With "random" the count of 10000 stays as given.
    EXPECT_EQ(parseOptions({"--level", "random", "--count", "10000"}).worksheet.problemCount(),
              10000U);
    // These lists, one of eleven entries and one of six repeated full ranges, are refused as a
    // usage error rather than lowered.
    EXPECT_THROW(parseOptions({"--level", "1-10,3", "--count", "10000"}), UsageError);
    EXPECT_THROW(parseOptions({"--count", "10000", "--level=1-18,1-18,1-18,1-18,1-18,1-18"}),
                 UsageError);
}

// --versions above the limit is lowered to kMaxVersions, but 41 and 0 given together with other
// checks are refused. The total is levels × count × versions, so 5 × 20 × 40 = 4000.
TEST(SheetOptions, VersionsMultiplyTheProblemsAndNeedASeed) {
    EXPECT_EQ(parseOptions({"--versions", "40"}).worksheet.versions, kMaxVersions);
    EXPECT_EQ(parseOptions({"--level", "1-5", "--count", "20", "--versions", "40"})
                  .worksheet.problemCount(),
              4000U);
    // Two levels of 10000 problems in six versions is refused, not lowered.
    EXPECT_THROW(parseOptions({"--level", "1-2", "--count", "10000", "--versions", "6"}),
                 UsageError);
    // --uniforms together with --versions is refused even when only one version is asked for.
    EXPECT_THROW(parseOptions({"--versions", "1", "--uniforms", "u.txt"}), UsageError);
    // The refusal of 41 shows that 40 is the largest value accepted, which matches versionLetter
    // reaching "AN" below.
    EXPECT_THROW(parseOptions({"--versions", "41"}), UsageError);
    EXPECT_THROW(parseOptions({"--versions", "0"}), UsageError);
}

// --help as a terminal shows it: the lines of `option`'s entry, from its own line to the next
// option's, with their runs of blanks made single spaces.
std::string helpEntryOf(const std::string& option) {
    // Works on the plain usage text, so the entry found is the one --help prints.
    const std::string help = usageText();
    // An entry starts on a line indented two spaces with the option followed by a space. An option
    // that appears only inside another entry's prose is therefore not found.
    const std::size_t start = help.find("\n  " + option + " ");
    if (start == std::string::npos) return {};
    // The entry ends where the next option's line starts, or, for the last option of a section, at
    // the first blank line.
    std::size_t end = help.find("\n  --", start + 1);
    if (end == std::string::npos) end = help.find("\n\n", start + 1);
    std::string entry;
    // If neither end is found, end stays npos and substr takes the rest of the text.
    for (const char ch : help.substr(start, end - start)) {
        const bool blank = ch == ' ' || ch == '\n';
        // Skips leading blanks and any blank after a blank. The newline at start is dropped, and
        // "small  about" joined across a wrapped line becomes "small about".
        if (blank && (entry.empty() || entry.back() == ' ')) continue;
        entry += blank ? ' ' : ch;
    }
    return entry;
}

// The words of a recorded command, without the program's name, as the shell gives them back
// for the plain words the tests use.
std::vector<std::string> wordsOf(const std::string& command) {
    std::vector<std::string> words;
    // Drops the program's name and splits on whitespace. Quoted words would come apart, so this
    // works only for commands whose words need no quoting.
    std::istringstream in(command.substr(std::string("pelworth-sheet ").size()));
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// One table of each choice: every name is taken by the parser, repeated by the recorded
// command (read back to the same value) and listed with its help line under its own option in
// --help; any other word is refused with every name.
template <typename Value>
void expectOneTable(const std::string& option, std::span<const Choice<Value>> choices,
                    Value (*chosen)(const Options&), const std::vector<std::string>& context) {
    // Each failure names the option and, inside the loop, the choice, so one call covers a whole
    // table.
    SCOPED_TRACE(option);
    // An empty table would pass every check in the loop, so it is refused first.
    ASSERT_FALSE(choices.empty());
    const std::string entry = helpEntryOf(option);
    ASSERT_FALSE(entry.empty()) << usageText();
    std::set<std::string_view> names;
    for (const Choice<Value>& choice : choices) {
        SCOPED_TRACE(choice.name);
        // Two rows with one name would make the parser's pick ambiguous.
        EXPECT_TRUE(names.insert(choice.name).second) << "named twice";
        EXPECT_FALSE(choice.help.empty());
        // The context adds options the choice needs in order to be accepted, such as an output
        // file for a printed format.
        std::vector<std::string> args = context;
        args.insert(args.end(), {option, std::string(choice.name)});
        const Options options = parseOptions(args);
        EXPECT_EQ(chosen(options), choice.value);
        // The command recorded for those options, read back, must give the same value. This is how
        // a sheet can be remade from its own header.
        EXPECT_EQ(chosen(parseOptions(wordsOf(commandLine(options, options.worksheet)))),
                  choice.value);
        // The help entry must hold the name followed by its help text after one space, in the
        // collapsed form helpEntryOf makes.
        EXPECT_NE(entry.find(" " + std::string(choice.name) + " " + std::string(choice.help)),
                  std::string::npos)
            << entry;
    }
    // An unknown word must throw UsageError whose message quotes every name of the table. Any
    // other exception escapes and fails the test.
    try {
        parseOptions({option, "nothing-of-the-kind"});
        ADD_FAILURE() << "an unknown word is taken";
    } catch (const UsageError& error) {
        for (const Choice<Value>& choice : choices) {
            EXPECT_NE(std::string(error.what()).find("'" + std::string(choice.name) + "'"),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(Choices, EachIsOneTableThatTheParserTheCommandAndTheHelpRead) {
    // Each table is passed with a function picking its value out of Options, because formats live
    // in Options while the other choices live in the worksheet.
    expectOneTable<Format>("--format", formatChoices(), [](const Options& o) { return o.format; },
                           {"--output", "s.pdf"});
    expectOneTable<QuestionType>("--question-type", questionTypeChoices(),
                                 [](const Options& o) { return o.worksheet.questionType; }, {});
    // Only a printed sheet records its room to work and its size.
    expectOneTable<Space>("--space", spaceChoices(),
                          [](const Options& o) { return o.worksheet.space; },
                          {"--format", "pdf", "--output", "s.pdf"});
    expectOneTable<PrintSize>("--size", sizeChoices(),
                              [](const Options& o) { return o.worksheet.size; },
                              {"--format", "pdf", "--output", "s.pdf"});
}

// The key is chosen by a flag of each row's name; --steps brings its answers with it.
TEST(Choices, EachKeyIsAFlagOfItsOwn) {
    // Each key is chosen by the flag "--" plus its name, with no value after it.
    for (const Choice<Key>& key : keyChoices()) {
        const std::string flag = "--" + std::string(key.name);
        const Options options = parseOptions({flag});
        EXPECT_EQ(options.worksheet.key, key.value);
        EXPECT_EQ(parseOptions(wordsOf(commandLine(options, options.worksheet))).worksheet.key,
                  key.value);
        // Only the first 20 bytes of the key's help are looked for in the flag's entry.
        EXPECT_NE(helpEntryOf(flag).find(std::string(key.help.substr(0, 20))), std::string::npos)
            << flag;
        // A key flag takes no value, so "=yes" is refused.
        EXPECT_THROW(parseOptions({flag + "=yes"}), UsageError);
    }
    // --steps wins over --answers whichever comes first. With neither flag the key is none.
    EXPECT_EQ(parseOptions({"--steps", "--answers"}).worksheet.key, Key::steps);
    EXPECT_EQ(parseOptions({"--answers", "--steps"}).worksheet.key, Key::steps);
    EXPECT_EQ(parseOptions({}).worksheet.key, Key::none);
}

// The writer factory keys on the same table: every format has its writer.
TEST(Choices, EveryFormatHasAWriter) {
    StringSink sink;
    const Worksheet worksheet;
    // The remake function returns a fixed command, so every writer is built with the same inputs
    // and only the format differs.
    const Remake remake = [](const Worksheet&) { return std::string("pelworth-sheet"); };
    for (const Choice<Format>& format : formatChoices()) {
        EXPECT_NE(makeWriter(format.value, worksheet, remake, sink), nullptr) << format.name;
    }
}

// The manual page, the reference, describes every value of every choice, each set in bold.
TEST(Choices, TheManualPageDescribesEveryValue) {
    // Reads the manual page from the path the build provides; an empty read stops the test before
    // any word is looked for.
    const std::string page = testing::readFile(PELWORTH_SHEET_MAN_PAGE);
    ASSERT_FALSE(page.empty());
    const auto expectDescribed = [&](const std::string& word) {
        bool found = false;
        // A value counts as described when it follows a bold roff macro and ends at a space, a
        // comma or the end of the line. This stops "small" from matching inside a longer word.
        for (const std::string macro : {"\n.B ", "\n.BR "}) {
            for (const char after : {' ', ',', '\n'}) {
                found = found || page.find(macro + word + after) != std::string::npos;
            }
        }
        EXPECT_TRUE(found) << word;
    };
    for (const auto& choice : formatChoices()) expectDescribed(std::string(choice.name));
    for (const auto& choice : questionTypeChoices()) expectDescribed(std::string(choice.name));
    for (const auto& choice : spaceChoices()) expectDescribed(std::string(choice.name));
    for (const auto& choice : sizeChoices()) expectDescribed(std::string(choice.name));
    // Key flags are looked for with their dashes escaped as roff writes them, since they appear on
    // the page as options.
    for (const auto& choice : keyChoices()) expectDescribed(R"(\-\-)" + std::string(choice.name));
}

// --help fits a terminal of 80 columns (a full-width character takes two), and marks each
// choice's default.
TEST(Help, FitsEightyColumnsAndMarksTheDefaults) {
    // Counts display columns in each line of --help.
    std::istringstream help(usageText());
    for (std::string line; std::getline(help, line);) {
        std::size_t columns = 0;
        for (const char ch : line) {
            const auto byte = static_cast<unsigned char>(ch);
            // UTF-8 continuation bytes (10xxxxxx) are skipped, so each character counts once. Lead
            // bytes from 0xE3 up start characters from U+3000 on and count two columns; for
            // example a katakana character counts two, and an ASCII letter counts one.
            if ((byte & 0xC0) != 0x80) columns += byte >= 0xE3 ? 2 : 1;
        }
        EXPECT_LE(columns, 80U) << line;
    }
    // The default is marked inside the help line of its value, so a changed default shows here.
    EXPECT_NE(helpEntryOf("--format").find(" text numbered problems, UTF-8 (the default)"),
              std::string::npos);
    EXPECT_NE(helpEntryOf("--space").find(" small about a centimetre (the default)"),
              std::string::npos);
    // The level entry states the range of levels with the real kLevelCount.
    EXPECT_NE(helpEntryOf("--level").find("levels 1 to " + std::to_string(kLevelCount) + ":"),
              std::string::npos);
}

// The room to work and the size of print: the recorded command names them only when they
// are not the defaults, and read again gives the same sheet.
struct PrintCase {
    const char* name;
    std::vector<std::string> args;
    Space space;
    PrintSize size;
    std::string recorded;  // what the command adds after --format pdf
};

std::ostream& operator<<(std::ostream& out, const PrintCase& c) { return out << c.name; }

class PrintOptionsTest : public ::testing::TestWithParam<PrintCase> {};

// Starts from a fixed seed and a PDF written to a file, adds the row's own options, then checks
// the parsed values, the recorded command and its reading back.
TEST_P(PrintOptionsTest, AreRecordedWhenNotTheDefaultAndReadBack) {
    const PrintCase& c = GetParam();
    // The seed is given so that it appears in the recorded command at a known place.
    std::vector<std::string> args{"--seed", "4", "--format", "pdf", "--output", "s.pdf"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Options options = parseOptions(args);
    EXPECT_EQ(options.worksheet.space, c.space);
    EXPECT_EQ(options.worksheet.size, c.size);
    const std::string command = commandLine(options, options.worksheet);
    // The defaults --level 1 and --count 10 are always written, while --space and --size appear
    // after --format pdf only when not the default. In "Both", --space is written before --size
    // whatever the order typed.
    EXPECT_EQ(command, "pelworth-sheet --level 1 --count 10 --seed 4 --format pdf" + c.recorded +
                           " --output s.pdf");

    // Splits the recorded command as wordsOf does; the words here need no quoting.
    std::vector<std::string> again;
    std::istringstream words(command.substr(std::string("pelworth-sheet ").size()));
    for (std::string word; words >> word;) again.push_back(word);
    const Worksheet read = parseOptions(again).worksheet;
    EXPECT_EQ(read.space, c.space);
    EXPECT_EQ(read.size, c.size);
    // Of no other format.
    EXPECT_EQ(sheetCommand(options.worksheet, Format::text),
              "pelworth-sheet --level 1 --count 10 --seed 4 --format text");
}

// "DefaultsGiven" shows that naming a default explicitly still records nothing, and the forms
// "--opt value" and "--opt=value" are both read.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintOptionsTest,
    ::testing::Values(
        PrintCase{"Defaults", {}, Space::small, PrintSize::normal, ""},
        PrintCase{"DefaultsGiven",
                  {"--space", "small", "--size=normal"},
                  Space::small,
                  PrintSize::normal,
                  ""},
        PrintCase{"NoRoom", {"--space", "none"}, Space::none, PrintSize::normal, " --space none"},
        PrintCase{"MuchRoom", {"--space=large"}, Space::large, PrintSize::normal, " --space large"},
        PrintCase{
            "LargePrint", {"--size", "large"}, Space::small, PrintSize::large, " --size large"},
        PrintCase{"Both",
                  {"--size", "large", "--space", "none"},
                  Space::none,
                  PrintSize::large,
                  " --space none --size large"}),
    testing::rowName);

// Letters count like spreadsheet columns: 0 is "A", 25 is "Z", 26 is "AA", and the last version,
// 39, is "AN".
TEST(Versions, LettersRunLikeSpreadsheetColumnsAndSeedsWrapAround) {
    EXPECT_EQ(versionLetter(0), "A");
    EXPECT_EQ(versionLetter(25), "Z");
    EXPECT_EQ(versionLetter(26), "AA");
    EXPECT_EQ(versionLetter(kMaxVersions - 1), "AN");
    EXPECT_EQ(versionSeed(42, 0), 42U);
    EXPECT_EQ(versionSeed(42, 3), 45U);
    // Seeds add the version index modulo 2^64: the largest unsigned 64-bit value plus 2 wraps to
    // 1.
    EXPECT_EQ(versionSeed(18446744073709551615U, 2), 1U);
}

// The sheets the window's dialog prints: each version with its letter, its own seed and the
// command that makes it alone, and problems of its own; one version is the plain sheet.
TEST(Versions, EachHasItsLetterSeedCommandAndProblems) {
    // Three levels, four problems each, three versions, and no --seed.
    const Options options = parseOptions({"--level", "1-3", "--count", "4", "--versions", "3"});
    const Remake remake = [&](const Worksheet& made) { return commandLine(options, made); };
    Worksheet worksheet = options.worksheet;
    // Versions need a seed, so with none given makeVersions throws invalid_argument rather than
    // choosing one.
    EXPECT_THROW(makeVersions(worksheet, remake), std::invalid_argument);
    // One below the largest 64-bit value, so the third version's seed wraps to 0.
    worksheet.seed = 18446744073709551614U;
    const std::vector<Sheet> sheets = makeVersions(worksheet, remake);
    ASSERT_EQ(sheets.size(), 3U);
    // The expected seeds are base, base + 1 and, after wrapping, 0.
    const std::vector<std::string> seeds{"18446744073709551614", "18446744073709551615", "0"};
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        EXPECT_EQ(sheets[k].version, versionLetter(static_cast<int>(k)));
        EXPECT_EQ(sheets[k].seed, std::stoull(seeds[k]));
        EXPECT_EQ(originLabel(sheets[k]), "seed " + seeds[k]);
        // Each version's command names its own seed and no --versions, so it remakes that one
        // version alone.
        EXPECT_EQ(sheets[k].command,
                  "pelworth-sheet --level 1-3 --count 4 --seed " + seeds[k] + " --format text");
        EXPECT_EQ(titleLine(sheets[k]),
                  "１次方程式 練習プリント（レベル 1-3）［" + sheets[k].version + "］");
        // Each version holds its own 3 levels × 4 problems = 12, not a share of the total.
        ASSERT_EQ(sheets[k].problems.size(), 12U);
    }
    const auto lines = [](const Sheet& sheet) {
        std::vector<std::vector<std::string>> all;
        for (const Problem& problem : sheet.problems) all.push_back(problem.lines);
        return all;
    };
    // Different seeds must give different problem text between neighbouring versions.
    EXPECT_NE(lines(sheets[0]), lines(sheets[1]));
    EXPECT_NE(lines(sheets[1]), lines(sheets[2]));

    // A single version from the same seed has no letter and the same problems as version A,
    // because version 0 uses the base seed unchanged.
    worksheet.versions = 1;
    const std::vector<Sheet> one = makeVersions(worksheet, remake);
    ASSERT_EQ(one.size(), 1U);
    EXPECT_EQ(one[0].version, "");
    EXPECT_EQ(lines(one[0]), lines(sheets[0]));
}

// How a message shows what a user typed: on one line, without controls, not too long.
struct Shown {
    const char* name;
    std::string text;
    std::string printable;
};

std::ostream& operator<<(std::ostream& out, const Shown& c) { return out << c.name; }

class PrintableTest : public ::testing::TestWithParam<Shown> {};

// Each row gives the input and the exact text that messages must show for it.
TEST_P(PrintableTest, EscapesControlsAndCutsLongTextShort) {
    EXPECT_EQ(printable(GetParam().text), GetParam().printable);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTest,
    ::testing::Values(Shown{"Plain", "1-3,7", "1-3,7"}, Shown{"Japanese", "レベル", "レベル"},
                      Shown{"LineBreaks", "a\nb\rc\td", "a\\nb\\rc\\td"},
                      Shown{"Escape", "\x1b[2J", "\\x1b[2J"},
                      Shown{"Nul", std::string("a\0b", 3), "a\\x00b"},
                      Shown{"Backslash", "a\\n", "a\\\\n"},
                      Shown{"NotUtf8", "a\xff\xc3", "a\\xff\\xc3"},
                      Shown{"DirectionOverride", "abc\u202edef", "abc\\u202edef"},
                      Shown{"C1Control", "a\u009bb", "a\\u009bb"},
                      Shown{"Long", std::string(61, 'x'), std::string(60, 'x') + "…"},
                      Shown{"JustShortEnough", std::string(60, 'x'), std::string(60, 'x')}),
    testing::rowName);

// Plain words stay bare, and the empty word becomes ''. Words with blanks or non-ASCII go in
// single quotes.
TEST(ShellWord, QuotesOnlyWhatNeedsItAndKeepsEveryWordOnOneLine) {
    EXPECT_EQ(shellWord("1-3,15"), "1-3,15");
    EXPECT_EQ(shellWord(""), "''");
    // A single quote inside a quoted word is written by closing the quote, adding an escaped quote
    // and reopening it.
    EXPECT_EQ(shellWord("it's mine"), "'it'\\''s mine'");
    EXPECT_EQ(shellWord("プリント 1"), "'プリント 1'");
    // A newline, control or backslash switches to $'…' quoting, so the word stays on one line,
    // with escapes inside.
    EXPECT_EQ(shellWord("a'b\nc\\d"), "$'a\\'b\\nc\\\\d'");
    // Inside $'…' non-ASCII characters are written byte by byte, so a direction override cannot
    // act on the shown line.
    EXPECT_EQ(shellWord("x\u202ey\x01"), "$'x\\xe2\\x80\\xaey\\x01'");
}

// Words as shellWord() writes them, joined by spaces, break only between the words.
TEST(ShellWordBreaks, FallBetweenTheWordsAndNeverInsideOne) {
    const std::vector<std::string> words{"pelworth-sheet", "it's mine",   "a 'b' c",       "",
                                         "x\\y z",         "a'b\nc\\d e", "プリント 1.pdf"};
    std::string line;
    std::vector<std::size_t> between;
    for (const std::string& word : words) {
        if (!line.empty()) {
            // Records the offset of each joining space before it is added. These are exactly the
            // breaks a caller may wrap at.
            between.push_back(line.size());
            line += ' ';
        }
        line += shellWord(word);
    }
    // Spaces inside quoted words, as in "it's mine" or "a 'b' c", must not be reported as breaks.
    EXPECT_EQ(shellWordBreaks(line), between) << line;
}

// Zero takes the plural as well, so only a count of exactly 1 stays singular.
TEST(Counted, TakesThePluralAfterAnythingButOne) {
    EXPECT_EQ(counted(1, "value"), "1 value");
    EXPECT_EQ(counted(0, "value"), "0 values");
    EXPECT_EQ(counted(3, "level"), "3 levels");
}

// One row of uniform-value parsing: the text, the value expected when accepted, and the exact
// error text when refused.
struct ValueCase {
    const char* name;
    std::string text;
    double value;
    std::string error;  // empty: the value is good
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.name; }

class ParseUniformTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ParseUniformTest, TakesDecimalsBelowOneAsTheyAreWritten) {
    const ValueCase& c = GetParam();
    const ParsedUniform parsed = parseUniform(c.text);
    EXPECT_EQ(parsed.error, c.error);
    if (c.error.empty()) {
        // The value is compared only when accepted, since a refused row's value is not defined by
        // the test.
        EXPECT_EQ(parsed.value, c.value);
    }
}

// Accepted values lie in [0, 1), and values that underflow are taken as 0, whatever their sign. A
// decimal that rounds to exactly 1 gets its own message. Other out-of-range numbers, including 1
// written as "0.1e1", are reported as outside the range, and infinity, NaN, hexadecimal and words
// are refused as not decimal numbers, quoted in the message.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseUniformTest,
    ::testing::Values(ValueCase{"Half", "0.5", 0.5, ""}, ValueCase{"Zero", "0", 0, ""},
                      ValueCase{"Exponent", "25e-2", 0.25, ""},
                      ValueCase{"Underflow", "1e-400", 0, ""},
                      ValueCase{"NegativeUnderflow", "-1e-400", 0, ""},
                      ValueCase{"FarUnderflow", "0.001e-99999999999999999999", 0, ""},
                      ValueCase{"RoundsToOne", "0.9999999999999999999", 0,
                                "0.9999999999999999999 rounds to 1, which is not below 1"},
                      ValueCase{"JustAboveOne", "1.0000000000000000001", 0,
                                "1.0000000000000000001 is outside [0, 1)"},
                      ValueCase{"OneWrittenLong", "0.1e1", 0, "0.1e1 is outside [0, 1)"},
                      ValueCase{"Overflow", "1e400", 0, "1e400 is outside [0, 1)"},
                      ValueCase{"Negative", "-0.25", 0, "-0.25 is outside [0, 1)"},
                      ValueCase{"Infinity", "inf", 0, "'inf' is not a decimal number"},
                      ValueCase{"NotANumber", "nan", 0, "'nan' is not a decimal number"},
                      ValueCase{"Hexadecimal", "0x1p-3", 0, "'0x1p-3' is not a decimal number"},
                      ValueCase{"Word", "half", 0, "'half' is not a decimal number"}),
    testing::rowName);

}  // namespace
}  // namespace pelworth::sheet
