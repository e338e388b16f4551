#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pelworth {

inline constexpr int kLevelCount = 18;
inline constexpr int kLastOneLineLevel = 14;

// The lines a recipe writes: one equation line, or the numerator, bar and denominator lines.
// The strings are moved in; a braced list of std::string would copy each of them.
struct Lines {
    Lines(std::string equation) {  // NOLINT(google-explicit-constructor)
        lines.push_back(std::move(equation));
    }
    Lines(std::string numerator, std::string bar, std::string denominator) {
        lines.reserve(3);
        lines.push_back(std::move(numerator));
        lines.push_back(std::move(bar));
        lines.push_back(std::move(denominator));
    }
    std::vector<std::string> lines;
};

// One accepted problem: what the window shows and what every writer (json, text, clipboard)
// renders from.
struct Problem {
    int level = 0;
    // One equation line (levels 1–14), or the numerator, bar and denominator lines
    // (levels 15–18), UTF-8, exactly as shown.
    std::vector<std::string> lines;
    std::string answer;  // the answer line, " x＝－3"
    int x = 0;           // the answer itself
};

}  // namespace pelworth
