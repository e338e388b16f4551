#pragma once

#include <string>
#include <string_view>

namespace pelworth {

// The full-width signs of every problem text; each takes two display columns.
inline constexpr std::string_view kPlus = "＋";    // U+FF0B
inline constexpr std::string_view kMinus = "－";   // U+FF0D, also the bar of levels 15–16
inline constexpr std::string_view kEquals = "＝";  // U+FF1D

// A whole number as it is written: value itself, or value/10 or value/100 in the decimal
// levels, which keep whole numbers and only divide when they write the text.
struct Number {
    Number(int v, int s = 1) : value(v), scale(s) {}  // NOLINT(google-explicit-constructor)
    int value;
    int scale;
};

// N(v): the magnitude in plain decimal notation, never a sign: 12 → "12", 3/10 → "0.3",
// 5/100 → "0.05", 20/10 → "2".
std::string numberText(Number v);

std::string leadForm(Number v);    // " 7", " －7": a signed number starting a line
std::string joinedForm(Number v);  // "＋5", "－5": a signed number after a term
std::string bareForm(Number v);    // "12", "0", "－12": after "＝" or opening a side
std::string xTerm(int v);          // "x", "－x", "3x", "－3x"
std::string leadXTerm(int v);      // " x", " －x", " 4x", " －4x"
std::string answerLine(int a);     // " x＝3", " x＝0", " x＝－3"

// The pieces of a line joined, with one allocation for the whole line.
template <typename... Piece>
std::string concat(const Piece&... pieces) {
    std::string text;
    text.reserve((std::string_view(pieces).size() + ...));
    (text.append(pieces), ...);
    return text;
}

// Width on the window's monospace font: ASCII takes one column, every other character
// (in problem texts only the full-width signs) two.
int displayColumns(std::string_view utf8);

}  // namespace pelworth
