#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelworth {

// The full-width signs of every problem text; each takes two display columns.
inline constexpr std::string_view kPlus = "＋";    // U+FF0B
inline constexpr std::string_view kMinus = "－";   // U+FF0D, also the bar of levels 15–16
inline constexpr std::string_view kEquals = "＝";  // U+FF1D

// A short piece of problem text — a number form, an x-term, a bracket, the spaces and digits
// of a denominator, a whole line being written — kept in place: pieces cost no allocation,
// and a line made of them one, its own.
template <std::size_t Capacity>
class BasicPiece {
    static_assert(Capacity < 256, "the size is kept in one byte");

  public:
    BasicPiece() {}  // NOLINT(modernize-use-equals-default): leaves the bytes unfilled
    BasicPiece(std::string_view text) { append(text); }

    void append(std::string_view text) { std::copy(text.begin(), text.end(), room(text.size())); }
    void append(std::size_t count, char c) { std::fill_n(room(count), count, c); }
    void appendDigits(unsigned value) {
        const auto [end, error] =
            std::to_chars(bytes_.data() + size_, bytes_.data() + Capacity, value);
        if (error != std::errc()) tooLong();
        size_ = static_cast<std::uint8_t>(end - bytes_.data());
    }

    operator std::string_view() const { return {bytes_.data(), size_}; }
    friend bool operator==(const BasicPiece& piece, std::string_view text) {
        return std::string_view(piece) == text;
    }

  private:
    char* room(std::size_t count) {
        if (count > Capacity - size_) tooLong();
        char* const start = bytes_.data() + size_;
        size_ = static_cast<std::uint8_t>(size_ + count);
        return start;
    }
    [[noreturn]] static void tooLong() {
        throw std::length_error("a piece of problem text is longer than " +
                                std::to_string(Capacity) + " bytes");
    }

    // Only the bytes up to the size are ever read. The rest are left unfilled: filling them,
    // for every number and line written, slows the lighter levels measurably (bench/README.md).
    std::array<char, Capacity> bytes_;
    std::uint8_t size_ = 0;
};

using Piece = BasicPiece<31>;

// A whole number as it is written: value itself, or value/10 or value/100 in the decimal
// levels, which keep whole numbers and only divide when they write the text.
struct Number {
    constexpr Number(int v = 0, int s = 1) : value(v), scale(s) {}
    int value;
    int scale;
};

// N(v): the magnitude in plain decimal notation, never a sign: 12 → "12", 3/10 → "0.3",
// 5/100 → "0.05", 20/10 → "2".
Piece numberText(Number v);

Piece bareForm(Number v);  // "12", "0", "－12": a signed number alone, as in a step's note
Piece answerLine(int a);   // " x＝3", " x＝0", " x＝－3"

// The text of one part of a line: a literal's length is known without counting.
template <std::size_t N>
constexpr std::string_view textOf(const char (&literal)[N]) {
    return {literal, N - 1};
}
constexpr std::string_view textOf(std::string_view text) { return text; }

// The parts joined into a line, with one allocation for the whole line.
template <typename... Part>
std::string concat(const Part&... parts) {
    const std::array<std::string_view, sizeof...(Part)> texts{textOf(parts)...};
    std::size_t size = 0;
    for (const std::string_view text : texts) size += text.size();
    std::string line(size, '\0');
    char* out = line.data();
    for (const std::string_view text : texts) out = std::copy(text.begin(), text.end(), out);
    return line;
}

// Width on the window's monospace font: ASCII takes one column, every other character
// (in problem texts only the full-width signs) two.
int displayColumns(std::string_view utf8);

}  // namespace pelworth
