#include "text_writer.h"

#include <algorithm>

#include "text_forms.h"
#include "worked_steps.h"

namespace pelworth::worksheet {

namespace {

using Block = std::vector<std::string>;  // the lines of one numbered problem or answer

constexpr int kGap = 4;
constexpr int kAnswersPerRow = 5;
const std::string kAnswerHeading = "解答";

std::string padded(const std::string& text, int width) {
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

// Every column is as wide as the widest block of the whole grid. The blocks are made from
// the problems as they are needed, twice, rather than kept: a sheet may hold
// kMaxProblems of them.
template <typename BlockOf>
void appendGrid(std::string& out, std::size_t count, const BlockOf& blockOf, int perRow,
                bool spaced) {
    int width = 0;
    for (std::size_t i = 0; i < count; ++i) {
        for (const std::string& line : blockOf(i)) width = std::max(width, displayColumns(line));
    }
    std::vector<Block> blocks;
    for (std::size_t first = 0; first < count; first += static_cast<std::size_t>(perRow)) {
        const std::size_t last = std::min(count, first + static_cast<std::size_t>(perRow));
        blocks.clear();
        std::size_t height = 0;
        for (std::size_t i = first; i < last; ++i) {
            blocks.push_back(blockOf(i));
            height = std::max(height, blocks.back().size());
        }
        if (spaced && first > 0) out += '\n';
        for (std::size_t row = 0; row < height; ++row) {
            std::string line;
            for (const Block& block : blocks) {
                const std::size_t offset = (height - block.size()) / 2;
                const bool here = row >= offset && row - offset < block.size();
                line += padded(here ? block[row - offset] : "", width + kGap);
            }
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + '\n';
        }
    }
}

constexpr int kStepIndent = 3;  // beyond the label, two beyond the answer's x
constexpr int kNoteGap = 2;

// An answer, then its steps: each line indented under the answer, each note in a column of
// its own just past the block's longest line.
void appendWorkedAnswer(std::string& out, const Problem& problem, const std::string& label,
                        int labelWidth) {
    out += padded(label, labelWidth) + problem.answer + '\n';
    const std::vector<Step> steps = workedSteps(problem.equation);
    int width = 0;
    for (const Step& step : steps) width = std::max(width, displayColumns(step.line));
    const std::string indent(static_cast<std::size_t>(labelWidth + kStepIndent), ' ');
    for (const Step& step : steps)
        out += indent + padded(step.line, width + kNoteGap) + step.note + '\n';
}

}  // namespace

std::string renderText(const std::vector<Sheet>& sheets, int columns, Key key) {
    std::string out;
    for (const Sheet& sheet : sheets) {
        if (!out.empty()) out += '\n';
        out += shownTitleLine(sheet) + "\n# " + sheet.command + "\n\n";
        const int labelWidth = displayColumns(numberLabel(sheet.problems.size()));
        appendGrid(
            out, sheet.problems.size(),
            [&](std::size_t i) {
                return problemBlock(sheet.problems[i], numberLabel(i + 1), labelWidth);
            },
            columns, true);
    }
    if (key == Key::none) return out;

    for (const Sheet& sheet : sheets) {
        out += "\n" + kAnswerHeading + versionLabel(sheet) + "\n";
        const int labelWidth = displayColumns(numberLabel(sheet.problems.size()));
        const std::size_t count = sheet.problems.size();
        if (key == Key::steps) {
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0) out += '\n';
                appendWorkedAnswer(out, sheet.problems[i], numberLabel(i + 1), labelWidth);
            }
            continue;
        }
        appendGrid(
            out, count,
            [&](std::size_t i) {
                return Block{padded(numberLabel(i + 1), labelWidth) + sheet.problems[i].answer};
            },
            kAnswersPerRow, false);
    }
    return out;
}

}  // namespace pelworth::worksheet
