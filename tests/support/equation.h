#pragma once

// Reads a one-line problem text back as an equation, independently of the generator's text
// forms, so that a test can solve what the pupil sees.

#include <cstdint>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelworth::testing {

struct Rational {
    std::int64_t num = 0;
    std::int64_t den = 1;

    static Rational of(std::int64_t n, std::int64_t d) {
        if (d < 0) n = -n, d = -d;
        const std::int64_t g = std::gcd(n, d);
        return {n / g, d / g};
    }
    friend Rational operator+(Rational a, Rational b) {
        return of(a.num * b.den + b.num * a.den, a.den * b.den);
    }
    friend Rational operator-(Rational a, Rational b) { return a + Rational{-b.num, b.den}; }
    friend Rational operator*(Rational a, Rational b) { return of(a.num * b.num, a.den * b.den); }
    friend Rational operator/(Rational a, Rational b) { return of(a.num * b.den, a.den * b.num); }
    friend bool operator==(Rational a, Rational b) = default;
};

// p·x + q
struct Linear {
    Rational p, q;
};

inline Linear operator+(Linear l, Linear r) { return {l.p + r.p, l.q + r.q}; }
inline Linear operator*(Rational f, Linear l) { return {f * l.p, f * l.q}; }

// The solution of left = right, or nothing when x cancels out.
inline std::optional<Rational> solve(Linear left, Linear right) {
    const Rational p = left.p - right.p;
    if (p.num == 0) return std::nullopt;
    return (right.q - left.q) / p;
}

// Parses the characters of the problem texts: full-width signs, ASCII digits, ".", "x",
// brackets and spaces. Throws std::runtime_error on anything else.
class EquationReader {
  public:
    explicit EquationReader(std::string_view text) : text_(text) {}

    // The solution of "left ＝ right", or nothing when x cancels out.
    std::optional<Rational> solve() {
        const Linear left = expression();
        expect("＝");
        const Linear right = expression();
        expectEnd();
        return testing::solve(left, right);
    }

    // The whole text as one expression, such as the numerator "－5x＋6".
    Linear wholeExpression() {
        const Linear value = expression();
        expectEnd();
        return value;
    }

  private:
    void expectEnd() {
        skipSpaces();
        if (pos_ != text_.size()) fail("trailing text");
    }

    Linear expression() {
        Linear sum;
        bool first = true;
        for (;;) {
            skipSpaces();
            int sign = 1;
            if (accept("＋")) {
                sign = 1;
            } else if (accept("－")) {
                sign = -1;
            } else if (!first) {
                return sum;
            }
            const Linear t = term();
            sum.p = sum.p + Rational{sign, 1} * t.p;
            sum.q = sum.q + Rational{sign, 1} * t.q;
            first = false;
        }
    }

    Linear term() {
        skipSpaces();
        const std::optional<Rational> factor = number();
        if (accept("x")) return {factor.value_or(Rational{1, 1}), {}};
        if (accept("(")) {
            const Linear inner = expression();
            expect(")");
            const Rational f = factor.value_or(Rational{1, 1});
            return {f * inner.p, f * inner.q};
        }
        if (!factor) fail("a term is missing");
        return {{}, *factor};
    }

    std::optional<Rational> number() {
        std::int64_t digits = 0, scale = 1;
        bool any = false, point = false;
        while (pos_ < text_.size()) {
            const char ch = text_[pos_];
            if (ch >= '0' && ch <= '9') {
                digits = digits * 10 + (ch - '0');
                if (point) scale *= 10;
                any = true;
            } else if (ch == '.' && !point) {
                point = true;
            } else {
                break;
            }
            ++pos_;
        }
        if (!any) return std::nullopt;
        return Rational::of(digits, scale);
    }

    void skipSpaces() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    bool accept(std::string_view token) {
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    void expect(std::string_view token) {
        skipSpaces();
        if (!accept(token)) fail("expected " + std::string(token));
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(what + " at byte " + std::to_string(pos_) + " of '" +
                                 std::string(text_) + "'");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace pelworth::testing
