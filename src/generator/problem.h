#pragma once

#include <string>
#include <vector>

namespace pelworth {

inline constexpr int kLevelCount = 18;
inline constexpr int kLastOneLineLevel = 14;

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
