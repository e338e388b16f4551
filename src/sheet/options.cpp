#include "options.h"

#include <initializer_list>
#include <iterator>
#include <string_view>

#include "levels.h"
#include "quoting.h"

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

// One of `choices`, given by its name as `nameOf` writes it (and the recorded command repeats
// it); anything else is refused with every name.
template <typename Choice>
Choice parseChoice(const std::string& option, const std::string& text,
                   std::initializer_list<Choice> choices, std::string (*nameOf)(Choice)) {
    for (const Choice choice : choices) {
        if (text == nameOf(choice)) return choice;
    }
    std::string names;
    for (const Choice choice : choices) {
        if (!names.empty()) names += choice == *std::rbegin(choices) ? " or " : ", ";
        names += "'" + nameOf(choice) + "'";
    }
    throw UsageError(option + ": expected " + names + ", got " + quoted(text));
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
    bool answers = false;
    bool steps = false;  // implies the answers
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
            options.format =
                parseChoice(name, value(),
                            {Format::text, Format::json, Format::pdf, Format::html, Format::gift,
                             Format::moodle, Format::anki, Format::forms},
                            formatName);
        } else if (name == "--question-type") {
            sheet.questionType =
                parseChoice(name, value(), {QuestionType::numerical, QuestionType::shortAnswer},
                            questionTypeName);
        } else if (name == "--answers") {
            answers = flag();
        } else if (name == "--steps") {
            steps = flag();
        } else if (name == "--versions") {
            sheet.versions = parseBounded(name, value(), 1, kMaxVersions);
            versionsGiven = true;
        } else if (name == "--columns") {
            sheet.columns = parseBounded(name, value(), 1, kMaxColumns);
        } else if (name == "--space") {
            sheet.space =
                parseChoice(name, value(), {Space::none, Space::small, Space::large}, spaceName);
        } else if (name == "--size") {
            sheet.size =
                parseChoice(name, value(), {PrintSize::normal, PrintSize::large}, sizeName);
        } else if (name == "--title") {
            sheet.title = parseTitle(value());
        } else if (name == "--output" || name == "-o") {
            options.output = value();
            if (options.output->empty()) throw UsageError("--output: the file name is empty");
        } else {
            throw UsageError("unknown option " + quoted(args[i]) + " (see --help)");
        }
    }
    if (steps) {
        sheet.key = Key::steps;
    } else if (answers) {
        sheet.key = Key::answers;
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
    return options;
}

std::string commandLine(const Options& options, const Worksheet& worksheet) {
    return sheetCommand(worksheet, options.format, options.uniformsPath, options.output);
}

std::string usageText() {
    return R"(Usage: pelworth-sheet [options]
Makes worksheets of practice problems for linear equations in one unknown.

  --level LIST     levels 1 to 18: one level, a list with ranges such as 1-3,7,15
                   (COUNT problems of each, in list order), or 'random' (a fresh level
                   before each of COUNT problems); default 1
  --count N        problems per listed level, 1 to 10000 (default 10); a run
                   holds at most 100000 problems in all, of all versions
  --seed S         seed of the random source, 0 to 2^64-1; the same seed and options give
                   the same sheet (default: taken from the clock and shown in the header)
  --uniforms FILE  replay uniform values u (0 <= u < 1), one decimal number per line
                   of at most 100 characters, instead of a random source; '-' reads
                   standard input; each line is read when its value is needed
  --format F       text (default): numbered problems, UTF-8
                   json: JSON Lines, {"level", "lines", "answer", "x"} per problem
                   pdf: a printable A4 worksheet; needs --output
                   html: a page that checks each answer in the browser, offline
                   gift: Moodle's GIFT text, one question per problem, for its
                   question bank (Import, GIFT format)
                   moodle: Moodle XML, the same questions (Import, Moodle XML format)
  --question-type T
                   how Moodle marks each answer (gift and moodle): numerical (the
                   default) takes a number in ASCII digits only; shortanswer takes
                   each way a pupil writes it: 4, ４, －4, x=4, ｘ＝４, …
                   anki: notes for Anki's text import (File > Import), one per problem
                   forms: a Google Apps Script that makes a Google Forms quiz
  --answers        add an answer key (text and pdf)
  --steps          add the worked steps, one operation a line with its note, under
                   each answer of the key (implies --answers); json: "steps" after "x",
                   a list of {"do": NOTE, "eq": LINE}; gift and moodle: each question's
                   general feedback
  --versions N     N sheets of the same options, 1 to 40, labelled A, B, … in the title
                   and the footer; version k (A = 0) takes the seed S + k, so version A
                   is the sheet of S and each records the command that makes it alone;
                   the answer keys of all versions follow at the end. json: "version"
                   after "level". Not with --uniforms
  --columns N      problems side by side, 1 to 4 (text: default 1; pdf: default 2, the most
                   a level's problems take: fewer when one of them would not fit)
  --space S        room to work under each problem (pdf): none, small (default) or
                   large
  --size S         type size (pdf): normal (default) or large, about one and a half
                   times, for low vision or a projector
  --title TEXT     the sheet's title (text, pdf and html), the deck of anki, the quiz
                   of forms
  --output FILE    write to FILE instead of standard output. A regular file (or a new
                   one) is replaced only when complete, keeping its permissions and,
                   where allowed, its owner; a failed run leaves it as it was. A file
                   with several hard links is split off from them: the other names keep
                   the old content. A symbolic link is followed; a device, a FIFO or a
                   terminal is written straight through. '-' is standard output; an open
                   descriptor by name (/dev/stdout, /dev/fd/3) is written where it stands,
                   as a redirection left it (>> appends)
  --help           show this text
  --version        show the version

Examples:
  pelworth-sheet --level 3 --count 5 --format json
  pelworth-sheet --level 1-3,15 --count 5 --answers --format pdf --output sheet.pdf
  pelworth-sheet --level random --count 20 --seed 2026 --answers --columns 2
)";
}

}  // namespace pelworth::sheet
