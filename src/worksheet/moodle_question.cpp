#include "moodle_question.h"

#include <algorithm>
#include <iterator>

#include "answer_grammar.h"
#include "equation_tex.h"
#include "escaping.h"
#include "quoting.h"
#include "worked_steps.h"

namespace pelworth::worksheet {

namespace {

std::string inlineMath(const Equation& equation) { return "\\(" + tex(equation) + "\\)"; }

bool isAscii(std::string_view spelling) {
    return spelling.size() == 1 && static_cast<unsigned char>(spelling.front()) < 0x80;
}

// A capital letter, ASCII or full-width (U+FF21 to U+FF3A: EF BC A1 to EF BC BA). Moodle
// compares a short answer ignoring case, so a capital x is right wherever its small letter is
// listed.
bool isCapital(std::string_view spelling) {
    if (isAscii(spelling)) return spelling.front() >= 'A' && spelling.front() <= 'Z';
    return spelling.size() == 3 && spelling.starts_with("\xEF\xBC") &&
           static_cast<unsigned char>(spelling[2]) >= 0xA1 &&
           static_cast<unsigned char>(spelling[2]) <= 0xBA;
}

// What may come before the number: nothing, or "x=" of each spelling of x and of "=" (a pupil
// switches the input method between them: "x＝4"), and "x = " with a space either side, of one
// width as a keyboard of that width types it ("ｘ ＝ ４").
std::vector<std::string> prefixes() {
    std::vector<std::string> all{""};
    std::vector<std::string> spaced;
    for (const std::string& letter : spellingsOf('x')) {
        if (isCapital(letter)) continue;
        for (const std::string& equals : spellingsOf('=')) {
            all.push_back(letter + equals);
            if (isAscii(letter) == isAscii(equals)) spaced.push_back(letter + " " + equals + " ");
        }
    }
    all.insert(all.end(), spaced.begin(), spaced.end());
    return all;
}

// The signs x may be written with: each minus for a negative x, none or each plus for a
// positive one, and any of these for 0 ("-0" and "+0" read as 0).
std::vector<std::string> signs(int x) {
    std::vector<std::string> all;
    if (x >= 0) {
        all.emplace_back();
        std::ranges::copy(spellingsOf('+'), std::back_inserter(all));
    }
    if (x <= 0) std::ranges::copy(spellingsOf('-'), std::back_inserter(all));
    return all;
}

// |x| in each width of digits, ASCII first: "４" is the second spelling of "4" as "０" is of "0".
std::vector<std::string> magnitudes(int x) {
    const std::string digits = std::to_string(x < 0 ? -static_cast<long long>(x) : x);
    std::vector<std::string> all(spellingsOf('0').size());
    for (const char digit : digits) {
        const std::vector<std::string> spellings = spellingsOf(digit);
        for (std::size_t width = 0; width < all.size(); ++width) all[width] += spellings[width];
    }
    return all;
}

// Every way of writing x as a prefix, a sign and digits of one width that the answer grammar
// reads as x, the plain ASCII one first: Moodle compares each with the typed text, and trims
// only ASCII spaces at its ends.
std::vector<std::string> typedAnswers(int x) {
    std::vector<std::string> all;
    for (const std::string& prefix : prefixes()) {
        for (const std::string& sign : signs(x)) {
            for (const std::string& number : magnitudes(x)) all.push_back(prefix + sign + number);
        }
    }
    return all;
}

// A category's name as Moodle keeps it, one character for one. Moodle strips what looks like
// an HTML tag from the name (PHP's strip_tags): a "<" before anything but a space drops all
// up to the next ">", or all that follows, levels and version included, so that versions
// merge into one category; each "<" is written "＜". Its GIFT importer reads "&&092;" after
// "$CATEGORY:" as a backslash (its own stand-in for an escaped one), which the XML importer
// does not: the sequence is broken by a full-width "＆", so that both files name one category.
std::string keptByMoodle(std::string_view name) {
    std::string kept;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            kept += "＜";
        } else if (name.substr(i).starts_with("&&092;")) {
            kept += "&＆";
            ++i;
        } else {
            kept += name[i];
        }
    }
    return kept;
}

}  // namespace

std::string categoryName(const Sheet& sheet) {
    const std::string title = basicPlaneOnly(oneLine(sheet.title));
    const std::string rest = basicPlaneOnly(
        oneLine("（レベル " + shortLevels(sheet.levels) + "）" + versionLabel(sheet)));
    const std::size_t room = kMaxCategoryName - characterCount(rest);
    return keptByMoodle(middleElided(title, room) + rest);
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
    if (type == QuestionType::shortAnswer) return typedAnswers(problem.x);
    return {std::to_string(problem.x)};
}

}  // namespace pelworth::worksheet
