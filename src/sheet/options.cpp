/*
 * Turns pelworth-sheet's arguments into Options and writes its --help text. readOptions walks the
 * arguments once, taking --name=value or a value from the next argument. Each value goes through a
 * small reader that fills a Refusal on failure, and the first refusal ends the walk. refusedRun
 * then checks limits that depend on several options together. Each refusal holds an English and a
 * Japanese message, naming the option through kOptionNames. parseOptions throws the English one as
 * a UsageError, and usageText lays the help out in 80 columns with helpEntry and choiceEntry.
 */
#include "options.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "forms_writer.h"
#include "levels.h"
#include "quoting.h"
#include "uniforms_file.h"

namespace pelworth::sheet {

using namespace worksheet;

namespace {

// What the web page calls each option, in its Japanese messages.
struct OptionName {
    std::string_view option;
    std::string_view japanese;
};
// -o shares the Japanese name of --output; an option missing from this table is shown quoted by
// japaneseName instead.
constexpr OptionName kOptionNames[] = {
    {"--level", "レベル"},
    {"--count", "問題数"},
    {"--seed", "シード"},
    {"--versions", "版の数"},
    {"--columns", "列の数"},
    {"--title", "題名"},
    {"--format", "形式"},
    {"--question-type", "Moodle の答え方"},
    {"--space", "計算の余白"},
    {"--size", "文字の大きさ"},
    {"--uniforms", "値のファイル"},
    {"--output", "出力先"},
    {"-o", "出力先"},
    {"--answers", "解答"},
    {"--steps", "解き方"},
};

// Matches the whole name, so readOptions must already have cut an argument such as --count=5 at
// its '='; an unknown name comes back printable and in corner brackets.
std::string japaneseName(std::string_view option) {
    for (const OptionName& name : kOptionNames) {
        if (name.option == option) return std::string(name.japanese);
    }
    return "「" + printable(option) + "」";
}

// `option` is the flag the refusal is about; the run-wide conflicts and unknown options leave it
// empty.
Refusal refusal(std::string message, std::string japanese, std::string_view option = {}) {
    return {std::move(message), std::move(japanese), std::string(option)};
}

// A value that cannot be used, said in both languages after the rule it breaks.
Refusal refusedValue(std::string_view option, const std::string& text, const std::string& rule,
                     const std::string& japaneseRule) {
    // Example: --count 0 against 1 to kMaxCount gives '--count: expected a whole number from 1 to
    // …, got' followed by the quoted text.
    return refusal(std::string(option) + ": expected " + rule + ", got " + quoted(text),
                   japaneseName(option) + "は" + japaneseRule + "です (" + japaneseValue(text) +
                       "は使えません)。",
                   option);
}

// Both bounds are inclusive; text that parseWhole gives no value for and a number out of range get
// the same message.
std::optional<int> readBounded(std::string_view option, const std::string& text, int lowest,
                               int highest, Refusal& why) {
    const auto value = parseWhole<int>(text);
    if (!value || *value < lowest || *value > highest) {
        why = refusedValue(
            option, text,
            "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest),
            " " + std::to_string(lowest) + " から " + std::to_string(highest) + " までの整数");
        return std::nullopt;
    }
    return value;
}

// The message spells out 2^64-1, the largest std::uint64_t; which texts reach that range is up to
// parseSeed.
std::optional<std::uint64_t> readSeed(const std::string& text, Refusal& why) {
    const auto seed = worksheet::parseSeed(text);
    if (!seed) {
        why = refusedValue("--seed", text, "a whole number from 0 to 18446744073709551615",
                           " 0 から 18446744073709551615 までの整数");
    }
    return seed;
}

std::optional<LevelList> readLevelList(const std::string& text, Refusal& why) {
    auto levels = LevelList::parse(text);
    if (!levels) {
        const std::string last = std::to_string(kLevelCount);
        why = refusedValue("--level", text,
                           "levels from 1 to " + last + " such as '3' or '1-3,7,15', or 'random'",
                           " 1 から " + last + " まで (3 や 1-3,7,15 のように) か random");
    }
    return levels;
}

// One of `choices`, given by its name; anything else is refused with every name.
template <typename Value>
std::optional<Value> readChoice(std::string_view option, const std::string& text,
                                std::span<const Choice<Value>> choices, Refusal& why) {
    // When the text names no choice, every name is listed in table order. Three names a, b and c
    // read "'a', 'b' or 'c'" in English, two read "'a' or 'b'", and the Japanese joins them with
    // the ideographic comma.
    const auto value = choiceNamed(choices, text);
    if (value) return value;
    std::string names;
    std::string japaneseNames;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) names += i + 1 == choices.size() ? " or " : ", ";
        if (i > 0) japaneseNames += "、";
        names += "'" + std::string(choices[i].name) + "'";
        japaneseNames += std::string(choices[i].name);
    }
    why = refusedValue(option, text, names, " " + japaneseNames + " のどれか");
    return std::nullopt;
}

