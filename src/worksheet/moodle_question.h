#pragma once

// What Moodle's two import formats, GIFT and Moodle XML, say alike of a sheet: its category,
// and each problem's question text, answers and worked steps. Each writer escapes these for
// its own format.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "problem.h"
#include "sheet.h"

namespace pelworth::worksheet {

// The longest name of a category that Moodle's database stores, in characters.
inline constexpr std::size_t kMaxCategoryName = 255;

// The name of a sheet's category in the question bank: its title line ("…（レベル 1-3）［B］")
// on one line, of the Basic Multilingual Plane only (basicPlaneOnly()), and within
// kMaxCategoryName characters: a long list of levels by its first entries (shortLevels()), a
// long title losing its middle to "…", as the printed title line does. Of what Moodle would
// not keep as it is, "<" is written "＜" and "&&092;" "&＆092;".
std::string categoryName(const Sheet& sheet);

// categoryName() written as a category path of Moodle, in which "/" parts a category from its
// parent and "//" stands for a "/" of the name: so the title stays one category, whatever it
// holds.
std::string categoryPath(const Sheet& sheet);

// A question's name: its number, after its version's letter when there are several ("A-3").
std::string questionName(const Sheet& sheet, std::size_t number);

// The equation as TeX between \( and \), which Moodle's MathJax filter typesets: HTML.
std::string questionHtml(const Problem& problem);

// The worked steps, one a line: each its equation in TeX and its note, "<br>" between: HTML.
std::string stepsHtml(const Problem& problem);

// The answers that earn full marks: x in ASCII digits for a numerical question; for a
// short-answer question each combination of a prefix ("", "x=", "ｘ＝", "x＝", "x = ", …), a
// sign and a width of digits that the answer grammar reads as x, the ASCII one first.
std::vector<std::string> acceptedAnswers(const Problem& problem, QuestionType type);

}  // namespace pelworth::worksheet
