#include "text_forms.h"

#include <cstdlib>

namespace pelworth {

namespace {

std::string sign(int v) { return std::string(v < 0 ? kMinus : kPlus); }

}  // namespace

std::string numberText(Number v) {
    const long long magnitude = std::llabs(static_cast<long long>(v.value));
    std::string text = std::to_string(magnitude / v.scale);
    const long long fraction = magnitude % v.scale;
    if (fraction == 0) return text;

    // Fractional digits padded to the scale's width ("05" of 0.05), then trailing zeros
    // dropped ("0.10" → "0.1").
    std::string digits = std::to_string(v.scale + fraction).substr(1);
    digits.erase(digits.find_last_not_of('0') + 1);
    return text + "." + digits;
}

std::string leadForm(Number v) {
    return (v.value < 0 ? " " + std::string(kMinus) : " ") + numberText(v);
}

std::string joinedForm(Number v) { return sign(v.value) + numberText(v); }

std::string bareForm(Number v) {
    return (v.value < 0 ? std::string(kMinus) : std::string()) + numberText(v);
}

std::string xTerm(int v) {
    if (v == 1) return "x";
    if (v == -1) return std::string(kMinus) + "x";
    return bareForm(v) + "x";
}

std::string leadXTerm(int v) { return " " + xTerm(v); }

std::string answerLine(int a) { return " x" + std::string(kEquals) + bareForm(a); }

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
