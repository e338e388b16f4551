/*
 * Writes a Google Apps Script as one string: a fixed header of instructions, a QUIZZES array
 * literal with one object for each sheet, then a fixed tail whose createQuizzes turns each object
 * into a quiz. renderForms first counts the problems across all sheets and throws before writing
 * anything if there are too many. quizJson builds each sheet's object from problemJson, which adds
 * feedback only when a key is asked for. Every piece of text goes in through scriptString.
 */
#include "forms_writer.h"

#include <stdexcept>

#include "answer_grammar.h"
#include "equation_text.h"
#include "escaping.h"
#include "quoting.h"
#include "worked_steps.h"

namespace pelworth::worksheet {

using text::scriptString;

namespace {

// What the teacher reads first, and what the script does with the data below it.
constexpr std::string_view kScriptHead =
    R"(// Google フォームのテストを作る Google Apps Script です（pelworth-sheet が書きました）。
// 1. script.google.com で「新しいプロジェクト」を作り、エディタの中身をすべてこのファイルで置き換えます。
// 2. 保存して、実行する関数に createQuizzes を選び「実行」を押します（初回は権限の確認があります）。
// 3. 実行ログに出る「編集」のアドレスでテストを確かめ、「回答」のアドレスを生徒に配ります。
// 版ごとに 1 つのテストができます。
//
// Apps Script では記述式の問題に正解を登録できないため、各問題には回答の検証を付けます。
// 正しい答え（4、４、x=4、ｘ＝４ など）以外は送信できず、その場で「ちがいます」と表示されます。
// 空欄のままなら送信できます。配点は 1 問 1 点です。

)";

// The tail reads the fields title, command and problems, and for each problem title, pattern and
// feedback. These names must match the ones quizJson and problemJson write. Feedback is set only
// when the field is present and not empty.
constexpr std::string_view kScriptTail = R"(
const WRONG_ANSWER = "ちがいます。もう一度計算してみましょう。";

function createQuizzes() {
  for (const quiz of QUIZZES) {
    const form = FormApp.create(quiz.title, true);
    form.setIsQuiz(true);
    for (const problem of quiz.problems) {
      const item = form.addTextItem();
      item.setTitle(problem.title);
      item.setPoints(1);
      item.setValidation(FormApp.createTextValidation()
        .requireTextMatchesPattern(problem.pattern)
        .setHelpText(WRONG_ANSWER)
        .build());
      if (problem.feedback) {
        item.setGeneralFeedback(FormApp.createFeedback().setText(problem.feedback).build());
      }
    }
    Logger.log(quiz.title + "\n編集: " + form.getEditUrl() + "\n回答: " +
      form.getPublishedUrl() + "\n同じ問題を作り直すコマンド: " + quiz.command);
  }
}
)";

std::string feedback(const Problem& problem, Key key) {
    if (key == Key::none) return {};
    std::string answer = problem.answer;
    // Drops one leading space from the answer, so only the single space after the label separates
    // them.
    if (answer.starts_with(' ')) answer.erase(0, 1);
    std::string out = "答え " + answer;
    // A key of answers stops here. Steps add a heading, then one line for each worked step, with
    // its note in full-width parentheses.
    if (key != Key::steps) return out;
    out += "\n\n解き方";
    for (const Step& step : workedSteps(problem.equation)) {
        out += "\n" + step.line + "　（" + step.note + "）";
    }
    return out;
}

std::string problemJson(const Problem& problem, std::size_t number, Key key) {
    // `number` counts from 1, so the third problem's title starts "(3) ".
    std::string out =
        "{\"title\": " +
        scriptString("(" + std::to_string(number) + ") " + inlineText(problem.equation)) +
        ", \"pattern\": " + scriptString(answerPattern(problem.x));
    // With Key::none the field is left out, and the tail's check then skips the feedback.
    if (key != Key::none) out += ", \"feedback\": " + scriptString(feedback(problem, key));
    return out + "}";
}

std::string quizJson(const Sheet& sheet, Key key) {
    std::string out = "  {\n    \"title\": " + scriptString(oneLine(titleLine(sheet))) +
                      ",\n    \"command\": " + scriptString(oneLine(sheet.command)) +
                      ",\n    \"problems\": [\n";
    for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
        out += "      " + problemJson(sheet.problems[i], i + 1, key);
        // Every problem but the last is followed by a comma. For three problems, the first two end
        // with ",\n" and the third with "\n".
        out += i + 1 < sheet.problems.size() ? ",\n" : "\n";
    }
    return out + "    ]\n  }";
}

}  // namespace

std::string renderForms(const std::vector<Sheet>& sheets, Key key) {
    // The limit counts items across the whole script, not per quiz: three versions of 150 problems
    // make 450, which throws.
    std::size_t items = 0;
    for (const Sheet& sheet : sheets) items += sheet.problems.size();
    if (items > kMaxFormsItems) {
        throw std::length_error("a Google Forms script makes at most " +
                                std::to_string(kMaxFormsItems) + " items, not " +
                                std::to_string(items));
    }
    std::string out(kScriptHead);
    out += "const QUIZZES = [\n";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        out += quizJson(sheets[i], key);
        out += i + 1 < sheets.size() ? ",\n" : "\n";
    }
    out += "];\n";
    out += kScriptTail;
    return out;
}

}  // namespace pelworth::worksheet
