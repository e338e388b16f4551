#include "anki_writer.h"

#include <vector>

#include "equation_tex.h"
#include "html_writer.h"
#include "quoting.h"
#include "worked_steps.h"

namespace pelworth::worksheet {

namespace {

// TeX as MathJax finds it in a field: inline, between \( and \).
std::string math(const Equation& equation) { return htmlText("\\(" + tex(equation) + "\\)"); }

std::string back(const Problem& problem, Key key) {
    std::string out = math(Equation{{timesX(1)}, {problem.x}});
    if (key != Key::steps) return out;
    for (const Step& step : workedSteps(problem.equation)) {
        out += "<br>" + math(step.equation) + " " + htmlText(step.note);
    }
    return out;
}

// What names a sheet's problems: its seed, or for replayed values (which have none) a hash of
// the values' file name.
std::string sheetId(const Sheet& sheet) {
    constexpr std::string_view kSeed = "seed ";
    if (sheet.origin.starts_with(kSeed)) return sheet.origin.substr(kSeed.size());
    return "uniforms-" + pageHash(sheet.origin);
}

std::string line(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& field : fields) {
        if (!out.empty()) out += '\t';
        out += ankiField(field);
    }
    return out + '\n';
}

}  // namespace

std::string ankiField(std::string_view text) {
    if (text.find_first_of("\"\t\n\r") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char ch : text) {
        out += ch;
        if (ch == '"') out += '"';
    }
    return out + '"';
}

AnkiWriter::AnkiWriter(const Worksheet& worksheet, Sink& sink)
    : key_(worksheet.key),
      levels_(worksheet.levels.text()),
      count_(worksheet.count),
      severalVersions_(worksheet.versions > 1),
      sink_(sink) {}

void AnkiWriter::begin(Sheet heading) {
    if (!headersWritten_) {
        // The separator comes first: the names of the columns are separated by it.
        sink_.write(
            "#separator:tab\n#html:true\n#guid column:1\n#tags column:4\n#deck column:5\n"
            "#columns:GUID\tFront\tBack\tTags\tDeck\n");
        headersWritten_ = true;
    }
    idPrefix_ = "pelworth-" + sheetId(heading) + "-" + levels_ + "-" + std::to_string(count_) + "-";
    // A deck column, unlike a #deck: header, makes the deck when it does not exist yet.
    deck_ = oneLine(heading.title);
    if (severalVersions_) deck_ += "::" + heading.version;
    number_ = 0;
}

void AnkiWriter::add(Problem problem) {
    ++number_;
    sink_.write(
        line({idPrefix_ + std::to_string(number_), math(problem.equation), back(problem, key_),
              "pelworth level-" + std::to_string(problem.level), deck_}));
}

}  // namespace pelworth::worksheet
