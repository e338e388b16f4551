#pragma once

#include <cstddef>
#include <vector>

#include "page_geometry.h"

// The answer key in rows, bands and pages, from the number and sizes of its answers alone.
namespace pelworth::worksheet::pdf {

// A row of the answer key: the heading of a version's key, a row of answers, one answer, or
// one step of its solution; its height in millimetres.
struct KeyRow {
    enum class Kind { version, answers, answer, step };
    Kind kind = Kind::answers;
    std::size_t sheet = 0;
    std::size_t first = 0;  // the problem, or the first of the row's
    std::size_t end = 0;
    std::size_t step = 0;
    double height = kAnswerRowHeight;

    bool operator==(const KeyRow&) const = default;
};
// Rows one under another that begin a new page together when they do not fit below the rows
// before them.
using KeyBlock = std::vector<KeyRow>;
// A band across a key page: a version's heading, if it begins here, over blocks side by side.
struct KeyBand {
    KeyBlock heading;
    std::vector<KeyBlock> columns;
};
// A row where it stands on its page: millimetres from the page's left edge and from the top
// of the key below the header.
struct PlacedRow {
    KeyRow row;
    double left = 0;
    double top = 0;
};

double height(const KeyBlock& rows);
double height(const KeyBand& band);

// An answer with its worked steps: how many steps, and whether the answer with its steps and
// notes is too wide for a column of kStepColumns.
struct WorkedSize {
    std::size_t steps = 0;
    bool wide = false;
};
// One version's key: whether it is headed with the version's letter (when there are several
// versions), and its answers, with their steps when the key has them.
struct KeySheet {
    bool headed = false;
    std::size_t answers = 0;
    std::vector<WorkedSize> worked;  // one an answer, with steps; else empty
};

// The bands of every version's key, each version's heading over its first answers: rows of
// kAnswerColumns answers, or (`steps`) answers with their steps kStepColumns side by side,
// one too wide for its column in a band of its own. `scale` is that of the print.
std::vector<KeyBand> keyBands(const std::vector<KeySheet>& sheets, bool steps, double scale);

// The bands on pages: a band that does not fit below the rows before it begins a page; one of
// a single column, or taller than a whole page, is broken between its rows.
std::vector<std::vector<PlacedRow>> paginateKey(const std::vector<KeyBand>& bands);

}  // namespace pelworth::worksheet::pdf
