#include "web_sheet.h"

#include <memory>
#include <utility>

#include "equation_html.h"
#include "equation_mathml.h"
#include "equation_reading.h"
#include "equation_text.h"
#include "escaping.h"
#include "json_writer.h"
#include "quoting.h"
#include "sheet.h"
#include "uniform_source.h"
#include "writer_factory.h"

namespace pelworth::web {

using sheet::Options;
using namespace worksheet;
using text::jsonString;

namespace {

// How often a long run tells how far it is.
constexpr std::size_t kProgressStep = 500;

// Passes each problem on and counts them.
class CountingWriter final : public SheetWriter {
  public:
    CountingWriter(SheetWriter& next, std::size_t total, const Progress& progress)
        : next_(next), total_(total), progress_(progress) {}
    void begin(Sheet heading) override { next_.begin(std::move(heading)); }
    void add(Problem problem) override {
        next_.add(std::move(problem));
        if (++made_ % kProgressStep == 0 && progress_) progress_(made_, total_);
    }
    void finish() override {
        next_.finish();
        if (progress_) progress_(made_, total_);
    }

  private:
    SheetWriter& next_;
    std::size_t total_;
    std::size_t made_ = 0;
    const Progress& progress_;
};

using sheet::Refusal;
using Read = std::variant<Options, Refusal>;

// What a browser cannot do with files, or nothing when the options ask for none.
std::optional<Refusal> refusedFiles(const Options& options) {
    if (options.output && *options.output != "-") {
        return Refusal{"--output: no files here; the sheet goes to standard output",
                       "ここではファイルに書けません。シートはこのページが保存します。",
                       "--output"};
    }
    if (options.uniformsPath) {
        return Refusal{"--uniforms: no files here; give --seed instead",
                       "ここでは値のファイルは使えません。シードを指定してください。",
                       "--uniforms"};
    }
    return std::nullopt;
}

// The options of `args` when neither they nor `refused` refuse them.
template <typename Check>
Read readChecked(const std::vector<std::string>& args, Check refused) {
    if (auto nul = refusedNul(args)) return *std::move(nul);
    Read read = sheet::readOptions(args);
    if (const auto* options = std::get_if<Options>(&read)) {
        if (auto refusal = refused(*options)) return *std::move(refusal);
    }
    return read;
}

std::string jsonArray(const std::vector<std::string>& items) {
    std::string json = "[";
    for (const std::string& item : items) {
        if (json.size() > 1) json += ',';
        json += item;
    }
    return json + "]";
}

std::string mathElement(const Equation& equation) {
    return "<math display=\"block\">" + mathml(equation) + "</math>";
}

// What the drill window puts on the clipboard: the equation line, or the numerator, bar and
// denominator lines of a stacked problem.
std::string clipboardText(const Problem& problem) {
    std::string text;
    for (const std::string& line : problem.lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string stepsOf(const Equation& equation) {
    std::vector<std::string> steps;
    for (const Step& step : workedSteps(equation)) {
        steps.push_back("{\"do\":" + jsonString(step.note) + ",\"eq\":" + jsonString(step.line) +
                        ",\"mathml\":" + jsonString(mathElement(step.equation)) +
                        ",\"reading\":" + jsonString(reading(step.equation)) + "}");
    }
    return jsonArray(steps);
}

}  // namespace

std::optional<Refusal> refusedNul(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg.find('\0') != std::string::npos) {
            return Refusal{
                "an argument holds a NUL byte, which no command line carries: " + quoted(arg),
                "指定に NUL 文字は使えません (" + sheet::japaneseValue(arg) + ")。", ""};
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> readArgumentList(std::string_view bytes) {
    constexpr std::size_t kSizeBytes = 4;
    std::vector<std::string> args;
    while (!bytes.empty()) {
        if (bytes.size() < kSizeBytes) return std::nullopt;
        std::size_t size = 0;
        for (std::size_t i = kSizeBytes; i-- > 0;) {
            size = (size << 8) | static_cast<unsigned char>(bytes[i]);
        }
        bytes.remove_prefix(kSizeBytes);
        if (size > bytes.size()) return std::nullopt;
        args.emplace_back(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    return args;
}

Read readSheetOptions(const std::vector<std::string>& args) {
    return readChecked(args, [](const Options& options) -> std::optional<Refusal> {
        if (auto files = refusedFiles(options)) return files;
        if (options.format == Format::pdf) {
            return Refusal{"--format: pdf is typeset by the desktop's pelworth-sheet only",
                           "PDF はデスクトップの pelworth-sheet で作ります。ここでは印刷から PDF "
                           "に保存してください。",
                           "--format"};
        }
        return std::nullopt;
    });
}

Read readPrintOptions(const std::vector<std::string>& args) {
    return readChecked(args, refusedFiles);
}

std::string refusalJson(const Refusal& refusal) {
    return "{\"error\":" + jsonString(refusal.message) +
           ",\"message\":" + jsonString(refusal.japanese) +
           ",\"option\":" + jsonString(refusal.option) + "}";
}

std::string fieldWhole(std::string_view text) {
    constexpr std::string_view kIdeographicSpace = "\u3000";
    constexpr std::string_view kFullWidthDigits = "０１２３４５６７８９";
    constexpr std::string_view kFullWidthMinus = "－";
    constexpr std::size_t kWide = 3;  // the bytes of each of them in UTF-8
    const auto trim = [&](std::string_view& rest) {
        for (bool again = true; again;) {
            again = false;
            if (rest.starts_with(' ') || rest.starts_with('\t')) {
                rest.remove_prefix(1);
                again = true;
            } else if (rest.starts_with(kIdeographicSpace)) {
                rest.remove_prefix(kWide);
                again = true;
            }
            if (rest.ends_with(' ') || rest.ends_with('\t')) {
                rest.remove_suffix(1);
                again = true;
            } else if (rest.ends_with(kIdeographicSpace)) {
                rest.remove_suffix(kWide);
                again = true;
            }
        }
    };
    std::string_view rest = text;
    trim(rest);
    std::string out;
    while (!rest.empty()) {
        if (rest.size() >= kWide && rest.substr(0, kWide) == kFullWidthMinus) {
            out += '-';
            rest.remove_prefix(kWide);
            continue;
        }
        const std::size_t digit = kFullWidthDigits.find(rest.substr(0, kWide));
        if (rest.size() >= kWide && digit != std::string_view::npos && digit % kWide == 0) {
            out += static_cast<char>('0' + digit / kWide);
            rest.remove_prefix(kWide);
            continue;
        }
        out += rest.front();
        rest.remove_prefix(1);
    }
    return out;
}

void writeSheet(Options options, Sink& sink, const Progress& progress) {
    Worksheet& sheet = options.worksheet;
    sheet.seed = sheet.seed.value_or(clockSeed());
    const Remake remake = [&options](const Worksheet& made) {
        return sheet::commandLine(options, made);
    };
    const auto writer = makeTextualWriter(options.format, sheet, remake, sink);
    CountingWriter counting(*writer, sheet.problemCount(), progress);
    makeVersions(sheet, remake, counting);
}

std::string printedSheetJson(Options options, const std::string& pdfName,
                             const Progress& progress) {
    options.format = Format::pdf;
    options.output = pdfName;
    Worksheet& sheet = options.worksheet;
    sheet.seed = sheet.seed.value_or(clockSeed());
    const Remake remake = [&options](const Worksheet& made) {
        return sheet::commandLine(options, made);
    };
    SheetCollector collector;
    CountingWriter counting(collector, sheet.problemCount(), progress);
    makeVersions(sheet, remake, counting);

    const bool steps = sheet.key == Key::steps;
    std::vector<std::string> sheets;
    for (const Sheet& made : collector.sheets()) {
        std::vector<std::string> problems;
        problems.reserve(made.problems.size());
        for (const Problem& problem : made.problems) {
            problems.push_back("{\"level\":" + std::to_string(problem.level) +
                               ",\"mathml\":" + jsonString(mathElement(problem.equation)) +
                               ",\"reading\":" + jsonString(reading(problem.equation)) +
                               ",\"answer\":" + jsonString(problem.answer) +
                               ",\"x\":" + std::to_string(problem.x) +
                               (steps ? ",\"steps\":" + stepsOf(problem.equation) : std::string()) +
                               "}");
        }
        sheets.push_back(
            "{\"title\":" + jsonString(titleLine(made)) + ",\"version\":" +
            jsonString(made.version) + ",\"command\":" + jsonString(made.command) + ",\"seed\":" +
            (made.seed ? "\"" + std::to_string(*made.seed) + "\"" : std::string("null")) +
            ",\"problems\":" + jsonArray(problems) + "}");
    }
    return "{\"sheets\":" + jsonArray(sheets) + ",\"key\":" +
           jsonString(sheet.key == Key::none      ? "none"
                      : sheet.key == Key::answers ? "answers"
                                                  : "steps") +
           ",\"columns\":" + std::to_string(sheet.columns.value_or(kDefaultPdfColumns)) +
           ",\"space\":" + jsonString(spaceName(sheet.space)) +
           ",\"size\":" + jsonString(sizeName(sheet.size)) + "}";
}

std::string describeJson(const Options& options) {
    const Worksheet& sheet = options.worksheet;
    std::vector<std::string> levels;
    for (const int level : sheet.levels.levels()) levels.push_back(std::to_string(level));
    const auto optional = [](const auto& value, auto write) {
        return value ? write(*value) : std::string("null");
    };
    const auto decimal = [](auto value) { return std::to_string(value); };
    return "{\"levels\":" + jsonArray(levels) +
           ",\"levelText\":" + jsonString(LevelList::of(sheet.levels.levels()).text()) +
           ",\"random\":" + (sheet.levels.isRandom() ? "true" : "false") +
           ",\"count\":" + std::to_string(sheet.count) +
           ",\"problemCount\":" + std::to_string(sheet.problemCount()) +
           ",\"versions\":" + std::to_string(sheet.versions) + ",\"key\":" +
           jsonString(sheet.key == Key::none      ? "none"
                      : sheet.key == Key::answers ? "answers"
                                                  : "steps") +
           ",\"title\":" + optional(sheet.title, jsonString) +
           ",\"shownTitle\":" + jsonString(sheet.shownTitle()) +
           ",\"columns\":" + optional(sheet.columns, decimal) +
           ",\"space\":" + jsonString(spaceName(sheet.space)) +
           ",\"size\":" + jsonString(sizeName(sheet.size)) +
           ",\"questionType\":" + jsonString(questionTypeName(sheet.questionType)) + ",\"seed\":" +
           optional(sheet.seed, [](auto seed) { return "\"" + std::to_string(seed) + "\""; }) +
           ",\"format\":" + jsonString(formatName(options.format)) + "}";
}

std::string problemJson(const Problem& problem) {
    std::vector<std::string> lines;
    for (const std::string& line : problem.lines) lines.push_back(jsonString(line));
    return "{\"level\":" + std::to_string(problem.level) +
           ",\"equation\":" + jsonString(inlineText(problem.equation)) +
           ",\"lines\":" + jsonArray(lines) + ",\"answer\":" + jsonString(problem.answer) +
           ",\"x\":" + std::to_string(problem.x) +
           ",\"text\":" + jsonString(clipboardText(problem)) +
           ",\"html\":" + jsonString(equationHtml(problem.equation)) +
           ",\"mathml\":" + jsonString(mathElement(problem.equation)) +
           ",\"reading\":" + jsonString(reading(problem.equation)) + "}";
}

std::string stepsJson(const Problem& problem) { return stepsOf(problem.equation); }

}  // namespace pelworth::web
