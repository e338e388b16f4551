#pragma once

// How a level recipe becomes a problem: plain rejection sampling. Each attempt draws all of
// its values, the recipe's rules judge them, and a rejected attempt is drawn again, until one
// passes; the recipe's equation is then built from the accepted values.

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "draws.h"
#include "equation_text.h"
#include "problem.h"
#include "text_forms.h"
#include "uniform_source.h"

namespace pelworth {

template <std::size_t N>
using Drawn = std::array<int, N>;

// Whether any rule of an attempt holds. Every rule is evaluated, without a branch for each:
// which rules hold is as unpredictable as the draws, and a mispredicted branch costs more
// than the test itself. The empty asm keeps the combined value opaque, so that the compiler
// tests it with one branch instead of splitting the rules back into branches of their own.
inline bool anyRule(std::same_as<bool> auto... holds) {
    bool any = (holds | ...);
    asm("" : "+r"(any));
    return any;
}

// The rule "the product of these values is 0", tested on the factors: products of up to
// seven values can pass the 32-bit range.
constexpr bool anyZero(std::same_as<int> auto... values) { return ((values == 0) | ...); }

// The rule "both terms of a bracket are negative".
constexpr bool bothNegative(int x, int y) { return (x < 0) & (y < 0); }

// A level recipe supplies, as static members:
//   draws            — its draw kinds, in order (a std::array<Draw, N>);
//   Values           — its named values, a first (the answer);
//   derive(drawn)    — the values of one attempt from its draws;
//   judgedFirst(values), optional — rules that end most attempts, judged before the others
//                      on a branch of their own, for speed only: the level's rules are those
//                      of judgedFirst and rejected together;
//   rejected(values) — true if any other rule holds; may reduce fractions in place, between
//                      its rules, so that later rules judge the reduced values;
//   equation(values) — the equation the accepted values show.
template <typename Recipe>
concept LevelRecipe = requires(const Drawn<Recipe::draws.size()>& drawn,
                               typename Recipe::Values& values) {
    { Recipe::derive(drawn) } -> std::same_as<typename Recipe::Values>;
    { Recipe::rejected(values) } -> std::same_as<bool>;
    { Recipe::equation(values) } -> std::same_as<Equation>;
    { values.a } -> std::convertible_to<int>;
};

// Plain rejection sampling, with no cap: a cap with a fallback would change which problems
// come out. Every attempt makes all of its draws before any rule is tested, so a fixed
// sequence of uniform values always gives the same problem.
//
// Within a group, every rule is evaluated (anyRule), so no rule may rely on another to guard
// it: a rule that divides must not count on another rule having rejected a zero divisor.
template <LevelRecipe Recipe>
typename Recipe::Values sampleValues(UniformSource& source) {
    constexpr auto& kinds = Recipe::draws;
    // The draws in their fixed order (a braced list is evaluated left to right), each with its
    // kind known at compile time.
    const auto drawAll = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return Drawn<kinds.size()>{drawValue<kinds[I]>(source.next())...};
    };
    for (;;) {
        auto values = Recipe::derive(drawAll(std::make_index_sequence<kinds.size()>()));
        if constexpr (requires { Recipe::judgedFirst(values); }) {
            if (Recipe::judgedFirst(values)) continue;
        }
        if (!Recipe::rejected(values)) return values;
    }
}

// The equation is built once, from the accepted values only; the loop never builds one.
template <LevelRecipe Recipe>
Problem makeProblem(int level, UniformSource& source) {
    const auto values = sampleValues<Recipe>(source);
    Problem problem{
        level, Recipe::equation(values), {}, std::string(answerLine(values.a)), values.a};
    problem.lines = textLines(problem.equation);
    return problem;
}

}  // namespace pelworth
