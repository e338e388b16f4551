#include "text_forms.h"

#include <charconv>

namespace pelworth {

namespace {

// Appends N(v). The scale is nearly always 1: only the decimal levels divide, and only then
// is a division spent on it.
void appendNumber(std::string& out, Number v) {
    const unsigned magnitude =
        v.value < 0 ? 0U - static_cast<unsigned>(v.value) : static_cast<unsigned>(v.value);
    const auto appendDigits = [&out](unsigned digits) {
        char buffer[16];
        auto* const end = std::to_chars(buffer, buffer + sizeof buffer, digits).ptr;
        out.append(buffer, end);
    };
    if (v.scale == 1) {
        appendDigits(magnitude);
        return;
    }
    const auto scale = static_cast<unsigned>(v.scale);
    appendDigits(magnitude / scale);
    unsigned fraction = magnitude % scale;
    if (fraction == 0) return;
    // The fractional digits padded to the scale's width ("05" of 0.05), then trailing zeros
    // dropped ("0.10" → "0.1").
    out += '.';
    for (unsigned place = scale / 10; fraction != 0; place /= 10) {
        out += static_cast<char>('0' + fraction / place);
        fraction %= place;
    }
}

std::string withNumber(std::string_view prefix, Number v) {
    std::string text(prefix);
    appendNumber(text, v);
    return text;
}

}  // namespace

std::string numberText(Number v) { return withNumber("", v); }

std::string leadForm(Number v) { return withNumber(v.value < 0 ? " －" : " ", v); }

std::string joinedForm(Number v) { return withNumber(v.value < 0 ? kMinus : kPlus, v); }

std::string bareForm(Number v) { return withNumber(v.value < 0 ? kMinus : "", v); }

std::string xTerm(int v) {
    if (v == 1) return "x";
    if (v == -1) return "－x";
    std::string text = bareForm(v);
    text += 'x';
    return text;
}

std::string leadXTerm(int v) { return " " + xTerm(v); }

std::string answerLine(int a) { return withNumber(a < 0 ? " x＝－" : " x＝", a); }

int displayColumns(std::string_view utf8) {
    int columns = 0;
    for (const char byte : utf8) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            columns += 1;
        } else if (b >= 0xC0) {  // the lead byte of a multi-byte character
            columns += 2;
        }
    }
    return columns;
}

}  // namespace pelworth
