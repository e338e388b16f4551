#pragma once

// The equation as it is read aloud in Japanese, for screen readers, which read MathML poorly
// in Japanese, and for speech.

#include <string>

#include "equation_model.h"

namespace pelworth {

// "さんエックス ひく ご イコール マイナス エックス たす なな": ＝ イコール, a sign between
// terms たす or ひく, a sign that opens a side, a bracket or a numerator マイナス, x エックス,
// a bracket かっこ … かっことじ, a fraction (denominator) ぶんの (numerator), a numerator of
// two terms in brackets so that it is read whole, numbers in kana (0.35 れいてんさんご).
std::string reading(const Equation& equation);

// A number written in digits ("12", "0.35") read in kana ("じゅうに", "れいてんさんご").
std::string numberReading(std::string_view digits);

}  // namespace pelworth
