#include "command.h"

#include "quoting.h"

namespace pelworth::worksheet {

std::string formatName(Format format) {
    switch (format) {
        case Format::text:
            return "text";
        case Format::json:
            return "json";
        case Format::pdf:
            return "pdf";
        case Format::html:
            return "html";
        case Format::gift:
            return "gift";
        case Format::moodle:
            return "moodle";
        case Format::anki:
            return "anki";
        case Format::forms:
            return "forms";
    }
    return {};
}

std::string questionTypeName(QuestionType type) {
    switch (type) {
        case QuestionType::numerical:
            return "numerical";
        case QuestionType::shortAnswer:
            return "shortanswer";
    }
    return {};
}

std::string spaceName(Space space) {
    switch (space) {
        case Space::none:
            return "none";
        case Space::small:
            return "small";
        case Space::large:
            return "large";
    }
    return {};
}

std::string sizeName(PrintSize size) {
    switch (size) {
        case PrintSize::normal:
            return "normal";
        case PrintSize::large:
            return "large";
    }
    return {};
}

std::string sheetCommand(const Worksheet& worksheet, Format format,
                         const std::optional<std::string>& uniformsPath,
                         const std::optional<std::string>& outputPath) {
    std::string line = "pelworth-sheet --level " + shellWord(worksheet.levels.text()) +
                       " --count " + std::to_string(worksheet.count);
    if (worksheet.seed) line += " --seed " + std::to_string(*worksheet.seed);
    if (uniformsPath) line += " --uniforms " + shellWord(*uniformsPath);
    line += " --format " + formatName(format);
    // --steps brings its answers with it.
    if (worksheet.key == Key::answers) line += " --answers";
    if (worksheet.key == Key::steps) line += " --steps";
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
    if (outputPath) line += " --output " + shellWord(*outputPath);
    return line;
}

}  // namespace pelworth::worksheet