// The key a flag asks for: --answers, --steps.
std::optional<Key> keyFlag(std::string_view option) {
    // Only a double-dash option is looked up, by the name after the dashes, so a single-dash
    // spelling falls to the unknown-option refusal.
    if (!option.starts_with("--")) return std::nullopt;
    return choiceNamed(keyChoices(), option.substr(2));
}

// A title goes into every sheet, which is UTF-8 throughout: bytes that are not are refused
// here, where the user can see where they are, rather than shown as U+FFFD.
std::optional<std::string> readTitle(const std::string& text, Refusal& why) {
    // The offset is counted from zero and the message from one, so a bad first byte is reported as
    // byte 1.
    if (const auto at = firstNonUtf8Byte(text)) {
        const std::string byte = std::to_string(*at + 1);
        why = refusal("--title: expected UTF-8 text, got " + quoted(text) + " (byte " + byte +
                          " is not UTF-8)",
                      "題名の " + byte + " バイト目が UTF-8 の文字ではありません (" +
                          japaneseValue(text) + ")。",
                      "--title");
        return std::nullopt;
    }
    return text;
}

// The whole run's limits, checked once every option is read.
std::optional<Refusal> refusedRun(const Options& options, bool versionsGiven) {
    const Worksheet& sheet = options.worksheet;
    // The checks run in this order, so a run breaking several of them reports only the first.
    if (sheet.seed && options.uniformsPath) {
        return refusal("--seed and --uniforms cannot be used together",
                       "シードと値のファイルは一緒に使えません。");
    }
    // Each version's seed is derived from the sheet's, which replayed values do not have.
    if (versionsGiven && options.uniformsPath) {
        return refusal("--versions and --uniforms cannot be used together",
                       "版の数と値のファイルは一緒に使えません。");
    }
    // A --help or --version run writes no sheet, so it needs no output file even with --format
    // pdf.
    if (options.format == Format::pdf && !options.output && !options.help && !options.version) {
        return refusal("--format pdf needs --output FILE", "PDF には出力先のファイルが要ります。",
                       "--format");
    }
    const std::size_t problems = sheet.problemCount();
    // The total of every version is checked before any problem is made. The message breaks it into
    // levels, --count and, only when there is more than one, --versions.
    if (problems > kMaxProblems) {
        const std::size_t levels = sheet.levels.levels().size();
        const std::string versions =
            sheet.versions > 1 ? " × --versions " + std::to_string(sheet.versions) : "";
        const std::string japaneseVersions =
            sheet.versions > 1 ? " × 版の数 " + std::to_string(sheet.versions) : "";
        return refusal("a sheet holds at most " + std::to_string(kMaxProblems) + " problems, not " +
                           std::to_string(problems) + " (" + counted(levels, "level") +
                           " × --count " + std::to_string(sheet.count) + versions + ")",
                       "1 回に作れる問題は全部で " + std::to_string(kMaxProblems) +
                           " 問までです (この指定では " + std::to_string(levels) +
                           " レベル × 問題数 " + std::to_string(sheet.count) + japaneseVersions +
                           " で " + std::to_string(problems) + " 問)。",
                       "--count");
    }
    // Checked here rather than when the script is written, after every problem was made.
    if (options.format == Format::forms && problems > kMaxFormsItems) {
        // kMaxFormsItems is compared with the same run-wide total, all versions included, so
        // lowering either --count or --versions can bring it under.
        return refusal(
            "--format forms: a script makes at most " + std::to_string(kMaxFormsItems) +
                " items, which Apps Script runs within its six minutes, not " +
                std::to_string(problems) + "; make several scripts of fewer versions or problems",
            "Google フォームのスクリプトが 1 回で作れる問題は " + std::to_string(kMaxFormsItems) +
                " 問までです (この指定では " + std::to_string(problems) +
                " 問)。版の数か問題数を減らして、いくつかのスクリプトに分けてください。",
            "--format");
    }
    return std::nullopt;
}

}  // namespace

