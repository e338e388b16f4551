#include "moodle_writer.h"

#include "escaping.h"
#include "moodle_question.h"
#include "quoting.h"

namespace pelworth::worksheet {

namespace {

// A <text> element holding `text` on one line of the Basic Multilingual Plane, in CDATA.
std::string textElement(std::string_view text) {
    return "<text>" + text::cdata(basicPlaneOnly(oneLine(text))) + "</text>";
}

void category(std::string& out, const Sheet& sheet) {
    out += "  <question type=\"category\">\n    <category>" + textElement(categoryPath(sheet)) +
           "</category>\n    <info format=\"plain_text\">" + textElement(sheet.command) +
           "</info>\n  </question>\n";
}

void question(std::string& out, const Sheet& sheet, std::size_t number, Key key,
              QuestionType type) {
    const Problem& problem = sheet.problems[number - 1];
    const bool numerical = type == QuestionType::numerical;
    out += std::string("  <question type=\"") + (numerical ? "numerical" : "shortanswer") +
           "\">\n    <name>" + textElement(questionName(sheet, number)) +
           "</name>\n    <questiontext format=\"html\">" + textElement(questionHtml(problem)) +
           "</questiontext>\n";
    if (key == Key::steps) {
        out += "    <generalfeedback format=\"html\">" + textElement(stepsHtml(problem)) +
               "</generalfeedback>\n";
    }
    out += "    <defaultgrade>1</defaultgrade>\n";
    // Case does not matter: "X=4" is as right as "x=4".
    if (!numerical) out += "    <usecase>0</usecase>\n";
    for (const std::string& answer : acceptedAnswers(problem, type)) {
        out += "    <answer fraction=\"100\">" + textElement(answer);
        if (numerical) out += "<tolerance>0</tolerance>";
        out += "</answer>\n";
    }
    out += "  </question>\n";
}

}  // namespace

std::string renderMoodleXml(const std::vector<Sheet>& sheets, Key key, QuestionType type) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (const Sheet& sheet : sheets) {
        category(out, sheet);
        for (std::size_t number = 1; number <= sheet.problems.size(); ++number) {
            question(out, sheet, number, key, type);
        }
    }
    return out + "</quiz>\n";
}

}  // namespace pelworth::worksheet
