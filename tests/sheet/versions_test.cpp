// --versions N: sheets A, B, … of seeds S, S+1, …, each reproducible alone, then all their keys.

#include <gtest/gtest.h>

#include <QChar>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "pdf_text.h"
#include "process.h"
#include "sheet_cli.h"

namespace pelworth::testing {
namespace {

// The parts of a text sheet of several versions: each version's sheet, then each key.
struct TextParts {
    std::vector<std::string> sheets;  // from the title line to the blank line before the next
    std::vector<std::string> keys;    // the lines after each key's heading
    std::vector<std::string> keyHeadings;
};

TextParts partsOf(const std::string& text) {
    TextParts parts;
    const std::vector<std::string> lines = linesOf(text);
    std::string* current = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool title = i + 1 < lines.size() && lines[i + 1].starts_with("# pelworth-sheet ");
        if (title) {
            parts.sheets.emplace_back();
            current = &parts.sheets.back();
        } else if (lines[i].starts_with("解答")) {
            parts.keyHeadings.push_back(lines[i]);
            parts.keys.emplace_back();
            current = &parts.keys.back();
            continue;
        }
        if (current != nullptr) *current += lines[i] + "\n";
    }
    return parts;
}

// Each version's sheet has problems of its own, and the command it records makes that version
// alone: the same problems and, among the keys at the end, the same key.
TEST_F(SheetCliTest, EachVersionIsReproducibleAloneFromItsRecordedCommand) {
    const RunResult all =
        sheet("--level 1-3,15 --count 3 --seed 18446744073709551614 --versions 3 --answers");
    ASSERT_EQ(all.status, 0) << all.err;
    const TextParts parts = partsOf(all.out);
    ASSERT_EQ(parts.sheets.size(), 3U) << all.out;
    EXPECT_EQ(parts.keyHeadings, (std::vector<std::string>{"解答［A］", "解答［B］", "解答［C］"}));
    const std::vector<std::string> seeds{"18446744073709551614", "18446744073709551615", "0"};
    std::vector<std::string> problems;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string letter(1, static_cast<char>('A' + k));
        const std::string& part = parts.sheets[k];
        EXPECT_TRUE(part.starts_with("\u2068１次方程式 練習プリント\u2069（レベル 1-3,15）［" +
                                     letter +
                                     "］\n# pelworth-sheet --level 1-3,15 --count 3 --seed " +
                                     seeds[k] + " --format text --answers\n"))
            << part;
        const std::string command = part.substr(part.find("\n# ") + 3);
        const RunResult alone =
            sheet(command.substr(std::string("pelworth-sheet ").size(), command.find('\n') - 15));
        ASSERT_EQ(alone.status, 0) << alone.err;
        const TextParts own = partsOf(alone.out);
        ASSERT_EQ(own.sheets.size(), 1U);
        const auto body = [](const std::string& sheetText) {
            return sheetText.substr(sheetText.find("\n\n"));
        };
        const std::string mine = body(part);
        EXPECT_EQ(body(own.sheets[0]), mine);
        EXPECT_EQ(own.keyHeadings, std::vector<std::string>{"解答"});
        ASSERT_EQ(own.keys.size(), 1U);
        // Among versions, a blank line comes before the next key.
        EXPECT_EQ(own.keys[0] + (k < 2 ? "\n" : ""), parts.keys[k]);
        problems.push_back(mine);
    }
    EXPECT_NE(problems[0], problems[1]);
    EXPECT_NE(problems[1], problems[2]);
    EXPECT_NE(problems[0], problems[2]);

    // Version A is the sheet of the seed itself.
    const RunResult plain = sheet("--level 1-3,15 --count 3 --seed 18446744073709551614 --answers");
    EXPECT_EQ(partsOf(plain.out).keys,
              std::vector<std::string>{parts.keys[0].substr(0, parts.keys[0].size() - 1)});
}

// JSON names the version after the level only when there are several; --versions 1 is the
// plain sheet in every format.
TEST_F(SheetCliTest, JsonNamesTheVersionOfEachProblem) {
    const std::string args = "--level 4,16 --count 2 --seed 31 --format json";
    const RunResult versions = sheet(args + " --versions 3");
    ASSERT_EQ(versions.status, 0) << versions.err;
    const std::vector<std::string> lines = linesOf(versions.out);
    ASSERT_EQ(lines.size(), 12U);
    // The version's key right after the level's: readProblem holds the keys to their order.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string letter(1, static_cast<char>('A' + i / 4));
        const int level = i % 4 < 2 ? 4 : 16;
        const std::optional<QJsonObject> problem = readProblem(lines[i]);
        ASSERT_TRUE(problem.has_value()) << lines[i];
        EXPECT_EQ(problem->value("level").toInt(), level) << lines[i];
        EXPECT_EQ(textOf(problem->value("version")), letter) << lines[i];
    }
    for (int k = 0; k < 3; ++k) {
        const RunResult alone =
            sheet("--level 4,16 --count 2 --seed " + std::to_string(31 + k) + " --format json");
        std::vector<std::string> expected;
        for (const std::string& line : linesOf(alone.out)) {
            std::optional<QJsonObject> problem = readProblem(line);
            ASSERT_TRUE(problem.has_value()) << line;
            EXPECT_FALSE(problem->contains("version")) << line;
            problem->insert("version", QString(QChar('A' + k)));
            expected.push_back(inPromisedOrder(*problem));
        }
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4 * k, lines.begin() + 4 * k + 4),
                  expected);
    }
    for (const std::string format : {"json --steps", "text --answers --columns 2"}) {
        const std::string one = "--level 4,16 --count 2 --seed 31 --format " + format;
        EXPECT_EQ(sheet(one + " --versions 1").out, sheet(one).out) << format;
    }
}

// The PDF: each version's pages, its letter in the title and with its seed in the footer,
// then the keys of all versions, in order.
TEST_F(SheetCliTest, PdfVersionsHaveTheirPagesThenAllKeys) {
    const auto pdf = (scratch_ / "versions.pdf").string();
    const RunResult made = run("cd " + scratch_.string() + " && " + kSheet +
                                   " --level 15 --count 4 --seed 40 --versions 3 --answers "
                                   "--format pdf --output versions.pdf",
                               scratch_);
    ASSERT_EQ(made.status, 0) << made.err;
    const RunResult info = run("pdfinfo " + pdf, scratch_);
    EXPECT_NE(info.out.find("Pages:           4\n"), std::string::npos) << info.out;
    for (int k = 0; k < 3; ++k) {
        const std::string text = pdfText(pdf, scratch_, PdfPages::only(k + 1));
        const std::string letter = "［" + std::string(1, static_cast<char>('A' + k)) + "］";
        EXPECT_NE(text.find("（レベル 15）" + letter), std::string::npos) << text;
        EXPECT_NE(text.find(letter + " seed " + std::to_string(40 + k)), std::string::npos) << text;
        EXPECT_NE(text.find("--seed " + std::to_string(40 + k) +
                            " --format pdf --answers --output versions.pdf\n"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("--versions"), std::string::npos) << text;
    }
    const std::string key = pdfText(pdf, scratch_, PdfPages::only(4));
    const auto a = key.find("解答［A］"), b = key.find("解答［B］"), c = key.find("解答［C］");
    EXPECT_TRUE(a < b && b < c && c != std::string::npos) << key;
    EXPECT_NE(key.find("--seed 40 --format pdf --answers --versions 3"), std::string::npos) << key;
    EXPECT_NE(key.find("4 / 4"), std::string::npos) << key;
}

}  // namespace
}  // namespace pelworth::testing
