#include "moodle_question.h"

#include "answer_grammar.h"
#include "equation_tex.h"
#include "escaping.h"
#include "quoting.h"
#include "worked_steps.h"

namespace pelworth::worksheet {

namespace {

std::string inlineMath(const Equation& equation) { return "\\(" + tex(equation) + "\\)"; }

}  // namespace

std::string categoryName(const Sheet& sheet) {
    const std::string title = basicPlaneOnly(oneLine(sheet.title));
    const std::string rest = basicPlaneOnly(
        oneLine("（レベル " + shortLevels(sheet.levels) + "）" + versionLabel(sheet)));
    const std::size_t room = kMaxCategoryName - characterCount(rest);
    return middleElided(title, room) + rest;
}

std::string categoryPath(const Sheet& sheet) {
    std::string path;
    for (const char ch : categoryName(sheet)) {
        path += ch;
        if (ch == '/') path += '/';
    }
    return path;
}

std::string questionName(const Sheet& sheet, std::size_t number) {
    return (sheet.version.empty() ? "" : sheet.version + "-") + std::to_string(number);
}

std::string questionHtml(const Problem& problem) { return inlineMath(problem.equation); }

std::string stepsHtml(const Problem& problem) {
    std::string html;
    for (const Step& step : workedSteps(problem.equation)) {
        if (!html.empty()) html += "<br>";
        // An ideographic space keeps the note apart from the equation, as HTML keeps no run
        // of plain spaces.
        html += inlineMath(step.equation) + "\u3000" + text::html(step.note);
    }
    return html;
}

std::vector<std::string> acceptedAnswers(const Problem& problem, QuestionType type) {
    if (type == QuestionType::shortAnswer) return typedForms(problem.x);
    return {std::to_string(problem.x)};
}

}  // namespace pelworth::worksheet
