#include "equation_reading.h"

#include <array>
#include <charconv>
#include <vector>

#include "equation_walk.h"

namespace pelworth {

namespace {

constexpr std::array<std::string_view, 10> kDigits{"れい", "いち", "に",   "さん", "よん",
                                                   "ご",   "ろく", "なな", "はち", "きゅう"};

// 1 to 9999, with the sound changes of the hundreds and thousands: さんびゃく, ろっぴゃく,
// はっぴゃく, さんぜん, はっせん.
std::string belowTenThousand(unsigned number) {
    std::string out;
    const unsigned thousands = number / 1000;
    const unsigned hundreds = number / 100 % 10;
    const unsigned tens = number / 10 % 10;
    const unsigned ones = number % 10;
    if (thousands == 1) out += "せん";
    if (thousands == 3) out += "さんぜん";
    if (thousands == 8) out += "はっせん";
    if (thousands > 1 && thousands != 3 && thousands != 8) {
        out += std::string(kDigits[thousands]) + "せん";
    }
    if (hundreds == 1) out += "ひゃく";
    if (hundreds == 3) out += "さんびゃく";
    if (hundreds == 6) out += "ろっぴゃく";
    if (hundreds == 8) out += "はっぴゃく";
    if (hundreds > 1 && hundreds != 3 && hundreds != 6 && hundreds != 8) {
        out += std::string(kDigits[hundreds]) + "ひゃく";
    }
    if (tens > 1) out += kDigits[tens];
    if (tens > 0) out += "じゅう";
    if (ones > 0) out += kDigits[ones];
    return out;
}

// Below 10^12: groups of four digits, read from the lowest and put before what is read.
std::string wholeReading(unsigned long long number) {
    if (number == 0) return "ゼロ";
    constexpr std::array<std::string_view, 3> kGroups{"", "まん", "おく"};
    std::string out;
    for (const std::string_view group : kGroups) {
        const auto part = static_cast<unsigned>(number % 10000);
        number /= 10000;
        if (part > 0) out.insert(0, belowTenThousand(part) + std::string(group));
    }
    return out;
}

// Before てん a final いち, はち or じゅう is cut short: いってん, はってん, じゅってん.
std::string beforePoint(std::string whole) {
    if (whole == "ゼロ") return "れい";
    for (const auto& [full, cut] : {std::pair<std::string_view, std::string_view>{"いち", "いっ"},
                                    {"はち", "はっ"},
                                    {"じゅう", "じゅっ"}}) {
        if (whole.ends_with(full))
            return whole.substr(0, whole.size() - full.size()) + std::string(cut);
    }
    return whole;
}

class ReadingWriter {
  public:
    void beginTerm(Place /*place*/) {}
    void endTerm() {}
    void sign(std::string_view shown, Place place) {
        if (place == Place::first) {
            word("マイナス");
        } else {
            word(shown == kMinus ? "ひく" : "たす");
        }
    }
    void monomial(std::string_view digits, bool x) {
        if (!digits.empty()) word(numberReading(digits));
        // A coefficient and its x are one word: さんエックス.
        if (x && digits.empty()) word("エックス");
        if (x && !digits.empty()) attach("エックス");
    }
    void openBracket(std::string_view digits) {
        if (!digits.empty()) word(numberReading(digits));
        word("かっこ");
    }
    void closeBracket() { word("かっことじ"); }
    // The numerator is read after the denominator: it is kept aside until the fraction ends.
    void beginFraction(const Fraction& /*fraction*/) {
        outer_.push_back(std::move(out_));
        out_.clear();
    }
    void endFraction(const Fraction& fraction, std::string_view denominator) {
        const std::string numerator = std::move(out_);
        out_ = std::move(outer_.back());
        outer_.pop_back();
        word(numberReading(denominator) + "ぶんの");
        if (fraction.numerator.size() > 1) {
            attach(" かっこ " + numerator + " かっことじ");
        } else {
            attach(numerator);
        }
    }
    void equals() { word("イコール"); }

    std::string text(const Equation& equation) {
        walkEquation(equation, *this);
        return std::move(out_);
    }

  private:
    void word(std::string_view text) {
        if (!out_.empty()) out_ += ' ';
        out_ += text;
    }
    void attach(std::string_view text) { out_ += text; }

    std::string out_;
    std::vector<std::string> outer_;  // what was read before each open fraction
};

}  // namespace

std::string numberReading(std::string_view digits) {
    const std::size_t point = digits.find('.');
    unsigned long long whole = 0;
    const std::string_view wholeDigits = digits.substr(0, point);
    const auto [end, error] =
        std::from_chars(wholeDigits.data(), wholeDigits.data() + wholeDigits.size(), whole);
    // Numbers past the readings of this table are left as their digits.
    if (error != std::errc() || end != wholeDigits.data() + wholeDigits.size() ||
        whole >= 1'000'000'000'000ULL) {
        return std::string(digits);
    }
    if (point == std::string_view::npos) return wholeReading(whole);
    std::string out = beforePoint(wholeReading(whole)) + "てん";
    for (const char digit : digits.substr(point + 1)) {
        if (digit < '0' || digit > '9') return std::string(digits);
        out += kDigits[static_cast<std::size_t>(digit - '0')];
    }
    return out;
}

std::string reading(const Equation& equation) { return ReadingWriter().text(equation); }

}  // namespace pelworth
