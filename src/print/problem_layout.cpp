/*
 * Sets a sheet's problems in a grid. blockColumns picks one column count per block of problems, as
 * many as every problem of the block fits. paginate groups consecutive problems with the same
 * count into rows, sizes each row from its tallest problem, and starts a new page when a row no
 * longer fits.
 */
#include "problem_layout.h"

#include <algorithm>

namespace pelworth::worksheet::pdf {

std::vector<std::size_t> blockColumns(std::size_t problems, std::size_t block, std::size_t most,
                                      const std::function<bool(std::size_t, std::size_t)>& fits) {
    std::vector<std::size_t> columns;
    columns.reserve(problems);
    // A block of zero is read as one, so the loop still advances.
    block = std::max<std::size_t>(block, 1);
    for (std::size_t first = 0; first < problems; first += block) {
        const std::size_t end = std::min(problems, first + block);
        std::size_t fitting = std::max<std::size_t>(most, 1);
        const auto allFit = [&] {
            for (std::size_t i = first; i < end; ++i) {
                if (!fits(i, fitting)) return false;
            }
            return true;
        };
        while (fitting > 1 && !allFit()) --fitting;
        columns.insert(columns.end(), end - first, fitting);
    }
    return columns;
}

std::vector<std::vector<Row>> paginate(const std::vector<ProblemBox>& problems, double scale,
                                       Room room) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const std::size_t columns = problems[i].columns;
        // A row ends when the count changes or it is full: counts 2,2,2,3 give rows [0,2), [2,3),
        // [3,4).
        if (rows.empty() || rows.back().columns != columns ||
            rows.back().end - rows.back().first == columns) {
            rows.push_back({i, i, columns});
        }
        ++rows.back().end;
    }

    std::vector<std::vector<Row>> pages(1);
    double left = problemAreaHeight(true);
    for (Row& row : rows) {
        row.baseline = kRowBaseline * scale;
        double descent = 0;
        for (std::size_t i = row.first; i < row.end; ++i) {
            row.baseline = std::max(row.baseline, problems[i].ascent + kAboveProblem * scale);
            descent = std::max(descent, problems[i].descent);
        }
        row.height = std::max(room.row * scale, row.baseline + descent + room.below * scale);
        // A page that holds nothing yet takes the row even when it is taller than the room, so no
        // row is refused.
        if (row.height > left && !pages.back().empty()) {
            pages.emplace_back();
            left = problemAreaHeight(false);
        }
        pages.back().push_back(row);
        left -= row.height;
    }
    return pages;
}

}  // namespace pelworth::worksheet::pdf
