#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "worksheet.h"

namespace pelworth::worksheet {

// The forms a worksheet is written in.
enum class Format { text, json, pdf, html, gift, moodle, anki, forms };

// One value of a choice on the command line: what the program means by it, the word that names
// it (which the command line takes, the recorded command repeats, the shell completions offer
// and the window and the web app keep as the value of their lists), its line in --help, and
// its label in the window's and the web app's lists. Each choice has one table of these, which
// every one of those reads, so that a new value is one row.
template <typename Value>
struct Choice {
    Value value;
    std::string_view name;
    std::string_view help;
    std::string_view label;
};

// The options of a sheet that only some formats use; every other option applies to all.
enum class FormatOption : unsigned {
    columns = 1U << 0U,
    space = 1U << 1U,
    size = 1U << 2U,
    questionType = 1U << 3U,
};

// What a front end needs of a format besides its choice: how its file is named and served,
// and which of the options its writer reads.
struct FormatFile {
    std::string_view fileType;   // as a file dialog names the type: "Moodle XML"
    std::string_view extension;  // of a saved file, after the name's first dot: "gift.txt"
    std::string_view mediaType;  // of a download: "application/xml"
    unsigned options;            // FormatOption bits
    // For a system teachers use (Moodle, Anki, Google Forms): the window's 書き出し… offers it.
    bool forSystems;

    bool uses(FormatOption option) const { return (options & static_cast<unsigned>(option)) != 0; }
};

// The command-line option that names `option`, without its dashes: "question-type".
std::string_view formatOptionName(FormatOption option);
inline constexpr std::array kFormatOptions = {FormatOption::columns, FormatOption::space,
                                              FormatOption::size, FormatOption::questionType};

// --format: every writer of a sheet.
std::span<const Choice<Format>> formatChoices();
// The file of a format, of each row of formatChoices().
const FormatFile& formatFile(Format format);
// Whether this library writes `format` on its own, without Qt: all but PDF. The browser's core
// writes these.
bool isTextual(Format format);
// The key, chosen by a flag of its name (--answers, --steps); Key::none has no row.
std::span<const Choice<Key>> keyChoices();
// Key::none as the lists of the window and the web app name it, before keyChoices()' rows.
inline constexpr Choice<Key> kNoKey{Key::none, "none", "no key", "なし"};
// kNoKey, then keyChoices(): every key, in the order of worksheet::Key.
std::span<const Choice<Key>> keyListChoices();
// --question-type, named as Moodle names its question types.
std::span<const Choice<QuestionType>> questionTypeChoices();
// --space and --size, of a printed sheet.
std::span<const Choice<Space>> spaceChoices();
std::span<const Choice<PrintSize>> sizeChoices();

// The value of `choices` that `name` names; nothing for any other word.
template <typename Value>
std::optional<Value> choiceNamed(std::span<const Choice<Value>> choices, std::string_view name) {
    const auto found = std::ranges::find(choices, name, &Choice<Value>::name);
    if (found == choices.end()) return std::nullopt;
    return found->value;
}

// The word that names `value` in `choices`; empty for a value without a row.
template <typename Value>
std::string_view choiceName(std::span<const Choice<Value>> choices, Value value) {
    const auto found = std::ranges::find(choices, value, &Choice<Value>::value);
    return found == choices.end() ? std::string_view() : found->name;
}

// The names the command line takes: "text", "shortanswer", "large", ….
std::string formatName(Format format);
std::string questionTypeName(QuestionType type);
std::string spaceName(Space space);
std::string sizeName(PrintSize size);

// The pelworth-sheet command that makes the worksheet again in `format`: what a sheet's
// header or footer records, whether the command line or the window's dialog made it, so that
// a teacher can make the same sheet again from a terminal. The values that are not replayed
// come from `uniformsPath` when given; otherwise from the worksheet's seed, if it has one. The
// sheet goes to a file of `outputPath`'s name (its last part, in the folder the command runs
// in: no teacher's folders in a sheet handed out) when given, as a PDF needs one, else to
// standard output.
std::string sheetCommand(const Worksheet& worksheet, Format format,
                         const std::optional<std::string>& uniformsPath = std::nullopt,
                         const std::optional<std::string>& outputPath = std::nullopt);

}  // namespace pelworth::worksheet
