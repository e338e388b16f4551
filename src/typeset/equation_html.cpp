#include "equation_html.h"

#include <cstdlib>
#include <string_view>

#include "text_forms.h"

namespace pelworth {

namespace {

// Every character of an equation is a digit, ".", "x", a bracket or a full-width sign, so
// nothing needs escaping.
class HtmlWriter {
  public:
    std::string equation(const Equation& equation) {
        if (!isStacked(equation)) {
            out_ += "<span style=\"white-space:nowrap\">";
            side(equation.left, &HtmlWriter::inlineTerm);
            out_ += kEquals;
            side(equation.right, &HtmlWriter::inlineTerm);
            out_ += "</span>";
            return out_;
        }
        // One cell for each run of text and each fraction, all on the row's middle line.
        out_ +=
            "<table style=\"display:inline-table;border-collapse:collapse;vertical-align:middle\">"
            "<tr style=\"vertical-align:middle\">";
        side(equation.left, &HtmlWriter::cellTerm);
        cell(kEquals);
        side(equation.right, &HtmlWriter::cellTerm);
        out_ += "</tr></table>";
        return out_;
    }

  private:
    using TermWriter = void (HtmlWriter::*)(const Term&, bool);

    void side(const Side& terms, TermWriter write) {
        for (std::size_t i = 0; i < terms.size(); ++i) (this->*write)(terms[i], i == 0);
    }

    // A term after its sign: "3<i>x</i>", "<i>x</i>", "0.5".
    void magnitude(const Monomial& term) {
        if (showsDigits(term)) out_ += numberText(term.coefficient);
        if (term.x) out_ += "<i>x</i>";
    }

    void sum(const Sum& terms) {
        for (std::size_t i = 0; i < terms.size(); ++i) {
            out_ += shownSign(terms[i].coefficient.value < 0, i == 0);
            magnitude(terms[i]);
        }
    }

    void inlineTerm(const Term& term, bool first) {
        if (const auto* monomial = std::get_if<Monomial>(&term)) {
            out_ += shownSign(monomial->coefficient.value < 0, first);
            magnitude(*monomial);
        } else if (const auto* bracket = std::get_if<Bracket>(&term)) {
            out_ += shownSign(bracket->factor < 0, first);
            if (std::abs(bracket->factor) != 1) out_ += numberText(bracket->factor);
            out_ += "(";
            sum(bracket->terms);
            out_ += ")";
        }
    }

    void cell(std::string_view text) {
        out_ += "<td style=\"padding:0 0.15em\">";
        out_ += text;
        out_ += "</td>";
    }

    void cellTerm(const Term& term, bool first) {
        const auto* fraction = std::get_if<Fraction>(&term);
        if (fraction == nullptr) {
            out_ += "<td style=\"padding:0 0.15em\">";
            inlineTerm(term, first);
            out_ += "</td>";
            return;
        }
        const std::string_view sign = shownSign(fraction->negative, first);
        if (!sign.empty()) cell(sign);
        out_ +=
            "<td style=\"padding:0 0.1em\"><table style=\"border-collapse:collapse\">"
            "<tr><td style=\"border-bottom:1px solid;text-align:center;padding:0 0.2em\">";
        sum(fraction->numerator);
        out_ += "</td></tr><tr><td style=\"text-align:center;padding:0 0.2em\">";
        out_ += numberText(fraction->denominator);
        out_ += "</td></tr></table></td>";
        if (fraction->x) cell("<i>x</i>");
    }

    std::string out_;
};

}  // namespace

std::string equationHtml(const Equation& equation) { return HtmlWriter().equation(equation); }

}  // namespace pelworth
