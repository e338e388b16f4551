#pragma once

// One walk over the terms of an equation, shared by every writer of it: the window's text,
// the typeset page, the clipboard's HTML. The walk decides what is shown — which sign stands
// before a term, whether it opens the term or joins it to the one before, which digits a
// coefficient or a factor shows — and hands a writer those pieces in reading order. A writer
// only decides how each piece looks, so the rules of the signs and digits live here alone.
//
// A writer is one class with the members of EquationWriter. A member left out fails to
// compile, and the walk reaches every term shape of the model, so no writer can leave a shape
// out. The walk is a template and its calls are static: a writer's members inline into it,
// and the text written for every problem costs no more than a hand-written loop.

#include <concepts>
#include <cstddef>
#include <string_view>
#include <variant>

#include "equation_model.h"
#include "text_forms.h"

namespace pelworth {

// Where a term stands among the terms of a side, a bracket or a numerator, and so how its
// sign reads: before the first term a sign is unary ("－3x", "(－x＋1)"), before a later one it
// is an operator between two terms ("3x－5").
enum class Place { first, later };

template <typename Writer>
concept EquationWriter = requires(Writer& writer, std::string_view text, Place place,
                                  const Fraction& fraction) {
    // A term of a side begins or ends; the terms of a bracket or a numerator are not marked.
    { writer.beginTerm(place) } -> std::same_as<void>;
    { writer.endTerm() } -> std::same_as<void>;
    // "－" or "＋" before a term, only when one is shown.
    { writer.sign(text, place) } -> std::same_as<void>;
    // A number or an x-term after its sign: the digits to show (none before an x of
    // coefficient ±1), and whether x follows them.
    { writer.monomial(text, true) } -> std::same_as<void>;
    // "3(" or, for a factor of ±1, "(" alone: the factor's digits, if shown, and the bracket.
    { writer.openBracket(text) } -> std::same_as<void>;
    { writer.closeBracket() } -> std::same_as<void>;
    // A fraction after its sign: its numerator's terms come between these two; the whole
    // fraction comes with both, for a layout that takes its shape from it, and its end brings
    // the digits of the denominator. An x after the fraction follows as a monomial.
    { writer.beginFraction(fraction) } -> std::same_as<void>;
    { writer.endFraction(fraction, text) } -> std::same_as<void>;
    // "＝" between the two sides.
    { writer.equals() } -> std::same_as<void>;
};

namespace walk {

// What every writer shows:
// the sign before a term — none for a positive term that opens a side, a bracket or a
// numerator, "－" or "＋" otherwise;
constexpr std::string_view shownSign(bool negative, Place place) {
    if (negative) return kMinus;
    return place == Place::first ? "" : kPlus;
}
// the digits of a coefficient — always for a number alone, before x unless its magnitude is
// one;
constexpr bool showsDigits(const Monomial& term) {
    const int magnitude =
        term.coefficient.value < 0 ? -term.coefficient.value : term.coefficient.value;
    return !term.x || magnitude != term.coefficient.scale;
}
// and the digits of a bracket's factor — unless its magnitude is one, when it shows only its
// sign, as an x coefficient does.
constexpr bool showsDigits(const Bracket& bracket) {
    return bracket.factor != 1 && bracket.factor != -1;
}

// Each step is declared inline: GCC takes that as leave to fold the whole walk into the
// writer's own function, where without it the text of a stacked problem paid a call for
// every sign and every number.
template <EquationWriter Writer>
inline void sign(bool negative, Place place, Writer& writer) {
    const std::string_view shown = shownSign(negative, place);
    if (!shown.empty()) writer.sign(shown, place);
}

template <EquationWriter Writer>
inline void monomial(const Monomial& term, Place place, Writer& writer) {
    sign(term.coefficient.value < 0, place, writer);
    writer.monomial(showsDigits(term) ? numberText(term.coefficient) : Piece(), term.x);
}

template <EquationWriter Writer>
inline void sum(const Sum& terms, Writer& writer) {
    for (std::size_t i = 0; i < terms.size(); ++i) {
        monomial(terms[i], i == 0 ? Place::first : Place::later, writer);
    }
}

// The shapes of a side's term, one overload each: a shape without one fails to compile.
template <EquationWriter Writer>
inline void shape(const Monomial& term, Place place, Writer& writer) {
    monomial(term, place, writer);
}

template <EquationWriter Writer>
inline void shape(const Bracket& bracket, Place place, Writer& writer) {
    sign(bracket.factor < 0, place, writer);
    writer.openBracket(showsDigits(bracket) ? numberText(bracket.factor) : Piece());
    sum(bracket.terms, writer);
    writer.closeBracket();
}

template <EquationWriter Writer>
inline void shape(const Fraction& fraction, Place place, Writer& writer) {
    sign(fraction.negative, place, writer);
    writer.beginFraction(fraction);
    sum(fraction.numerator, writer);
    writer.endFraction(fraction, numberText(fraction.denominator));
    if (fraction.x) writer.monomial({}, true);
}

template <EquationWriter Writer>
inline void side(const Side& terms, Writer& writer) {
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const Place place = i == 0 ? Place::first : Place::later;
        writer.beginTerm(place);
        std::visit([&](const auto& term) { shape(term, place, writer); }, terms[i]);
        writer.endTerm();
    }
}

}  // namespace walk

// Hands `writer` the pieces of `equation` in reading order.
template <EquationWriter Writer>
inline void walkEquation(const Equation& equation, Writer& writer) {
    walk::side(equation.left, writer);
    writer.equals();
    walk::side(equation.right, writer);
}

}  // namespace pelworth
