#include "answer_grammar.h"

#include <algorithm>
#include <array>
#include <optional>

namespace pelworth {
namespace {

// A character a pupil may type for one of the grammar's ASCII characters.
struct Alias {
    std::string_view typed;  // UTF-8
    char ascii;
};

// Each is a whole UTF-8 character: text made only of ASCII and these is valid UTF-8, so
// matching them byte by byte needs no decoder, and any other byte (a stray continuation byte,
// an overlong form, another character) ends the reading as a hint.
constexpr std::array kAliases = {
    Alias{"\uFF10", '0'}, Alias{"\uFF11", '1'}, Alias{"\uFF12", '2'}, Alias{"\uFF13", '3'},
    Alias{"\uFF14", '4'}, Alias{"\uFF15", '5'}, Alias{"\uFF16", '6'}, Alias{"\uFF17", '7'},
    Alias{"\uFF18", '8'}, Alias{"\uFF19", '9'},  // full-width digits ０-９
    Alias{"\u2212", '-'},                        // − minus sign
    Alias{"\uFF0D", '-'},                        // － full-width hyphen-minus
    Alias{"\u2010", '-'},                        // ‐ hyphen
    Alias{"\u2012", '-'},                        // ‒ figure dash
    Alias{"\u2013", '-'},                        // – en dash
    Alias{"\u2014", '-'},                        // — em dash
    Alias{"\u2015", '-'},  // ― horizontal bar: what some input methods give for the minus key
    Alias{"\u30FC", '-'},  // ー katakana long mark: what a Japanese IME gives for the minus key
    Alias{"\uFF70", '-'},  // ｰ half-width katakana long mark: the same from a half-width mode
    Alias{"\uFE63", '-'},  // ﹣ small hyphen-minus
    Alias{"\uFF0B", '+'},  // ＋
    Alias{"X", 'x'},      Alias{"\uFF58", 'x'}, Alias{"\uFF38", 'x'},  // X ｘ Ｘ
    Alias{"\uFF1D", '='},                                              // ＝
    Alias{"\t", ' '},     Alias{"\u3000", ' '},                        // tab, ideographic space
};

// The text with every alias replaced by its ASCII character; nothing for text with any other
// non-ASCII byte. Other ASCII characters pass as they are: the grammar has no place for them.
std::optional<std::string> asciiForm(std::string_view utf8) {
    std::string ascii;
    while (!utf8.empty()) {
        const auto* alias = std::ranges::find_if(
            kAliases, [&](const Alias& a) { return utf8.starts_with(a.typed); });
        if (alias != kAliases.end()) {
            ascii += alias->ascii;
            utf8.remove_prefix(alias->typed.size());
        } else if (static_cast<unsigned char>(utf8.front()) < 0x80) {
            ascii += utf8.front();
            utf8.remove_prefix(1);
        } else {
            return std::nullopt;
        }
    }
    return ascii;
}

// The text without the spaces at either end.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TypedAnswer readAnswer(std::string_view utf8) {
    using Kind = TypedAnswer::Kind;
    const std::optional<std::string> ascii = asciiForm(utf8);
    if (!ascii) return {Kind::hint, {}};

    // [x =] [sign] digits, with spaces around each part.
    std::string_view rest = trimmed(*ascii);
    if (rest.empty()) return {Kind::empty, {}};
    if (rest.starts_with('x')) {
        rest = trimmed(rest.substr(1));
        if (!rest.starts_with('=')) return {Kind::hint, {}};
        rest = trimmed(rest.substr(1));
    }
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) rest = trimmed(rest.substr(1));
    if (rest.empty() || !std::ranges::all_of(rest, isDigit)) return {Kind::hint, {}};

    // Leading zeros go, the last digit stays: "007" is "7", "000" is "0", and so is "-0".
    rest.remove_prefix(std::min(rest.find_first_not_of('0'), rest.size() - 1));
    const bool minusSign = negative && rest != "0";
    return {Kind::whole, (minusSign ? "-" : "") + std::string(rest)};
}

bool isAnswer(const TypedAnswer& typed, int x) {
    return typed.kind == TypedAnswer::Kind::whole && typed.value == std::to_string(x);
}

std::vector<std::string> typedForms(int x) {
    const std::string digits = std::to_string(x < 0 ? -static_cast<long long>(x) : x);
    std::string fullWidth;
    for (const char digit : digits) {
        // U+FF10 to U+FF19: EF BC 90 to EF BC 99.
        fullWidth += "\xEF\xBC";
        fullWidth += static_cast<char>('\x90' + (digit - '0'));
    }
    const std::vector<std::string> minuses =
        x < 0 ? std::vector<std::string>{"-", "－", "−", "ー"} : std::vector<std::string>{""};
    std::vector<std::string> forms;
    for (const std::string& minus : minuses) {
        for (const std::string& number : {digits, fullWidth}) {
            forms.push_back(minus + number);
        }
    }
    for (const std::string& minus : minuses) {
        forms.push_back("x=" + minus + digits);
        forms.push_back("ｘ＝" + minus + fullWidth);
    }
    // What a pupil also types, and the page takes: a plus before a positive x, spaces around
    // "=", and "x=" from a half-width keyboard before digits from the input method.
    if (x > 0) {
        forms.push_back("+" + digits);
        forms.push_back("＋" + fullWidth);
    }
    for (const std::string& minus : minuses) {
        forms.push_back("x = " + minus + digits);
        forms.push_back("x=" + minus + fullWidth);
    }
    return forms;
}

namespace {

// The characters that read as `ascii`, itself and each of its aliases, between the brackets of
// a class. A minus and a tab are escaped, every other one stands as it is.
std::string classMembers(char ascii) {
    const auto member = [](std::string_view typed) -> std::string {
        if (typed == "-") return "\\-";
        if (typed == "\t") return "\\t";
        return std::string(typed);
    };
    std::string members = member(std::string_view(&ascii, 1));
    for (const Alias& alias : kAliases) {
        if (alias.ascii == ascii) members += member(alias.typed);
    }
    return members;
}

std::string characterClass(char ascii) { return "[" + classMembers(ascii) + "]"; }

}  // namespace

std::string answerPattern(int x) {
    const std::string spaces = characterClass(' ') + "*";
    // The sign: a minus that a negative x must have, a plus that a positive one may have, and
    // either before 0, which "-0" reads as.
    std::string sign;
    if (x < 0) sign = characterClass('-') + spaces;
    if (x > 0) sign = "(?:" + characterClass('+') + spaces + ")?";
    if (x == 0) sign = "(?:[" + classMembers('+') + classMembers('-') + "]" + spaces + ")?";
    // Leading zeros are read away, so any number of them may come first; 0 is its last zero.
    const std::string magnitude = std::to_string(x < 0 ? -static_cast<long long>(x) : x);
    std::string digits = characterClass('0') + "*";
    for (const char digit : magnitude) digits += characterClass(digit);
    return "^" + spaces + "(?:" + characterClass('x') + spaces + characterClass('=') + spaces +
           ")?" + sign + digits + spaces + "$";
}

std::vector<std::string> spellingsOf(char ascii) {
    std::vector<std::string> spellings{std::string(1, ascii)};
    for (const Alias& alias : kAliases) {
        if (alias.ascii == ascii) spellings.emplace_back(alias.typed);
    }
    return spellings;
}

}  // namespace pelworth
