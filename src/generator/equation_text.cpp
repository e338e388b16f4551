#include "equation_text.h"

#include <string_view>

#include "equation_walk.h"
#include "text_forms.h"

namespace pelworth {

namespace {

using LineBuffer = BasicPiece<127>;

// The equation on one line: "3x－5＝－x＋7", "4(9x－13)＝2(16x＋6)", "(5x＋3)/4＝2",
// "－(5/18)x＋1/3＝2".
class InlineWriter {
  public:
    explicit InlineWriter(LineBuffer& out) : out_(out) {}

    void beginTerm(Place /*place*/) {}
    void endTerm() {}
    void sign(std::string_view sign, Place /*place*/) { out_.append(sign); }
    void monomial(std::string_view digits, bool x) {
        out_.append(digits);
        if (x) out_.append("x");
    }
    void openBracket(std::string_view factor) {
        out_.append(factor);
        out_.append("(");
    }
    void closeBracket() { out_.append(")"); }
    // A numerator of two terms is bracketed, as a line of plain text must show it. So is a
    // fraction with x after it: "5/18x" reads as 5/(18x) to many pupils, "(5/18)x" to none.
    void beginFraction(const Fraction& fraction) {
        if (fraction.x) out_.append("(");
        if (fraction.numerator.size() > 1) out_.append("(");
    }
    void endFraction(const Fraction& fraction, std::string_view denominator) {
        if (fraction.numerator.size() > 1) out_.append(")");
        out_.append("/");
        out_.append(denominator);
        if (fraction.x) out_.append(")");
    }
    void equals() { out_.append(kEquals); }

  private:
    LineBuffer& out_;
};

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

// Spaces before a denominator under a bar of hyphens, counted from the column before the bar.
// The bars of two-term numerators are 5 to 9 hyphens wide; the table places a denominator
// a little right of the middle, as a pupil would write it. Other widths centre it.
int denominatorSpacesBefore(int barCount, std::string_view denominator) {
    constexpr int kTable[5][2] = {
        // two digits, one digit
        {3, 3},  // 5 hyphens: under the 3rd–4th, or the 3rd
        {3, 4},  // 6: 3rd–4th, or 4th
        {4, 5},  // 7: 4th–5th, or 5th
        {4, 5},  // 8: 4th–5th, or 5th
        {5, 6},  // 9: 5th–6th, or 6th
    };
    const int digits = static_cast<int>(denominator.size());
    if (barCount < 5 || barCount > 9) return 1 + (barCount - digits + 1) / 2;
    return kTable[barCount - 5][digits >= 2 ? 0 : 1];
}

// A number over or under the two-column bar "－": one digit in its right column, a longer
// number from its left one.
void placeAtShortBar(ColumnLine& line, int barLeft, std::string_view digits) {
    line.padTo(barLeft + (digits.size() == 1 ? 1 : 0));
    line.add(digits);
}

// The three lines of an equation with fractions: every term but a fraction on the middle
// line, and each fraction with its numerator over its bar and its denominator under it.
class StackedWriter {
  public:
    StackedWriter() { bars_.add(" "); }

    void beginTerm(Place place) {
        if (place == Place::later) bars_.add(" ");
        signed_ = false;
    }
    void endTerm() {}
    void sign(std::string_view sign, Place /*place*/) {
        write(sign);
        if (!inNumerator_) signed_ = true;
    }
    void monomial(std::string_view digits, bool x) {
        write(digits);
        if (x) write("x");
    }
    void openBracket(std::string_view factor) {
        write(factor);
        write("(");
    }
    void closeBracket() { write(")"); }
    void beginFraction(const Fraction& fraction) {
        shortBar_ = isNumberOverNumber(fraction);
        // The sign before a bar of hyphens stands apart, as an operator between fractions;
        // before the short bar it is written against it, so that the two read as one signed
        // fraction.
        if (signed_ && !shortBar_) bars_.add(" ");
        barLeft_ = bars_.columns();
        // Over a bar of hyphens the numerator starts where the bar will, and gives the bar
        // its width.
        if (!shortBar_) numerators_.padTo(barLeft_);
        numeratorLeft_ = numerators_.columns();
        shortNumerator_ = Piece();
        inNumerator_ = true;
    }
    void endFraction(const Fraction& /*fraction*/, std::string_view denominator) {
        inNumerator_ = false;
        if (shortBar_) {
            bars_.add(kMinus);
            placeAtShortBar(numerators_, barLeft_, shortNumerator_);
            placeAtShortBar(denominators_, barLeft_, denominator);
            return;
        }
        const int width = numerators_.columns() - numeratorLeft_;
        bars_.add(width, '-');
        denominators_.padTo(barLeft_ - 1 + denominatorSpacesBefore(width, denominator));
        denominators_.add(denominator);
    }
    void equals() { bars_.add(" ＝ "); }

    std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        lines.reserve(3);
        lines.push_back(numerators_.text());
        lines.push_back(bars_.text());
        lines.push_back(denominators_.text());
        return lines;
    }

  private:
    // A number over a number has the bar of one full-width "－"; any other numerator a bar
    // of hyphens exactly as wide as itself.
    static bool isNumberOverNumber(const Fraction& fraction) {
        return fraction.numerator.size() == 1 && !fraction.numerator[0].x;
    }
    // Every piece but a fraction's numerator stands on the middle line. The number over the
    // short bar stands in its right column if it is one digit, else from its left one.
    void write(std::string_view text) {
        if (!inNumerator_) {
            bars_.add(text);
        } else if (shortBar_) {
            shortNumerator_.append(text);
        } else {
            numerators_.add(text);
        }
    }

    ColumnLine numerators_, bars_, denominators_;
    bool signed_ = false;       // whether the side's term being written has shown its sign
    bool inNumerator_ = false;  // whether a fraction's numerator is being written
    bool shortBar_ = false;     // whether that fraction is a number over a number
    int barLeft_ = 0;           // the column where its bar begins
    int numeratorLeft_ = 0;     // the column where its numerator begins
    Piece shortNumerator_;      // the number over a short bar, placed once it is known
};

}  // namespace

std::string inlineText(const Equation& equation) {
    LineBuffer line;
    InlineWriter writer(line);
    walkEquation(equation, writer);
    return std::string(std::string_view(line));
}

std::vector<std::string> textLines(const Equation& equation) {
    if (isStacked(equation)) {
        StackedWriter writer;
        walkEquation(equation, writer);
        return writer.lines();
    }
    LineBuffer line(" ");
    InlineWriter writer(line);
    walkEquation(equation, writer);
    std::vector<std::string> lines;
    lines.reserve(1);
    lines.emplace_back(std::string_view(line));
    return lines;
}

}  // namespace pelworth
