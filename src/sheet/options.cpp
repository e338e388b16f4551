#include "options.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "forms_writer.h"
#include "levels.h"
#include "quoting.h"
#include "uniforms_file.h"

namespace pelworth::sheet {

using namespace worksheet;

namespace {

int parseBounded(const std::string& option, const std::string& text, int lowest, int highest) {
    const auto value = parseWhole<int>(text);
    if (!value || *value < lowest || *value > highest) {
        throw UsageError(option + ": expected a whole number from " + std::to_string(lowest) +
                         " to " + std::to_string(highest) + ", got " + quoted(text));
    }
    return *value;
}

std::uint64_t parseSeed(const std::string& text) {
    const auto seed = worksheet::parseSeed(text);
    if (!seed) {
        throw UsageError("--seed: expected a whole number from 0 to 18446744073709551615, got " +
                         quoted(text));
    }
    return *seed;
}

LevelList parseLevelList(const std::string& text) {
    if (auto levels = LevelList::parse(text)) return *std::move(levels);
    throw UsageError("--level: expected levels from 1 to " + std::to_string(kLevelCount) +
                     " such as '3' or '1-3,7,15', or 'random', got " + quoted(text));
}

// One of `choices`, given by its name; anything else is refused with every name.
template <typename Value>
Value parseChoice(const std::string& option, const std::string& text,
                  std::span<const Choice<Value>> choices) {
    if (const auto value = choiceNamed(choices, text)) return *value;
    std::string names;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) names += i + 1 == choices.size() ? " or " : ", ";
        names += "'" + std::string(choices[i].name) + "'";
    }
    throw UsageError(option + ": expected " + names + ", got " + quoted(text));
}

// The key a flag asks for: --answers, --steps.
std::optional<Key> keyFlag(std::string_view option) {
    if (!option.starts_with("--")) return std::nullopt;
    return choiceNamed(keyChoices(), option.substr(2));
}

// A title goes into every sheet, which is UTF-8 throughout: bytes that are not are refused
// here, where the user can see where they are, rather than shown as U+FFFD.
std::string parseTitle(const std::string& text) {
    if (const auto at = firstNonUtf8Byte(text)) {
        throw UsageError("--title: expected UTF-8 text, got " + quoted(text) + " (byte " +
                         std::to_string(*at + 1) + " is not UTF-8)");
    }
    return text;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    Worksheet& sheet = options.worksheet;
    bool versionsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 == args.size()) throw UsageError(name + ": a value is missing");
            return args[++i];
        };

        auto flag = [&] {
            if (inlineValue) throw UsageError(name + ": takes no value, got " + quoted(args[i]));
            return true;
        };

        if (name == "--help" || name == "-h") {
            options.help = flag();
        } else if (name == "--version") {
            options.version = flag();
        } else if (name == "--level") {
            sheet.levels = parseLevelList(value());
        } else if (name == "--count") {
            sheet.count = parseBounded(name, value(), 1, kMaxCount);
        } else if (name == "--seed") {
            sheet.seed = parseSeed(value());
        } else if (name == "--uniforms") {
            options.uniformsPath = value();
        } else if (name == "--format") {
            options.format = parseChoice(name, value(), formatChoices());
        } else if (name == "--question-type") {
            sheet.questionType = parseChoice(name, value(), questionTypeChoices());
        } else if (const auto key = keyFlag(name)) {
            // The larger key wins, whichever flag comes first: --steps brings its answers.
            flag();
            sheet.key = std::max(sheet.key, *key);
        } else if (name == "--versions") {
            sheet.versions = parseBounded(name, value(), 1, kMaxVersions);
            versionsGiven = true;
        } else if (name == "--columns") {
            sheet.columns = parseBounded(name, value(), 1, kMaxColumns);
        } else if (name == "--space") {
            sheet.space = parseChoice(name, value(), spaceChoices());
        } else if (name == "--size") {
            sheet.size = parseChoice(name, value(), sizeChoices());
        } else if (name == "--title") {
            sheet.title = parseTitle(value());
        } else if (name == "--output" || name == "-o") {
            options.output = value();
            if (options.output->empty()) throw UsageError("--output: the file name is empty");
        } else {
            throw UsageError("unknown option " + quoted(args[i]) + " (see --help)");
        }
    }
    if (sheet.seed && options.uniformsPath) {
        throw UsageError("--seed and --uniforms cannot be used together");
    }
    // Each version's seed is derived from the sheet's, which replayed values do not have.
    if (versionsGiven && options.uniformsPath) {
        throw UsageError("--versions and --uniforms cannot be used together");
    }
    if (options.format == Format::pdf && !options.output && !options.help && !options.version) {
        throw UsageError("--format pdf needs --output FILE");
    }
    if (sheet.problemCount() > kMaxProblems) {
        throw UsageError(
            "a sheet holds at most " + std::to_string(kMaxProblems) + " problems, not " +
            std::to_string(sheet.problemCount()) + " (" +
            counted(sheet.levels.levels().size(), "level") + " × --count " +
            std::to_string(sheet.count) +
            (sheet.versions > 1 ? " × --versions " + std::to_string(sheet.versions) : "") + ")");
    }
    // Checked here rather than when the script is written, after every problem was made.
    if (options.format == Format::forms && sheet.problemCount() > kMaxFormsItems) {
        throw UsageError("--format forms: a script makes at most " +
                         std::to_string(kMaxFormsItems) +
                         " items, which Apps Script runs within its six minutes, not " +
                         std::to_string(sheet.problemCount()) +
                         "; make several scripts of fewer versions or problems");
    }
    return options;
}

