#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "page_geometry.h"

// The problems of a sheet in rows and pages, from their sizes alone.
namespace pelworth::worksheet::pdf {

// A problem as the rows see it: how far it reaches above and below its baseline, in
// millimetres, and how many columns its row has.
struct ProblemBox {
    double ascent = 0;
    double descent = 0;
    std::size_t columns = 1;
};

// A row of problems: which problems, in how many columns, where their baseline lies below
// the row's top and how tall the row is, in millimetres. A row of fractions is as tall as its
// tallest problem needs, and never shorter than the least row the room to work asks for.
struct Row {
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t columns = 1;
    double baseline = 0;
    double height = 0;
};

// The columns of each problem, in blocks of `block` problems one after another (each listed
// level's; at random the whole sheet is one block): the most, up to `most`, in which every
// problem of its block fits a column, `fits(problem, columns)`; one when none is.
std::vector<std::size_t> blockColumns(std::size_t problems, std::size_t block, std::size_t most,
                                      const std::function<bool(std::size_t, std::size_t)>& fits);

// Rows of problems, each full to its columns before the next begins, a problem of other
// columns than the row's beginning a row of its own; a row that does not fit below the rows
// before it begins a page. `scale` is that of the print, `room` the room to work.
std::vector<std::vector<Row>> paginate(const std::vector<ProblemBox>& problems, double scale,
                                       Room room);

}  // namespace pelworth::worksheet::pdf
