#include "equation_tex.h"

#include "equation_walk.h"

namespace pelworth {

namespace {

class TexWriter {
  public:
    void beginTerm(Place /*place*/) {}
    void endTerm() {}
    void sign(std::string_view shown, Place /*place*/) { out_ += shown == kMinus ? '-' : '+'; }
    void monomial(std::string_view digits, bool x) {
        out_ += digits;
        if (x) out_ += 'x';
    }
    void openBracket(std::string_view digits) {
        out_ += digits;
        out_ += '(';
    }
    void closeBracket() { out_ += ')'; }
    void beginFraction(const Fraction& /*fraction*/) { out_ += "\\frac{"; }
    void endFraction(const Fraction& /*fraction*/, std::string_view denominator) {
        out_ += "}{";
        out_ += denominator;
        out_ += '}';
    }
    void equals() { out_ += '='; }

    std::string text(const Equation& equation) {
        walkEquation(equation, *this);
        return std::move(out_);
    }

  private:
    std::string out_;
};

}  // namespace

std::string tex(const Equation& equation) { return TexWriter().text(equation); }

}  // namespace pelworth