std::string commandLine(const Options& options, const Worksheet& worksheet) {
    return sheetCommand(worksheet, options.format, options.uniformsPath, options.output);
}

namespace {

// --help fits a terminal of 80 columns, each option's text beginning in one column.
constexpr std::size_t kHelpWidth = 80;
constexpr std::size_t kHelpColumn = 19;

// The columns `text` takes in a terminal: two for each character from U+3000 on (the
// full-width signs and digits of the examples), one for any other.
std::size_t columnsOf(std::string_view text) {
    std::size_t columns = 0;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0xE3) {
            columns += 2;
        } else if ((byte & 0xC0) != 0x80) {
            ++columns;
        }
    }
    return columns;
}

// `lead` (an option, or a choice's name), then `text` from column `column` on, broken between
// words into lines that end by kHelpWidth; a lead that reaches the column has a line of its
// own.
std::string helpEntry(std::string_view lead, std::string_view text,
                      std::size_t column = kHelpColumn) {
    std::string out(lead);
    std::size_t at = columnsOf(lead);
    if (at + 1 > column) {
        out += '\n';
        at = 0;
    }
    bool lineStart = true;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        if (!lineStart && at + 1 + columnsOf(word) > kHelpWidth) {
            out += '\n';
            at = 0;
            lineStart = true;
        }
        if (lineStart) {
            out.append(column - at, ' ');
            at = column;
        } else {
            out += ' ';
            ++at;
        }
        out += word;
        at += columnsOf(word);
        lineStart = false;
        start = end + 1;
    }
    return out + '\n';
}

// An option and what it does, then a line for each of its choices, the default marked.
template <typename Value>
std::string choiceEntry(std::string_view option, std::string_view text,
                        std::span<const Choice<Value>> choices, Value standard) {
    std::size_t nameWidth = 0;
    for (const Choice<Value>& choice : choices) nameWidth = std::max(nameWidth, choice.name.size());
    std::string out = helpEntry(option, text);
    for (const Choice<Value>& choice : choices) {
        const std::string lead = std::string(kHelpColumn + 2, ' ') + std::string(choice.name);
        out += helpEntry(
            lead, std::string(choice.help) + (choice.value == standard ? " (the default)" : ""),
            kHelpColumn + 2 + nameWidth + 2);
    }
    return out;
}

}  // namespace

