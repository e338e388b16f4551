/*
 * Lays out a sheet as plain text. Each problem, and then each answer, becomes a block of lines
 * under its number label, and appendGrid sets these blocks side by side in rows. All measuring is
 * in display columns, so wide characters count at their real width. Problems go in the requested
 * number of columns with a blank line between rows; the answer key follows under its heading, five
 * to a row, unspaced.
 */
#include "text_writer.h"

#include <algorithm>

#include "text_forms.h"

namespace pelworth::sheet {

namespace {

using Block = std::vector<std::string>;  // the lines of one numbered problem or answer

constexpr int kGap = 4;
constexpr int kAnswersPerRow = 5;
const std::string kAnswerHeading = "解答";

std::string padded(const std::string& text, int width) {
    // A text already wider than width comes back unchanged, never cut.
    const int missing = width - displayColumns(text);
    return text + std::string(static_cast<std::size_t>(std::max(missing, 0)), ' ');
}

std::string numberLabel(std::size_t number) { return "(" + std::to_string(number) + ")"; }

// A one-line problem sits on the middle line of a row of stacked fractions, beside their bars.
Block problemBlock(const Problem& problem, const std::string& label, int labelWidth) {
    const std::string indent(static_cast<std::size_t>(labelWidth), ' ');
    if (problem.lines.size() == 1) return {padded(label, labelWidth) + problem.lines[0]};
    return {indent + problem.lines[0], padded(label, labelWidth) + problem.lines[1],
            indent + problem.lines[2]};
}

void appendGrid(std::string& out, const std::vector<Block>& blocks, int perRow, bool spaced) {
    // Every cell of the grid gets one width, that of the widest line of any block, so columns line
    // up from row to row.
    int width = 0;
    for (const Block& block : blocks) {
        for (const std::string& line : block) width = std::max(width, displayColumns(line));
    }
    for (std::size_t first = 0; first < blocks.size(); first += static_cast<std::size_t>(perRow)) {
        const std::size_t last = std::min(blocks.size(), first + static_cast<std::size_t>(perRow));
        std::size_t height = 0;
        for (std::size_t i = first; i < last; ++i) height = std::max(height, blocks[i].size());
        if (spaced && first > 0) out += '\n';
        for (std::size_t row = 0; row < height; ++row) {
            std::string line;
            for (std::size_t i = first; i < last; ++i) {
                const Block& block = blocks[i];
                // Shorter blocks are centred vertically: in a row of height 3, a one-line block
                // gets offset 1 and sits on the middle line.
                const std::size_t offset = (height - block.size()) / 2;
                const bool here = row >= offset && row - offset < block.size();
                line += padded(here ? block[row - offset] : "", width + kGap);
            }
            // On a line of only spaces, find_last_not_of returns npos, and npos + 1 wraps to 0, so
            // the whole line is erased.
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + '\n';
        }
    }
}

}  // namespace

std::string renderText(const Sheet& sheet, int columns, bool answers) {
    // Labels are padded to the width of the largest number, so with 12 problems "(1)" is padded to
    // the four columns of "(12)" and every problem starts in the same column.
    const int labelWidth = displayColumns(numberLabel(sheet.problems.size()));
    std::string out = sheet.title + "\n# " + sheet.command + "\n\n";

    std::vector<Block> problems;
    for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
        problems.push_back(problemBlock(sheet.problems[i], numberLabel(i + 1), labelWidth));
    }
    appendGrid(out, problems, columns, true);

    if (answers) {
        std::vector<Block> key;
        for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
            key.push_back({padded(numberLabel(i + 1), labelWidth) + sheet.problems[i].answer});
        }
        out += "\n" + kAnswerHeading + "\n";
        appendGrid(out, key, kAnswersPerRow, false);
    }
    return out;
}

}  // namespace pelworth::sheet
