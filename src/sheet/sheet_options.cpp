/*
 * Turns the command-line arguments into Options and supplies the help text. parseOptions walks the
 * arguments once, left to right; each option takes its value either after '=' in the same argument
 * or from the next one, and a repeated option overwrites the earlier one. Numbers must be whole
 * texts, and every rejection is a UsageError that names the option. Conflicts are checked only
 * after the loop, so the order of options on the line does not matter.
 */
#include "sheet_options.h"

#include <charconv>
#include <string_view>

#include "levels.h"
#include "problem.h"

namespace pelworth::sheet {

namespace {

template <typename Int>
std::optional<Int> parseWhole(std::string_view text) {
    Int value{};
    // from_chars takes no leading spaces or '+', and for an unsigned type no '-'. Requiring end to
    // reach the text's end rejects trailing characters, so "12x" and "" give nothing, as does a
    // value that overflows Int.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int parseLevel(const std::string& text) {
    const auto level = parseWhole<int>(text);
    // The range is checked before hasLevel, so an out-of-range number and a level this build lacks
    // get different messages.
    if (!level || *level < 1 || *level > kLevelCount) {
        throw UsageError("--level: expected a level from 1 to 18 or 'random', got '" + text + "'");
    }
    if (!hasLevel(*level)) {
        throw UsageError("--level: level " + text + " is not available in this version");
    }
    return *level;
}

int parseCount(const std::string& text) {
    const auto count = parseWhole<int>(text);
    if (!count || *count < 1 || *count > kMaxCount) {
        throw UsageError("--count: expected a whole number from 1 to 10000, got '" + text + "'");
    }
    return *count;
}

std::uint64_t parseSeed(const std::string& text) {
    const auto seed = parseWhole<std::uint64_t>(text);
    // Any 64-bit value is accepted, 0 included; "-1" and 18446744073709551616 both fail to parse.
    if (!seed) {
        throw UsageError("--seed: expected a whole number from 0 to 18446744073709551615, got '" +
                         text + "'");
    }
    return *seed;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only a name starting with '--' is split, at its first '='. "--count=5" gives the name
        // --count and the value 5, while "--count=" gives an empty value that parseCount rejects.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Takes the next argument by advancing i, so the loop never reads that value as an option
        // of its own.
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 == args.size()) throw UsageError(name + ": a value is missing");
            return args[++i];
        };

        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--level") {
            const std::string text = value();
            options.level = text == "random" ? std::nullopt : std::optional(parseLevel(text));
        } else if (name == "--count") {
            options.count = parseCount(value());
        } else if (name == "--seed") {
            options.seed = parseSeed(value());
        } else if (name == "--uniforms") {
            options.uniformsPath = value();
        } else if (name == "--format") {
            options.format = value();
            if (options.format != "json") {
                throw UsageError("--format: expected 'json', got '" + options.format + "'");
            }
        } else {
            // Uses args[i] rather than name, so the message shows the argument as typed, including
            // any value after '='.
            throw UsageError("unknown option '" + args[i] + "' (see --help)");
        }
    }
    if (options.seed && options.uniformsPath) {
        throw UsageError("--seed and --uniforms cannot be used together");
    }
    return options;
}

std::string usageText() {
    return R"(Usage: pelworth-sheet [options]
Makes practice problems for linear equations in one unknown, one JSON object per line.

  --level L        level 1 to 18, or 'random' for a fresh level before each problem
                   (default 1)
  --count N        number of problems, 1 to 10000 (default 10)
  --seed S         seed of the random source, 0 to 2^64-1; the same seed and options give
                   the same problems (default: taken from the clock)
  --uniforms FILE  replay uniform values u (0 <= u < 1), one decimal number per line,
                   instead of a random source; '-' reads standard input
  --format json    JSON Lines: {"level", "lines", "answer", "x"} per problem
  --help           show this text
  --version        show the version

Example:
  pelworth-sheet --level 3 --count 5 --seed 42 --format json
)";
}

}  // namespace pelworth::sheet