std::string usageText() {
    const Options standard;
    const Worksheet& sheet = standard.worksheet;
    std::string keys;
    for (const Choice<Key>& key : keyChoices()) {
        keys += helpEntry("  --" + std::string(key.name), key.help);
    }
    return "Usage: pelworth-sheet [options]\n"
           "Makes worksheets of practice problems for linear equations in one unknown.\n\n" +
           helpEntry("  --level LIST",
                     "levels 1 to " + std::to_string(kLevelCount) +
                         ": one level, a list with ranges such as 1-3,7,15 (COUNT problems of "
                         "each, in list order), or 'random' (a fresh level before each of COUNT "
                         "problems); default 1") +
           helpEntry("  --count N", "problems per listed level, 1 to " + std::to_string(kMaxCount) +
                                        " (default " + std::to_string(kDefaultCount) +
                                        "); a run holds at most " + std::to_string(kMaxProblems) +
                                        " problems in all, of all versions") +
           helpEntry("  --seed S",
                     "seed of the random source, 0 to 2^64-1; the same seed and options give the "
                     "same sheet (default: taken from the clock and shown in the header)") +
           helpEntry("  --uniforms FILE",
                     "replay uniform values u (0 <= u < 1), one decimal number per line of at "
                     "most " +
                         std::to_string(kMaxUniformsLine) +
                         " characters (a byte-order mark before the first is skipped), instead of "
                         "a random source; '-' reads standard input; each line is read when its "
                         "value is needed") +
           choiceEntry("  --format F", "the form of the sheet:", formatChoices(), standard.format) +
           helpEntry("", "forms holds at most " + std::to_string(kMaxFormsItems) +
                             " items in all, which Apps Script makes in one run") +
           choiceEntry("  --question-type T",
                       "how Moodle marks each answer (gift and moodle):", questionTypeChoices(),
                       sheet.questionType) +
           keys +
           helpEntry("  --versions N",
                     "N sheets of the same options, 1 to " + std::to_string(kMaxVersions) +
                         ", labelled A, B, … in the title and the footer; version k (A = 0) "
                         "takes the seed S + k, so version A is the sheet of S and each records "
                         "the command that makes it alone; the answer keys of all versions "
                         "follow at the end. json: \"version\" after \"level\". Not with "
                         "--uniforms") +
           helpEntry("  --columns N", "problems side by side, 1 to " + std::to_string(kMaxColumns) +
                                          " (text: default " + std::to_string(kDefaultTextColumns) +
                                          "; pdf: default " + std::to_string(kDefaultPdfColumns) +
                                          ", the most a level's problems take: fewer when one "
                                          "of them would not fit)") +
           choiceEntry("  --space S", "room to work under each problem (pdf):", spaceChoices(),
                       sheet.space) +
           choiceEntry("  --size S", "type size (pdf):", sizeChoices(), sheet.size) +
           helpEntry("  --title TEXT",
                     "the title, followed by the levels: of the sheet (text, pdf and html), of "
                     "the questions' category (gift and moodle: within 255 characters, each "
                     "character past U+FFFF as U+FFFD, and Moodle drops tag-like text), of the "
                     "deck (anki) and of the quiz (forms)") +
           helpEntry("  --output FILE",
                     "write to FILE instead of standard output. A regular file (or a new one) "
                     "is replaced only when complete, keeping its permissions and, where "
                     "allowed, its owner; a failed run leaves it as it was. A file with several "
                     "hard links is split off from them: the other names keep the old content. "
                     "A symbolic link is followed; a device, a FIFO or a terminal is written "
                     "straight through. '-' is standard output; an open descriptor by name "
                     "(/dev/stdout, /dev/fd/3) is written where it stands, as a redirection left "
                     "it (>> appends)") +
           helpEntry("  --help", "show this text") + helpEntry("  --version", "show the version") +
           R"(
Examples:
  pelworth-sheet --level 3 --count 5 --format json
  pelworth-sheet --level 1-3,15 --count 5 --answers --format pdf -o sheet.pdf
  pelworth-sheet --level random --count 20 --seed 2026 --answers --columns 2
)";
}

}  // namespace pelworth::sheet
