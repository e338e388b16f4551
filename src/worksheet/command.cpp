#include "command.h"

#include <array>

#include "quoting.h"

namespace pelworth::worksheet {

namespace {

// The shell completions offer each value with its help line as it is: no quotes, backslashes or
// dollar signs in those of question types, spaces and sizes. The formats' table is the writers'
// table (writer_factory.cpp): each format's row names its writer.
constexpr std::array kKeys = {
    Choice<Key>{Key::answers, "answers",
                "add the answer key: after the problems (text), on pages of its own (pdf), on "
                "request after a wrong try (html), as each item's feedback (forms)"},
    Choice<Key>{
        Key::steps, "steps",
        "add the worked steps, one operation a line with its note, under each answer of "
        "the key (implies --answers); json: \"steps\" after \"x\", a list of {\"do\": NOTE, "
        "\"eq\": LINE}; gift and moodle: each question's general feedback; anki: under "
        "the answer on the back; html: 解き方 after a wrong try; forms: the feedback"},
};

constexpr std::array kQuestionTypes = {
    Choice<QuestionType>{QuestionType::numerical, "numerical", "a number in ASCII digits only"},
    Choice<QuestionType>{QuestionType::shortAnswer, "shortanswer",
                         "each way a pupil writes it: 4, ４, －4, x=4, ｘ＝４, …"},
};

constexpr std::array kSpaces = {
    Choice<Space>{Space::none, "none", "no room"},
    Choice<Space>{Space::small, "small", "about a centimetre"},
    Choice<Space>{Space::large, "large", "about three centimetres"},
};

constexpr std::array kSizes = {
    Choice<PrintSize>{PrintSize::normal, "normal", "the size of a textbook"},
    Choice<PrintSize>{PrintSize::large, "large",
                      "about one and a half times, for low vision or a projector"},
};

// The last part of a path: what the command records of the file a sheet was written to, so
// that a sheet handed out (a PDF's footer, a Moodle category's description) shows the file's
// name and not the teacher's folders, as the window's dialog records it.
std::string fileName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::span<const Choice<Key>> keyChoices() { return kKeys; }
std::span<const Choice<QuestionType>> questionTypeChoices() { return kQuestionTypes; }
std::span<const Choice<Space>> spaceChoices() { return kSpaces; }
std::span<const Choice<PrintSize>> sizeChoices() { return kSizes; }

std::string formatName(Format format) { return std::string(choiceName(formatChoices(), format)); }

std::string questionTypeName(QuestionType type) {
    return std::string(choiceName(questionTypeChoices(), type));
}

std::string spaceName(Space space) { return std::string(choiceName(spaceChoices(), space)); }

std::string sizeName(PrintSize size) { return std::string(choiceName(sizeChoices(), size)); }

std::string sheetCommand(const Worksheet& worksheet, Format format,
                         const std::optional<std::string>& uniformsPath,
                         const std::optional<std::string>& outputPath) {
    std::string line = "pelworth-sheet --level " + shellWord(worksheet.levels.text()) +
                       " --count " + std::to_string(worksheet.count);
    if (worksheet.seed) line += " --seed " + std::to_string(*worksheet.seed);
    if (uniformsPath) line += " --uniforms " + shellWord(*uniformsPath);
    line += " --format " + formatName(format);
    // One flag names the key: --steps brings its answers with it.
    if (worksheet.key != Key::none) {
        line += " --" + std::string(choiceName(keyChoices(), worksheet.key));
    }
    if (worksheet.questionType != QuestionType::numerical) {
        line += " --question-type " + questionTypeName(worksheet.questionType);
    }
    if (worksheet.versions > 1) line += " --versions " + std::to_string(worksheet.versions);
    if (worksheet.columns) line += " --columns " + std::to_string(*worksheet.columns);
    // Only the printed sheet has room to work and a size of print.
    if (format == Format::pdf && worksheet.space != Space::small) {
        line += " --space " + spaceName(worksheet.space);
    }
    if (format == Format::pdf && worksheet.size != PrintSize::normal) {
        line += " --size " + sizeName(worksheet.size);
    }
    if (worksheet.title) line += " --title " + shellWord(*worksheet.title);
    if (outputPath) line += " --output " + shellWord(fileName(*outputPath));
    return line;
}

}  // namespace pelworth::worksheet
