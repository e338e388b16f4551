#include "text_forms.h"

namespace pelworth {

namespace {

// Appends N(v). The scale is nearly always 1: only the decimal levels divide, and only then
// is a division spent on it.
void appendNumber(Piece& out, Number v) {
    const unsigned magnitude =
        v.value < 0 ? 0U - static_cast<unsigned>(v.value) : static_cast<unsigned>(v.value);
    if (v.scale == 1) {
        out.appendDigits(magnitude);
        return;
    }
    const auto scale = static_cast<unsigned>(v.scale);
    out.appendDigits(magnitude / scale);
    unsigned fraction = magnitude % scale;
    if (fraction == 0) return;
    // The fractional digits padded to the scale's width ("05" of 0.05), then trailing zeros
    // dropped ("0.10" → "0.1").
    out.append(".");
    for (unsigned place = scale / 10; fraction != 0; place /= 10) {
        out.append(1, static_cast<char>('0' + fraction / place));
        fraction %= place;
    }
}

Piece withNumber(std::string_view prefix, Number v) {
    Piece text(prefix);
    appendNumber(text, v);
    return text;
}

}  // namespace

Piece numberText(Number v) { return withNumber("", v); }

Piece bareForm(Number v) { return withNumber(v.value < 0 ? kMinus : "", v); }

Piece answerLine(int a) { return withNumber(a < 0 ? " x＝－" : " x＝", a); }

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
