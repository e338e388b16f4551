/*
 * Builds the catalogue's JSON by hand from the core's own tables. Each section is a helper that
 * joins raw-string fragments with text escaped by jsonString, and array() joins the fragments for
 * each item with commas. catalogueJson() calls the section builders in a fixed order, so the keys
 * always come out in that order. The helpers share no state: every call rebuilds the whole string
 * from the tables and from a default Worksheet.
 */
#include "catalogue.h"

#include <span>
#include <string_view>
#include <vector>

#include "command.h"
#include "escaping.h"
#include "level_ring.h"
#include "practice_modes.h"
#include "worksheet.h"

namespace pelworth::worksheet {

namespace {

using text::jsonString;

// `items` each written by `write`, as a JSON array.
template <typename Items, typename Write>
std::string array(const Items& items, Write write) {
    std::string json = "[";
    for (const auto& item : items) {
        // The string starts as just "[", so a length above one means an item is already written
        // and needs a comma first. For items {1, 2} the string grows "[", "[1", "[1,2", then
        // "[1,2]". No items gives "[]".
        if (json.size() > 1) json += ',';
        json += write(item);
    }
    return json + "]";
}

// Emits a bare number or the JSON literal null, not a quoted string, so a reader can test the
// value for null.
std::string levelOrNull(bool isLevel, int level) {
    return isLevel ? std::to_string(level) : std::string("null");
}

std::string levelsJson() {
    std::vector<int> positions;
    // Positions run from 1 to kPositions inclusive. Each position's level equals the position,
    // except the random position, whose level is null. Position 3 gives
    // {"position":3,"level":3,"caption":…}.
    for (int position = 1; position <= LevelRing::kPositions; ++position) {
        positions.push_back(position);
    }
    return R"({"count":)" + std::to_string(kLevelCount) + R"(,"ring":)" +
           array(positions,
                 [](int position) {
                     return R"({"position":)" + std::to_string(position) + R"(,"level":)" +
                            levelOrNull(position != LevelRing::kRandomPosition, position) +
                            R"(,"caption":)" + jsonString(LevelRing::caption(position)) + "}";
                 }) +
           "}";
}

// A value outside the three enumerators falls out of the switch and gets an empty view.
std::string_view kindName(LevelMode::Kind kind) {
    switch (kind) {
        case LevelMode::Kind::fixed:
            return "fixed";
        case LevelMode::Kind::random:
            return "random";
        case LevelMode::Kind::automatic:
            return "automatic";
    }
    return {};
}

std::string practiceModesJson() {
    return array(practiceModes(), [](const PracticeModeChoice& mode) {
        // Only a fixed mode has a level of its own; random and automatic modes get null there.
        const bool fixed = mode.mode.kind == LevelMode::Kind::fixed;
        return R"({"name":)" + jsonString(mode.name) + R"(,"label":)" + jsonString(mode.label) +
               R"(,"choice":)" + std::to_string(mode.choice) + R"(,"kind":)" +
               jsonString(kindName(mode.mode.kind)) + R"(,"level":)" +
               levelOrNull(fixed, mode.mode.level) + "}";
    });
}

std::string formatsJson() {
    return array(formatChoices(), [](const Choice<Format>& format) {
        const FormatFile& file = formatFile(format.value);
        std::vector<std::string_view> options;
        // Options come in kFormatOptions' order, and only those the format's file uses are kept.
        // The names are then written through array(), with jsonString as the writer.
        for (const FormatOption option : kFormatOptions) {
            if (file.uses(option)) options.push_back(formatOptionName(option));
        }
        return R"({"name":)" + jsonString(format.name) + R"(,"label":)" + jsonString(format.label) +
               R"(,"help":)" + jsonString(format.help) + R"(,"fileType":)" +
               jsonString(file.fileType) + R"(,"extension":)" + jsonString(file.extension) +
               R"(,"mediaType":)" + jsonString(file.mediaType) + R"(,"options":)" +
               array(options, jsonString) + R"(,"forSystems":)" +
               (file.forSystems ? "true" : "false") + R"(,"textual":)" +
               (isTextual(format.value) ? "true" : "false") + "}";
    });
}

template <typename Value>
std::string choiceJson(std::string_view option, std::span<const Choice<Value>> choices,
                       Value standard) {
    // An empty option name means the choice has no command-line option and is written as null; the
    // key passes "" for this. The default is the name of `standard` in the table, which is empty
    // for a value without a row.
    return R"({"option":)" + (option.empty() ? std::string("null") : jsonString(option)) +
           R"(,"default":)" + jsonString(choiceName(choices, standard)) + R"(,"values":)" +
           array(choices,
                 [](const Choice<Value>& choice) {
                     return R"({"name":)" + jsonString(choice.name) + R"(,"label":)" +
                            jsonString(choice.label) + "}";
                 }) +
           "}";
}

std::string choicesJson() {
    // A default-constructed Worksheet supplies every default, so the catalogue follows Worksheet's
    // initial values.
    const Worksheet standard;
    return R"({"key":)" + choiceJson<Key>("", keyListChoices(), standard.key) +
           R"(,"questionType":)" +
           choiceJson<QuestionType>(formatOptionName(FormatOption::questionType),
                                    questionTypeChoices(), standard.questionType) +
           R"(,"space":)" +
           choiceJson<Space>(formatOptionName(FormatOption::space), spaceChoices(),
                             standard.space) +
           R"(,"size":)" +
           choiceJson<PrintSize>(formatOptionName(FormatOption::size), sizeChoices(),
                                 standard.size) +
           "}";
}

std::string range(int lowest, int highest, int standard) {
    return R"({"min":)" + std::to_string(lowest) + R"(,"max":)" + std::to_string(highest) +
           R"(,"default":)" + std::to_string(standard) + "}";
}

std::string numbersJson() {
    // Every number starts at 1. A sheet has one version unless more are asked for, and the default
    // column count is the PDF's.
    return R"({"count":)" + range(1, kMaxCount, kDefaultCount) + R"(,"versions":)" +
           range(1, kMaxVersions, 1) + R"(,"columns":)" +
           range(1, kMaxColumns, kDefaultPdfColumns) + "}";
}

}  // namespace

std::string catalogueJson() {
    return R"({"levels":)" + levelsJson() + R"(,"practiceModes":)" + practiceModesJson() +
           R"(,"formats":)" + formatsJson() + R"(,"choices":)" + choicesJson() + R"(,"numbers":)" +
           numbersJson() + R"(,"defaultTitle":)" + jsonString(kDefaultTitle) + "}";
}

}  // namespace pelworth::worksheet
