#include "equation_text.h"

#include <cstdlib>

#include "text_forms.h"

namespace pelworth {

namespace {

using LineBuffer = BasicPiece<127>;

// A number alone takes its bare form first on a side or in a bracket, its joined form after
// another term; an x-term shows no digit for a coefficient of magnitude one.
void appendMonomial(LineBuffer& out, const Monomial& term, bool first) {
    if (!term.x) {
        out.append(first ? bareForm(term.coefficient) : joinedForm(term.coefficient));
        return;
    }
    if (!first && term.coefficient.value > 0) out.append(kPlus);
    out.append(xTerm(term.coefficient));
}

void appendSum(LineBuffer& out, const Sum& sum) {
    for (std::size_t i = 0; i < sum.size(); ++i) appendMonomial(out, sum[i], i == 0);
}

void appendBracket(LineBuffer& out, const Bracket& bracket, bool first) {
    // A factor of magnitude one shows only its sign, as an x coefficient does.
    if (std::abs(bracket.factor) == 1) {
        out.append(shownSign(bracket.factor < 0, first));
    } else {
        out.append(first ? bareForm(bracket.factor) : joinedForm(bracket.factor));
    }
    out.append("(");
    appendSum(out, bracket.terms);
    out.append(")");
}

void appendInlineFraction(LineBuffer& out, const Fraction& fraction, bool first) {
    out.append(shownSign(fraction.negative, first));
    const bool bracketed = fraction.numerator.size() > 1;
    if (bracketed) out.append("(");
    appendSum(out, fraction.numerator);
    if (bracketed) out.append(")");
    out.append("/");
    out.append(numberText(fraction.denominator));
    if (fraction.x) out.append("x");
}

void appendInlineTerm(LineBuffer& out, const Term& term, bool first) {
    if (const auto* monomial = std::get_if<Monomial>(&term)) {
        appendMonomial(out, *monomial, first);
    } else if (const auto* bracket = std::get_if<Bracket>(&term)) {
        appendBracket(out, *bracket, first);
    } else {
        appendInlineFraction(out, std::get<Fraction>(term), first);
    }
}

template <typename AppendTerm>
void appendSide(const Side& side, AppendTerm appendTerm) {
    for (std::size_t i = 0; i < side.size(); ++i) appendTerm(side[i], i == 0);
}

// A line of the stacked layout, with its width in display columns, so that a number can be
// put over or under the column where its bar begins.
class ColumnLine {
  public:
    void add(std::string_view text) {
        text_.append(text);
        columns_ += displayColumns(text);
    }
    void add(int count, char c) {
        text_.append(static_cast<std::size_t>(count), c);
        columns_ += count;
    }
    void padTo(int column) {
        if (column > columns_) add(column - columns_, ' ');
    }
    int columns() const { return columns_; }
    std::string text() const { return std::string(std::string_view(text_)); }

  private:
    LineBuffer text_;
    int columns_ = 0;
};

struct StackedLines {
    ColumnLine numerators, bars, denominators;
};

// Spaces before a denominator under a bar of hyphens, counted from the column before the bar.
// The bars of two-term numerators are 5 to 9 hyphens wide; the table places a denominator
// a little right of the middle, as a pupil would write it. Other widths centre it.
int denominatorSpacesBefore(int barCount, int denominator) {
    constexpr int kTable[5][2] = {
        // two digits, one digit
        {3, 3},  // 5 hyphens: under the 3rd–4th, or the 3rd
        {3, 4},  // 6: 3rd–4th, or 4th
        {4, 5},  // 7: 4th–5th, or 5th
        {4, 5},  // 8: 4th–5th, or 5th
        {5, 6},  // 9: 5th–6th, or 6th
    };
    const int digits = static_cast<int>(std::string_view(numberText(denominator)).size());
    if (barCount < 5 || barCount > 9) return 1 + (barCount - digits + 1) / 2;
    return kTable[barCount - 5][digits >= 2 ? 0 : 1];
}

// A number over or under the two-column bar "－": one digit in its right column, a longer
// number from its left one.
void placeAtShortBar(ColumnLine& line, int barLeft, std::string_view digits) {
    line.padTo(barLeft + (digits.size() == 1 ? 1 : 0));
    line.add(digits);
}

void appendFraction(StackedLines& out, const Fraction& fraction, bool first) {
    const std::string_view sign = shownSign(fraction.negative, first);
    if (fraction.numerator.size() == 1 && !fraction.numerator[0].x) {
        // A number over a number: the bar is one full-width "－", and the sign is written
        // against it, so that sign and bar read as one signed fraction.
        out.bars.add(sign);
        const int barLeft = out.bars.columns();
        out.bars.add(kMinus);
        placeAtShortBar(out.numerators, barLeft, numberText(fraction.numerator[0].coefficient));
        placeAtShortBar(out.denominators, barLeft, numberText(fraction.denominator));
    } else {
        // A two-term numerator: a bar of hyphens exactly as wide as the numerator over it, and
        // a sign before it that stands apart, as an operator between fractions.
        if (!sign.empty()) {
            out.bars.add(sign);
            out.bars.add(" ");
        }
        LineBuffer numerator;
        appendSum(numerator, fraction.numerator);
        const int width = displayColumns(numerator);
        const int barLeft = out.bars.columns();
        out.bars.add(width, '-');
        out.numerators.padTo(barLeft);
        out.numerators.add(numerator);
        out.denominators.padTo(barLeft - 1 + denominatorSpacesBefore(width, fraction.denominator));
        out.denominators.add(numberText(fraction.denominator));
    }
    if (fraction.x) out.bars.add("x");
}

std::vector<std::string> stackedLines(const Equation& equation) {
    StackedLines out;
    const auto appendTerm = [&](const Term& term, bool first) {
        if (!first) out.bars.add(" ");
        if (const auto* fraction = std::get_if<Fraction>(&term)) {
            appendFraction(out, *fraction, first);
        } else {
            LineBuffer text;
            appendInlineTerm(text, term, first);
            out.bars.add(text);
        }
    };
    out.bars.add(" ");
    appendSide(equation.left, appendTerm);
    out.bars.add(" ＝ ");
    appendSide(equation.right, appendTerm);
    std::vector<std::string> lines;
    lines.reserve(3);
    lines.push_back(out.numerators.text());
    lines.push_back(out.bars.text());
    lines.push_back(out.denominators.text());
    return lines;
}

void appendInline(LineBuffer& out, const Equation& equation) {
    const auto appendTerm = [&](const Term& term, bool first) {
        appendInlineTerm(out, term, first);
    };
    appendSide(equation.left, appendTerm);
    out.append(kEquals);
    appendSide(equation.right, appendTerm);
}

}  // namespace

std::string inlineText(const Equation& equation) {
    LineBuffer line;
    appendInline(line, equation);
    return std::string(std::string_view(line));
}

std::vector<std::string> textLines(const Equation& equation) {
    if (isStacked(equation)) return stackedLines(equation);
    LineBuffer line(" ");
    appendInline(line, equation);
    std::vector<std::string> lines;
    lines.reserve(1);
    lines.emplace_back(std::string_view(line));
    return lines;
}

}  // namespace pelworth
