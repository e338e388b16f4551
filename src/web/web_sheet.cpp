#include "web_sheet.h"

#include <memory>
#include <utility>

#include "equation_html.h"
#include "equation_mathml.h"
#include "equation_reading.h"
#include "equation_text.h"
#include "escaping.h"
#include "json_writer.h"
#include "sheet.h"
#include "uniform_source.h"
#include "writer_factory.h"

namespace pelworth::web {

using sheet::Options;
using sheet::UsageError;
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

void refuseFiles(const Options& options) {
    if (options.output)
        throw UsageError("--output: no files here; the sheet goes to standard output");
    if (options.uniformsPath) throw UsageError("--uniforms: no files here; give --seed instead");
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

std::vector<std::string> splitArguments(std::string_view text) {
    std::vector<std::string> args;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        args.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return args;
}

Options parseSheetOptions(const std::vector<std::string>& args) {
    Options options = sheet::parseOptions(args);
    refuseFiles(options);
    if (options.format == Format::pdf) {
        throw UsageError("--format: pdf is typeset by the desktop's pelworth-sheet only");
    }
    return options;
}

void writeSheet(Options options, Sink& sink, const Progress& progress) {
    Worksheet& sheet = options.worksheet;
    sheet.seed = sheet.seed.value_or(clockSeed());
    const Remake remake = [&options](const Worksheet& made) {
        return sheet::commandLine(options, made);
    };
    const auto writer = makeTextualWriter(options.format, sheet, sink);
    CountingWriter counting(*writer, sheet.problemCount(), progress);
    makeVersions(sheet, remake, counting);
}

std::string printedSheetJson(Options options, const std::string& pdfName,
                             const Progress& progress) {
    refuseFiles(options);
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
        sheets.push_back("{\"title\":" + jsonString(titleLine(made)) + ",\"version\":" +
                         jsonString(made.version) + ",\"command\":" + jsonString(made.command) +
                         ",\"origin\":" + jsonString(originLabel(made)) +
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
