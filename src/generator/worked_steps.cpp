#include "worked_steps.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "equation_text.h"
#include "text_forms.h"

namespace pelworth {

namespace {

// The working is exact, in whole numbers. The levels keep every number far inside int: draws
// stay within 20 in magnitude and denominators within 50, and the common denominator of a
// problem divides its drawn one, so a cleared term stays below 10^4, and a sum of the at most
// eight terms of an equation, taken in hundredths, below 10^8. Products are still formed in
// 64 bits, where two ints cannot overflow, and every result is checked on its way back into
// the model's int, so that an equation built by hand with larger numbers fails loudly
// instead of wrapping.
using Wide = std::int64_t;

int narrow(Wide value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw std::overflow_error("a number of a worked step does not fit in an int");
    }
    return static_cast<int>(value);
}

// value/scale with the smallest scale that holds it, so that a whole number never keeps the
// scale of the decimals it came from: 20/10 becomes 2.
Number number(Wide value, Wide scale = 1) {
    while (scale > 1 && value % 10 == 0) {
        value /= 10;
        scale /= 10;
    }
    return {narrow(value), narrow(scale)};
}

Number times(Number n, Wide factor) { return number(Wide{n.value} * factor, n.scale); }

bool isZero(const Monomial& m) { return m.coefficient.value == 0; }

// The scale a number needs once its trailing zeros are dropped: 1, 10 or 100.
Wide neededScale(Number n) { return number(n.value, n.scale).scale; }

// Hundredths are the finest the model writes, so sums taken in hundredths are exact.
Wide inHundredths(Number n) { return Wide{n.value} * (100 / n.scale); }

template <typename Visit>
void forEachTerm(const Equation& equation, Visit visit) {
    for (const Term& term : equation.left) visit(term);
    for (const Term& term : equation.right) visit(term);
}

template <typename Rewrite>
Equation rewritten(const Equation& equation, Rewrite rewrite) {
    Equation out;
    for (const Term& term : equation.left) rewrite(out.left, term);
    for (const Term& term : equation.right) rewrite(out.right, term);
    return out;
}

// --- 両辺に L をかける: L the least common multiple of the denominators ---------------------

Wide commonDenominator(const Equation& equation) {
    Wide lcm = 1;
    forEachTerm(equation, [&](const Term& term) {
        if (const auto* fraction = std::get_if<Fraction>(&term)) {
            lcm = std::lcm(lcm, Wide{fraction->denominator});
        }
    });
    return lcm;
}

Term withoutFraction(const Term& term, Wide lcm) {
    if (const auto* monomial = std::get_if<Monomial>(&term)) {
        return Monomial{times(monomial->coefficient, lcm), monomial->x};
    }
    if (const auto* bracket = std::get_if<Bracket>(&term)) {
        return Bracket{narrow(bracket->factor * lcm), bracket->terms};
    }
    const auto& fraction = std::get<Fraction>(term);
    const Wide factor = (fraction.negative ? -1 : 1) * (lcm / fraction.denominator);
    if (fraction.numerator.size() == 1) {
        const Monomial& over = fraction.numerator[0];
        if (over.x && fraction.x) throw std::invalid_argument("x times x is not linear");
        return Monomial{times(over.coefficient, factor), over.x || fraction.x};
    }
    if (fraction.x) throw std::invalid_argument("a fraction times x has a one-term numerator");
    // A numerator of two terms is multiplied as one quantity, so it keeps its bracket until
    // the next step: "3(x＋1)", "(x＋1)", "－2(x－4)".
    return Bracket{narrow(factor), fraction.numerator};
}

// A side that is one bracket with factor 1 needs no bracket: "2(2x＋1)＝3x＋21", as a
// textbook writes it. Beside other terms the bracket stays, to show what was multiplied.
Side unbracketedIfAlone(const Side& side) {
    if (side.size() != 1) return side;
    const auto* bracket = std::get_if<Bracket>(&side[0]);
    if (bracket == nullptr || bracket->factor != 1) return side;
    Side terms;
    for (const Monomial& m : bracket->terms) terms.push_back(m);
    return terms;
}

Equation clearFractions(const Equation& equation, Wide lcm) {
    const Equation cleared = rewritten(
        equation, [&](Side& out, const Term& term) { out.push_back(withoutFraction(term, lcm)); });
    return {unbracketedIfAlone(cleared.left), unbracketedIfAlone(cleared.right)};
}

// --- 両辺に 10 / 100 をかける: the smallest power of ten that leaves no decimal -------------

Wide decimalMultiplier(const Equation& equation) {
    Wide multiplier = 1;
    const auto need = [&](const Sum& sum) {
        for (const Monomial& m : sum) multiplier = std::max(multiplier, neededScale(m.coefficient));
    };
    forEachTerm(equation, [&](const Term& term) {
        if (const auto* monomial = std::get_if<Monomial>(&term)) {
            multiplier = std::max(multiplier, neededScale(monomial->coefficient));
        } else if (const auto* bracket = std::get_if<Bracket>(&term)) {
            need(bracket->terms);
        } else {
            need(std::get<Fraction>(term).numerator);
        }
    });
    return multiplier;
}

// Runs after the fractions are cleared, so every term is a number, an x-term or a bracket.
// A bracket of decimals has its terms multiplied, not its factor, so that no decimal is left.
Equation clearDecimals(const Equation& equation, Wide multiplier) {
    return rewritten(equation, [&](Side& out, const Term& term) {
        if (const auto* monomial = std::get_if<Monomial>(&term)) {
            out.push_back(Monomial{times(monomial->coefficient, multiplier), monomial->x});
            return;
        }
        const auto& bracket = std::get<Bracket>(term);
        const bool decimalInside =
            std::any_of(bracket.terms.begin(), bracket.terms.end(),
                        [](const Monomial& m) { return neededScale(m.coefficient) > 1; });
        if (!decimalInside) {
            out.push_back(Bracket{narrow(bracket.factor * multiplier), bracket.terms});
            return;
        }
        Sum terms;
        for (const Monomial& m : bracket.terms) {
            terms.push_back(Monomial{times(m.coefficient, multiplier), m.x});
        }
        out.push_back(Bracket{bracket.factor, terms});
    });
}

// --- かっこをはずす -----------------------------------------------------------------------

// Adds a term unless it is zero: "＋0" is never written. A side left with no term is "0".
void addTerm(Side& side, const Monomial& term) {
    if (!isZero(term)) side.push_back(term);
}
Side orZero(Side side) {
    if (side.empty()) side.push_back(Monomial{0});
    return side;
}

bool hasBracket(const Equation& equation) {
    bool any = false;
    forEachTerm(equation,
                [&](const Term& term) { any = any || std::holds_alternative<Bracket>(term); });
    return any;
}

Equation expandBrackets(const Equation& equation) {
    Equation out = rewritten(equation, [](Side& side, const Term& term) {
        if (const auto* bracket = std::get_if<Bracket>(&term)) {
            for (const Monomial& m : bracket->terms) {
                addTerm(side, Monomial{times(m.coefficient, bracket->factor), m.x});
            }
        } else {
            addTerm(side, std::get<Monomial>(term));
        }
    });
    return {orZero(out.left), orZero(out.right)};
}

// --- 移項する: x-terms to the left, numbers to the right -----------------------------------

// The terms that stay keep their order and the moved ones follow them, each with its sign
// changed, so that a pupil can find every term of the line before in the line after.
Equation transpose(const Equation& equation) {
    Equation out;
    for (const Term& term : equation.left) {
        const auto& m = std::get<Monomial>(term);
        if (m.x) addTerm(out.left, m);
    }
    for (const Term& term : equation.right) {
        const auto& m = std::get<Monomial>(term);
        if (m.x) addTerm(out.left, Monomial{times(m.coefficient, -1), true});
    }
    for (const Term& term : equation.right) {
        const auto& m = std::get<Monomial>(term);
        if (!m.x) addTerm(out.right, m);
    }
    for (const Term& term : equation.left) {
        const auto& m = std::get<Monomial>(term);
        if (!m.x) addTerm(out.right, Monomial{times(m.coefficient, -1)});
    }
    return {orZero(out.left), orZero(out.right)};
}

// --- まとめる and 両辺を a でわる ---------------------------------------------------------

// a·x = b after transposition, both in hundredths.
struct Collected {
    Wide a = 0;
    Wide b = 0;
};

Collected collect(const Equation& transposed) {
    Collected sums;
    for (const Term& term : transposed.left)
        sums.a += inHundredths(std::get<Monomial>(term).coefficient);
    for (const Term& term : transposed.right)
        sums.b += inHundredths(std::get<Monomial>(term).coefficient);
    if (sums.a == 0) throw std::invalid_argument("x cancels out: no single solution");
    return sums;
}

// x = b/a, in lowest terms; an answer that is not whole is written as a fraction.
Term answerTerm(const Collected& sums) {
    Wide numerator = sums.b;
    Wide denominator = sums.a;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide divisor = std::gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    if (denominator == 1) return Monomial{number(numerator)};
    return Fraction{.negative = numerator < 0,
                    .numerator = {Monomial{number(numerator < 0 ? -numerator : numerator)}},
                    .denominator = narrow(denominator)};
}

// Collects the steps, leaving out any that would repeat the line before it.
class StepList {
  public:
    explicit StepList(const Equation& problem) : previous_(inlineText(problem)) {
        steps_.reserve(6);  // one of each operation at most
    }

