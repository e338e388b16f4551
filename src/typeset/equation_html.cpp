#include "equation_html.h"

#include <string_view>
#include <utility>

#include "equation_walk.h"
#include "text_forms.h"

namespace pelworth {

namespace {

// Every character of an equation is a digit, ".", "x", a bracket or a full-width sign, so
// nothing needs escaping.
class HtmlWriter {
  public:
    std::string equation(const Equation& equation) {
        // An equation with fractions is a row of cells: one for each run of text and one
        // for each fraction, all on the row's middle line.
        cells_ = isStacked(equation);
        out_ += cells_ ? "<table style=\"display:inline-table;border-collapse:collapse;"
                         "vertical-align:middle\"><tr style=\"vertical-align:middle\">"
                       : "<span style=\"white-space:nowrap\">";
        walkEquation(equation, *this);
        out_ += cells_ ? "</tr></table>" : "</span>";
        return std::move(out_);
    }

    // The pieces of the walk, in reading order.
    void beginTerm(Place /*place*/) {}
    void endTerm() { endRun(); }
    void sign(std::string_view sign, Place /*place*/) { run(sign); }
    // A term after its sign: "3<i>x</i>", "<i>x</i>", "0.5".
    void monomial(std::string_view digits, bool x) {
        if (!digits.empty()) run(digits);
        if (x) run("<i>x</i>");
    }
    void openBracket(std::string_view factor) {
        if (!factor.empty()) run(factor);
        run("(");
    }
    void closeBracket() { run(")"); }
    // A small table of its own, the numerator over a bottom border.
    void beginFraction(const Fraction& /*fraction*/) {
        endRun();
        out_ +=
            "<td style=\"padding:0 0.1em\"><table style=\"border-collapse:collapse\">"
            "<tr><td style=\"border-bottom:1px solid;text-align:center;padding:0 0.2em\">";
        inCell_ = true;  // the numerator's
    }
    void endFraction(const Fraction& /*fraction*/, std::string_view denominator) {
        out_ += "</td></tr><tr><td style=\"text-align:center;padding:0 0.2em\">";
        out_ += denominator;
        out_ += "</td></tr></table></td>";
        inCell_ = false;
    }
    void equals() {
        run(kEquals);
        endRun();
    }

  private:
    // Text outside a fraction: in a row of cells, a run of it is a cell of its own.
    void run(std::string_view text) {
        if (cells_ && !inCell_) {
            out_ += "<td style=\"padding:0 0.15em\">";
            inCell_ = true;
        }
        out_ += text;
    }
    void endRun() {
        if (cells_ && inCell_) out_ += "</td>";
        inCell_ = false;
    }

    std::string out_;
    bool cells_ = false;   // whether the equation is a row of cells
    bool inCell_ = false;  // whether a cell is open for the text that comes
};

}  // namespace

std::string equationHtml(const Equation& equation) { return HtmlWriter().equation(equation); }

}  // namespace pelworth