std::string japaneseValue(std::string_view text) {
    // An empty value is named with a word of its own rather than empty corner brackets.
    return text.empty() ? "空欄" : "「" + printable(text) + "」";
}

// Options are read left to right, and a later one overwrites an earlier one, except the key flags,
// which keep the larger key. The first refusal returns at once, and the run-wide checks see only
// the final values.
std::variant<Options, Refusal> readOptions(const std::vector<std::string>& args) {
    Options options;
    Worksheet& sheet = options.worksheet;
    Refusal why;
    bool versionsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only a --name=value argument is split, at its first '='. Example: --title=a=b gives the
        // name --title and the value 'a=b', while -o=x stays whole and is refused as unknown.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // With no inline value this takes the next argument by advancing i, so the loop skips it;
        // a next argument that starts with '-' is still taken as the value.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 == args.size()) {
                why = refusal(name + ": a value is missing",
                              japaneseName(name) + "の値がありません。", name);
                return std::nullopt;
            }
            return args[++i];
        };
        // Reads the option's value with `read` into `target`; false when either is refused.
        auto set = [&](auto& target, auto read) {
            const auto text = value();
            if (!text) return false;
            auto parsed = read(*text);
            if (!parsed) return false;
            target = *std::move(parsed);
            return true;
        };
        // A flag written as --name=value is refused with the whole argument shown; a flag given
        // twice is just set again.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                why = refusal(
                    name + ": takes no value, got " + quoted(args[i]),
                    japaneseName(name) + "に値は付けられません (" + japaneseValue(args[i]) + ")。",
                    name);
                return false;
            }
            target = true;
            return true;
        };
        // These readers hold `name` and `why` by reference, which is sound because set calls them
        // within this iteration.
        auto bounded = [&](int lowest, int highest) {
            return [&, lowest, highest](const std::string& text) {
                return readBounded(name, text, lowest, highest, why);
            };
        };
        auto choice = [&](auto choices) {
            return [&, choices](const std::string& text) {
                return readChoice(name, text, choices, why);
            };
        };

        bool ok = true;
        // -h and -o are the only short names.
        if (name == "--help" || name == "-h") {
            ok = flag(options.help);
        } else if (name == "--version") {
            ok = flag(options.version);
        } else if (name == "--level") {
            ok = set(sheet.levels,
                     [&](const std::string& text) { return readLevelList(text, why); });
        } else if (name == "--count") {
            ok = set(sheet.count, bounded(1, kMaxCount));
        } else if (name == "--seed") {
            ok = set(sheet.seed, [&](const std::string& text) { return readSeed(text, why); });
        } else if (name == "--uniforms") {
            // Any text, even an empty one, is kept as the path here.
            ok = set(options.uniformsPath,
                     [](const std::string& text) { return std::optional<std::string>(text); });
        } else if (name == "--format") {
            ok = set(options.format, choice(formatChoices()));
        } else if (name == "--question-type") {
            ok = set(sheet.questionType, choice(questionTypeChoices()));
        } else if (const auto key = keyFlag(name)) {
            // The larger key wins, whichever flag comes first: --steps brings its answers.
            bool given = false;
            // flag serves here only to refuse an inline value such as --answers=yes.
            ok = flag(given);
            sheet.key = std::max(sheet.key, *key);
        } else if (name == "--versions") {
            // versionsGiven records that the option appeared, whatever its value, so even
            // --versions 1 conflicts with --uniforms.
            ok = set(sheet.versions, bounded(1, kMaxVersions));
            versionsGiven = true;
        } else if (name == "--columns") {
            ok = set(sheet.columns, bounded(1, kMaxColumns));
        } else if (name == "--space") {
            ok = set(sheet.space, choice(spaceChoices()));
        } else if (name == "--size") {
            ok = set(sheet.size, choice(sizeChoices()));
        } else if (name == "--title") {
            ok = set(sheet.title, [&](const std::string& text) { return readTitle(text, why); });
        } else if (name == "--output" || name == "-o") {
            // Only an empty name is refused here; '-' passes as any other text.
            ok = set(options.output, [&](const std::string& text) -> std::optional<std::string> {
                if (!text.empty()) return text;
                why = refusal("--output: the file name is empty", "出力先のファイル名が空です。",
                              "--output");
                return std::nullopt;
            });
        } else {
            // A stray value also lands here, since flags never take the next argument as their
            // value.
            why = refusal("unknown option " + quoted(args[i]) + " (see --help)",
                          japaneseValue(args[i]) + "という指定はありません。");
            ok = false;
        }
        if (!ok) return why;
    }
    if (auto refused = refusedRun(options, versionsGiven)) return *std::move(refused);
    return options;
}

