#pragma once

// The structure of an accepted equation, as it is shown: two sides, each a short list of
// terms with the signs a pupil sees. A recipe builds it once, after its loop has accepted the
// values; every output — the window's text, the typeset page, the clipboard — is written
// from it, and none needs to know which level made it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "text_forms.h"

namespace pelworth {

// A few items kept in place: a model is built for every problem and must not allocate.
// The slots past the size are left unconstructed: filling them (hundreds of bytes for an
// equation) would cost the lighter levels much of their time (bench/README.md).
template <typename Item, std::size_t Capacity>
class InlineList {
    static_assert(std::is_trivially_copyable_v<Item> && std::is_trivially_destructible_v<Item>);

  public:
    constexpr InlineList() {}  // NOLINT(modernize-use-equals-default): leaves the slots unbuilt
    constexpr InlineList(std::initializer_list<Item> items) {
        if (items.size() > Capacity) throw std::length_error("too many terms for one list");
        for (const Item& item : items) push_back(item);
    }
    constexpr void push_back(const Item& item) {
        if (size_ == Capacity) throw std::length_error("too many terms for one list");
        std::construct_at(&slots_.items[size_++], item);
    }
    constexpr std::span<const Item> items() const { return {slots_.items.data(), size_}; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const Item& operator[](std::size_t i) const { return slots_.items[i]; }
    constexpr auto begin() const { return items().begin(); }
    constexpr auto end() const { return items().end(); }
    friend constexpr bool operator==(const InlineList& l, const InlineList& r) {
        return std::equal(l.begin(), l.end(), r.begin(), r.end());
    }

  private:
    union Slots {
        constexpr Slots() {}  // NOLINT(modernize-use-equals-default): constructs no item
        std::array<Item, Capacity> items;
    };
    Slots slots_;
    std::uint8_t size_ = 0;
};

// A number, or a number times x: "7", "－3x", "0.5x". The coefficient carries the sign shown;
// a decimal coefficient keeps its whole value and scale.
struct Monomial {
    Number coefficient;
    bool x = false;

    constexpr Monomial() = default;
    constexpr Monomial(int c) : coefficient(c) {}
    constexpr Monomial(Number c, bool timesX = false) : coefficient(c), x(timesX) {}
    friend constexpr bool operator==(const Monomial& l, const Monomial& r) {
        return l.coefficient.value == r.coefficient.value &&
               l.coefficient.scale == r.coefficient.scale && l.x == r.x;
    }
};

constexpr Monomial timesX(Number coefficient) { return {coefficient, true}; }

// The terms inside a bracket or over a fraction bar: "3x－5", or one number.
using Sum = InlineList<Monomial, 2>;

// factor(terms): "3(x－4)", "－2(5x＋1)".
struct Bracket {
    int factor = 1;
    Sum terms;
    friend constexpr bool operator==(const Bracket&, const Bracket&) = default;
};

// A fraction as it is shown: a sign before it or none, the numerator's terms with their own
// signs, a whole denominator of 2 or more, and x after it or not. "－(3/4)x" is negative,
// numerator 3, denominator 4, times x; "(－5x＋3)/4" has no sign before it.
struct Fraction {
    bool negative = false;
    Sum numerator;
    int denominator = 1;
    bool x = false;
    friend constexpr bool operator==(const Fraction&, const Fraction&) = default;
};

using Term = std::variant<Monomial, Bracket, Fraction>;

// One side of "＝". Four terms leave room for the equations of a worked solution, where the
// terms of both sides meet on one.
using Side = InlineList<Term, 4>;

struct Equation {
    Side left;
    Side right;
    friend constexpr bool operator==(const Equation&, const Equation&) = default;
};

// Whether a fraction is shown: such an equation is stacked on three lines in the window and
// its text, and typeset with fraction bars on paper.
bool isStacked(const Equation& equation);

}  // namespace pelworth
