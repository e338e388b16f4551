#pragma once

// What a pupil typed as the answer to "x = ?". The offline answer page reads it with the same
// grammar in its script (src/worksheet/page/answer.js); both are checked against the one table
// of cases in tests/data/answers.json.

#include <string>
#include <string_view>
#include <vector>

namespace pelworth {

struct TypedAnswer {
    enum class Kind {
        empty,  // nothing but spaces: the field is left unmarked
        hint,  // something that is no whole number: 整数で答えましょう, and not counted wrong
        whole,  // a whole number, in `value`
    };
    Kind kind = Kind::empty;
    // For `whole` only: the decimal text with no plus sign and no leading zeros ("-4", "0",
    // "123"). It stays text so that a number of any length fits.
    std::string value;
};

// Reads half-width and full-width digits, every dash a keyboard or an input method gives for
// minus, a leading plus, an optional "x =" in half or full width, and spaces (tab, U+3000)
// around each part. Text that is no UTF-8 is a hint.
TypedAnswer readAnswer(std::string_view utf8);

// Whether `typed` is the whole number x.
bool isAnswer(const TypedAnswer& typed, int x);

// The ways a Japanese pupil commonly writes x, for a system that compares answers as text (a
// quiz's short-answer question): half- and full-width digits, with "x=" or "ｘ＝" or without,
// "x = " with spaces and "x=" before full-width digits, for a positive x a plus sign (+, ＋),
// and for a negative x each minus a keyboard or an input method gives (-, －, −, ー). The first
// is the plain ASCII form. Every form reads back as x.
std::vector<std::string> typedForms(int x);

// A regular expression that matches exactly the texts readAnswer() reads as the whole number
// x, built from the same table of characters: for a quiz that checks an answer by a pattern
// (a Google Forms response validation). It uses only what JavaScript's RegExp and RE2 read
// alike: literal characters, classes, non-capturing groups, "*" and "?", anchors.
std::string answerPattern(int x);

// Every character that reads as the grammar's ASCII character `ascii` (a digit, '-', '+', 'x',
// '=' or ' '): itself first, then its aliases in the grammar's table, in its order. For a
// writer that lists the ways of typing an answer, so that a new alias reaches the list too.
std::vector<std::string> spellingsOf(char ascii);

}  // namespace pelworth
