#include "gift_writer.h"

#include "escaping.h"
#include "moodle_question.h"
#include "quoting.h"

namespace pelworth::worksheet {

namespace {

using text::giftText;

// The category line: Moodle's importer unescapes nothing after "$CATEGORY:" but a doubled
// backslash.
std::string categoryLine(const Sheet& sheet) {
    return "$CATEGORY: " + text::giftCategory(categoryPath(sheet));
}

std::string answersOf(const Problem& problem, QuestionType type) {
    const std::vector<std::string> answers = acceptedAnswers(problem, type);
    // Moodle's importer takes an answer of "0" for no answer, and refuses the whole file: 0 is
    // written with its tolerance, "0:0", as the other answers could be.
    if (type == QuestionType::numerical) {
        return "#" + answers.front() + (answers.front() == "0" ? ":0" : "");
    }
    std::string out;
    for (const std::string& answer : answers) {
        out += (out.empty() ? "=" : " =") + giftText(answer);
    }
    return out;
}

}  // namespace

std::string renderGift(const std::vector<Sheet>& sheets, Key key, QuestionType type) {
    std::string out;
    for (const Sheet& sheet : sheets) {
        // A comment line, which the importer skips: what makes this sheet again.
        out += "// " + oneLine(sheet.command) + "\n" + categoryLine(sheet) + "\n\n";
        for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
            const Problem& problem = sheet.problems[i];
            out += "::" + giftText(questionName(sheet, i + 1)) + "::[html]" +
                   giftText(questionHtml(problem)) + "{" + answersOf(problem, type);
            if (key == Key::steps) out += "####[html]" + giftText(stepsHtml(problem));
            out += "}\n\n";
        }
    }
    return out;
}

}  // namespace pelworth::worksheet
