#include "equation_mathml.h"

#include "equation_walk.h"

namespace pelworth {

namespace {

class MathmlWriter {
  public:
    void beginTerm(Place /*place*/) {}
    void endTerm() {}
    // The minus sign and the plus of mathematics, which a browser's math font sets with the
    // spacing of an operator; the full-width signs of the text have none.
    void sign(std::string_view shown, Place /*place*/) {
        out_ += shown == kMinus ? "<mo>\u2212</mo>" : "<mo>+</mo>";
    }
    void monomial(std::string_view digits, bool x) {
        if (!digits.empty()) number(digits);
        if (x) out_ += "<mi>x</mi>";
    }
    void openBracket(std::string_view digits) {
        if (!digits.empty()) number(digits);
        out_ += "<mo>(</mo><mrow>";
    }
    void closeBracket() { out_ += "</mrow><mo>)</mo>"; }
    void beginFraction(const Fraction& /*fraction*/) { out_ += "<mfrac><mrow>"; }
    void endFraction(const Fraction& /*fraction*/, std::string_view denominator) {
        out_ += "</mrow>";
        number(denominator);
        out_ += "</mfrac>";
    }
    void equals() { out_ += "</mrow><mo>=</mo><mrow>"; }

    // <math> is a row of its own: the two sides and "=" stand in it.
    std::string text(const Equation& equation) {
        out_ += "<mrow>";
        walkEquation(equation, *this);
        out_ += "</mrow>";
        return std::move(out_);
    }

  private:
    void number(std::string_view digits) {
        out_ += "<mn>";
        out_ += digits;
        out_ += "</mn>";
    }

    std::string out_;
};

}  // namespace

std::string mathml(const Equation& equation) { return MathmlWriter().text(equation); }

}  // namespace pelworth