    void add(std::string note, const Equation& equation) {
        std::string line = inlineText(equation);
        if (line == previous_) return;
        previous_ = line;
        steps_.emplace_back(std::move(note), std::move(line), equation);
    }
    std::vector<Step> take() { return std::move(steps_); }

  private:
    std::string previous_;
    std::vector<Step> steps_;
};

std::string multiplyNote(Wide multiplier) {
    return concat("両辺に ", numberText(narrow(multiplier)), " をかける");
}

}  // namespace

std::vector<Step> workedSteps(const Equation& equation) {
    StepList steps(equation);
    Equation current = equation;
    if (isStacked(current)) {
        const Wide lcm = commonDenominator(current);
        current = clearFractions(current, lcm);
        steps.add(multiplyNote(lcm), current);
    }
    if (const Wide multiplier = decimalMultiplier(current); multiplier > 1) {
        current = clearDecimals(current, multiplier);
        steps.add(multiplyNote(multiplier), current);
    }
    if (hasBracket(current)) {
        current = expandBrackets(current);
        steps.add("かっこをはずす", current);
    }
    current = transpose(current);
    steps.add("移項する", current);

    const Collected sums = collect(current);
    const Number a = number(sums.a, 100);
    steps.add("まとめる", {{timesX(a)}, {number(sums.b, 100)}});
    // A coefficient of 1 needs no division: the line would repeat the one before and is left
    // out. For −1 the textbook division "両辺を －1 でわる" is kept, one rule for every a.
    steps.add(concat("両辺を ", bareForm(a), " でわる"), {{timesX(1)}, {answerTerm(sums)}});
    return steps.take();
}

}  // namespace pelworth
