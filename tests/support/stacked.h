#pragma once

// Reads the three lines of a stacked-fraction problem by display column, as the pupil sees
// them on a monospace font, to check where each number stands against its bar.

#include <string>
#include <string_view>
#include <vector>

namespace pelworth::testing {

// A run of characters between spaces, with its first and last display column (1-based).
struct ColumnRun {
    int first = 0;
    int last = 0;
    std::string text;
};

inline std::vector<ColumnRun> runsOf(std::string_view line) {
    std::vector<ColumnRun> runs;
    int column = 1;
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const int width = lead < 0x80 ? 1 : 2;
        if (line[i] == ' ') {
            runs.emplace_back();
        } else {
            if (runs.empty() || runs.back().text.empty()) {
                if (runs.empty()) runs.emplace_back();
                runs.back().first = column;
            }
            runs.back().text += line.substr(i, bytes);
            runs.back().last = column + width - 1;
        }
        column += width;
        i += bytes;
    }
    std::erase_if(runs, [](const ColumnRun& run) { return run.text.empty(); });
    return runs;
}

}  // namespace pelworth::testing
