/*
 * Reads the options of a classroom presentation and keeps where it stands. readPresentOptions
 * handles --seconds and --reveal itself and passes --level, --count and --seed to the sheet's
 * parser. Refusals come back as values, and parsePresentOptions turns them into a UsageError.
 * presentArguments turns the options back into arguments that open the same presentation.
 * Presentation makes its problems once from the worksheet options, then tracks a 0-based index and
 * the answer and steps flags, and every move clears both flags through moveTo.
 */
#include "presentation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "options.h"
#include "sheet.h"
#include "uniform_source.h"

namespace pelworth::present {

using sheet::Refusal;
using sheet::UsageError;

namespace {

// What the sheet's parser reads for a presentation: the set, and nothing of a file.
constexpr std::array<std::string_view, 3> kSheetOptions = {"--level", "--count", "--seed"};

// "--name=value" or "--name value": the name, and the value when it is joined.
std::pair<std::string, std::optional<std::string>> splitOption(const std::string& arg) {
    // A value is split off only for a "--" argument holding '=': "--seconds=30" gives
    // {"--seconds", "30"}, while "--seconds" or "-x=1" comes back whole, with its value taken from
    // the next argument.
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
        return {arg.substr(0, eq), arg.substr(eq + 1)};
    }
    return {arg, std::nullopt};
}

std::variant<int, Refusal> secondsOf(const std::string& text) {
    const auto seconds = worksheet::parseWhole<int>(text);
    // An empty, unparsable or negative text, or one above kMaxSeconds (3600), is refused; 0 itself
    // is accepted and means the teacher moves on.
    if (!seconds || *seconds < 0 || *seconds > kMaxSeconds) {
        return Refusal{"--seconds: a whole number from 0 to " + std::to_string(kMaxSeconds) +
                           ", not '" + text + "'",
                       "秒数は 0 から " + std::to_string(kMaxSeconds) + " までの整数です (" +
                           sheet::japaneseValue(text) + ")。",
                       "--seconds"};
    }
    return *seconds;
}

std::variant<Reveal, Refusal> revealOf(const std::string& text) {
    if (text == "key") return Reveal::key;
    if (text == "auto") return Reveal::automatic;
    return Refusal{"--reveal: key or auto, not '" + text + "'",
                   "答えの出し方は key か auto です (" + sheet::japaneseValue(text) + ")。",
                   "--reveal"};
}

}  // namespace

// Every argument is read as a name followed by a value, so a stray word is taken as a name,
// consumes the next argument, and is then refused as not an option. A repeated --seconds or
// --reveal keeps the last value.
std::variant<PresentOptions, Refusal> readPresentOptions(const std::vector<std::string>& args) {
    PresentOptions options;
    std::vector<std::string> sheetArgs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto [name, joined] = splitOption(args[i]);
        std::string value;
        if (joined) {
            value = *joined;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return Refusal{name + ": needs a value",
                           sheet::japaneseValue(name) + " には値が要ります。", name};
        }
        if (name == "--seconds") {
            auto seconds = secondsOf(value);
            if (auto* refusal = std::get_if<Refusal>(&seconds)) return std::move(*refusal);
            options.seconds = std::get<int>(seconds);
        } else if (name == "--reveal") {
            auto reveal = revealOf(value);
            if (auto* refusal = std::get_if<Refusal>(&reveal)) return std::move(*refusal);
            options.reveal = std::get<Reveal>(reveal);
        } else if (std::find(kSheetOptions.begin(), kSheetOptions.end(), name) !=
                   kSheetOptions.end()) {
            // The sheet options are collected as separate name and value, whichever way they were
            // written, and are checked only once the loop ends, by sheet::readOptions.
            sheetArgs.push_back(name);
            sheetArgs.push_back(value);
        } else {
            return Refusal{name + ": not an option of a presentation",
                           sheet::japaneseValue(name) + " は提示では使えません。", name};
        }
    }
    auto read = sheet::readOptions(sheetArgs);
    if (auto* refusal = std::get_if<Refusal>(&read)) return std::move(*refusal);
    options.worksheet = std::get<sheet::Options>(std::move(read)).worksheet;
    // The seed is fixed here when the sheet parser left it empty, so that presentArguments and
    // sheetArguments repeat this exact set rather than a fresh clock draw.
    options.worksheet.seed = options.worksheet.seed.value_or(clockSeed());
    return options;
}

PresentOptions parsePresentOptions(const std::vector<std::string>& args) {
    auto read = readPresentOptions(args);
    if (auto* refusal = std::get_if<Refusal>(&read)) throw UsageError(refusal->message);
    return std::get<PresentOptions>(std::move(read));
}

std::vector<std::string> sheetArguments(const PresentOptions& options) {
    const worksheet::Worksheet& sheet = options.worksheet;
    return {"--level", sheet.levels.text(),
            "--count", std::to_string(sheet.count),
            "--seed",  std::to_string(sheet.seed.value_or(0))};
}

std::vector<std::string> presentArguments(const PresentOptions& options) {
    std::vector<std::string> args = sheetArguments(options);
    args.insert(args.end(), {"--seconds", std::to_string(options.seconds), "--reveal",
                             options.reveal == Reveal::key ? "key" : "auto"});
    return args;
}

Presentation::Presentation(PresentOptions options) : options_(std::move(options)) {
    // The sheet's own making, so that the printed sheet of the same options is this set.
    const auto sheets = worksheet::makeVersions(
        options_.worksheet, [](const worksheet::Worksheet&) { return std::string(); });
    problems_ = sheets.front().problems;
}

void Presentation::moveTo(std::size_t index) {
    index_ = index;
    revealed_ = false;
    stepsShown_ = false;
}

bool Presentation::next() {
    if (atLast()) return false;
    moveTo(index_ + 1);
    return true;
}

bool Presentation::prev() {
    if (index_ == 0) return false;
    moveTo(index_ - 1);
    return true;
}

bool Presentation::first() {
    // A problem that is already at 0 but has its answer or steps showing still counts as a change,
    // because moveTo hides both.
    const bool moved = index_ != 0 || revealed_ || stepsShown_;
    moveTo(0);
    return moved;
}

bool Presentation::reveal() {
    const bool changed = !revealed_;
    revealed_ = true;
    return changed;
}

void Presentation::toggleSteps() {
    stepsShown_ = !stepsShown_;
    // Hiding the steps again leaves the answer revealed.
    if (stepsShown_) revealed_ = true;
}

bool Presentation::timeUp() {
    // With automatic reveal, the first expiry only shows the answer and returns true; the next
    // expiry, or any expiry with key reveal, moves on, and returns false on the last problem.
    if (options_.reveal == Reveal::automatic && !revealed_) return reveal();
    return next();
}

}  // namespace pelworth::present
