#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "worksheet.h"

namespace pelworth::worksheet {

// The forms a worksheet is written in.
enum class Format { text, json, pdf, html, gift, moodle, anki, forms };

// One value of a choice on the command line: what the program means by it, the word that names
// it (which the command line takes, the recorded command repeats and the shell completions
// offer), and its line in --help. Each choice has one table of these, which every one of those
// reads, so that a new value is one row.
template <typename Value>
struct Choice {
    Value value;
    std::string_view name;
    std::string_view help;
};

// --format: every writer of a sheet.
std::span<const Choice<Format>> formatChoices();
// The key, chosen by a flag of its name (--answers, --steps); Key::none has no row.
std::span<const Choice<Key>> keyChoices();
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