// Only the English message reaches the UsageError; the Japanese one and the option are dropped.
Options parseOptions(const std::vector<std::string>& args) {
    auto read = readOptions(args);
    if (auto* refused = std::get_if<Refusal>(&read)) throw UsageError(refused->message);
    return std::get<Options>(std::move(read));
}

// Hands sheetCommand the options that live outside the Worksheet (format, values file and output),
// so the command it builds carries them too.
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
        // 0xE3 starts UTF-8 sequences from U+3000 on, and continuation bytes (10xxxxxx) add
        // nothing, so a full-width character counts 2 and 'é' (C3 A9) counts 1.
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
    // A lead needs one blank column before the text, so it shares the line only when it takes at
    // most 18 columns: '  --uniforms FILE' (17) does, '  --question-type T' (19) gets a line of
    // its own.
    if (at + 1 > column) {
        out += '\n';
        at = 0;
    }
    bool lineStart = true;
    for (std::size_t start = 0; start < text.size();) {
        // At the last word find() gives npos, so end is text.size() and start = end + 1 passes the
        // end. Two spaces in a row give an empty word, which still takes a separating space.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        // A break comes only before a word that is not first on its line, so a word wider than the
        // room is still written past kHelpWidth.
        if (!lineStart && at + 1 + columnsOf(word) > kHelpWidth) {
            out += '\n';
            at = 0;
            lineStart = true;
        }
        if (lineStart) {
            // at is 0 after a break, or at most column - 1 when the lead fits, so column - at
            // cannot wrap around.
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
    // nameWidth counts bytes, which matches columns for ASCII names. Each help starts two columns
    // after the longest name, e.g. names of 3 and 5 bytes put both at column 21 + 5 + 2 = 28, and
    // since no lead reaches that column the helps line up.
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
    // Defaults shown in the help come from a default-built Options, so the marked default choices
    // are those the code uses. The helpEntry with an empty lead below continues the --format text
    // in the same column.
    const Options standard;
    const Worksheet& sheet = standard.worksheet;
    std::string keys;
    // These lines come from keyChoices, the same table keyFlag reads, so every key flag the parser
    // takes is listed.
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
