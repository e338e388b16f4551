/*
 * Lays out the answer key from counts and sizes alone. keyBands builds, per version, either rows
 * of kAnswerColumns answers or worked blocks placed kStepColumns side by side. The version heading
 * is put over that version's first band. paginateKey then places the bands on pages of
 * keyAreaHeight(), giving millimetre positions, and starts a page when a band or row does not fit.
 */
#include "key_layout.h"

#include <algorithm>

namespace pelworth::worksheet::pdf {

double height(const KeyBlock& rows) {
    double sum = 0;
    for (const KeyRow& row : rows) sum += row.height;
    return sum;
}

double height(const KeyBand& band) {
    double tallest = 0;
    for (const KeyBlock& column : band.columns) tallest = std::max(tallest, height(column));
    return height(band.heading) + tallest;
}

namespace {

// An answer with its steps under it, which stay on one page.
KeyBlock workedBlock(std::size_t sheet, std::size_t problem, std::size_t steps, double scale) {
    KeyBlock block{
        {KeyRow::Kind::answer, sheet, problem, problem + 1, 0, kAnswerRowHeight * scale}};
    for (std::size_t step = 0; step < steps; ++step) {
        block.push_back(
            {KeyRow::Kind::step, sheet, problem, problem + 1, step, kStepRowHeight * scale});
    }
    // The gap goes under the last row, which is the answer row itself when there are no steps. For
    // 3 steps at scale 1 the block is 8 + 3·7 + 3 = 32 mm.
    block.back().height += kBlockGap * scale;
    return block;
}

}  // namespace

std::vector<KeyBand> keyBands(const std::vector<KeySheet>& sheets, bool steps, double scale) {
    std::vector<KeyBand> bands;
    for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        const KeySheet& key = sheets[sheet];
        const std::size_t first = bands.size();
        const std::size_t count = key.answers;
        // Without steps each band is a single one-column row of type answers. For 10 answers it
        // covers the ranges [0,4), [4,8) and [8,10), and a version with no answers makes no band
        // and gets no heading.
        for (std::size_t i = 0; i < count && !steps; i += kAnswerColumns) {
            bands.push_back(
                {{},
                 {{{KeyRow::Kind::answers, sheet, i, std::min(count, i + kAnswerColumns), 0,
                    kAnswerRowHeight * scale}}}});
        }
        bool across = false;  // whether the last band is one answer's across the page
        for (std::size_t i = 0; i < count && steps; ++i) {
            const bool wide = key.worked[i].wide;
            // A new band starts on a version's first answer, on a wide answer, after a wide
            // answer, or when two columns are full, so a wide answer always stands alone. worked
            // must hold at least `answers` entries here.
            if (bands.size() == first || wide || across ||
                bands.back().columns.size() == kStepColumns) {
                bands.emplace_back();
            }
            across = wide;
            bands.back().columns.push_back(workedBlock(sheet, i, key.worked[i].steps, scale));
        }
        if (bands.size() > first && key.headed) {
            bands[first].heading.push_back(
                {KeyRow::Kind::version, sheet, 0, 0, 0, kAnswerRowHeight * scale});
        }
    }
    return bands;
}

std::vector<std::vector<PlacedRow>> paginateKey(const std::vector<KeyBand>& bands) {
    std::vector<std::vector<PlacedRow>> pages(1);
    double top = 0;  // of the next row, below the header
    const auto room = [&] { return keyAreaHeight() - top; };
    for (const KeyBand& band : bands) {
        if (height(band) > room() && !pages.back().empty()) {
            pages.emplace_back();
            top = 0;
        }
        // A single column, or a band taller than the 248 mm key area, is flattened into heading
        // and column rows, each of which moves to a new page by itself when it does not fit. A
        // page that is still empty takes a row even when the row overflows.
        if (band.columns.size() <= 1 || height(band) > keyAreaHeight()) {
            KeyBlock rows = band.heading;
            for (const KeyBlock& column : band.columns) {
                rows.insert(rows.end(), column.begin(), column.end());
            }
            for (const KeyRow& row : rows) {
                if (row.height > room() && !pages.back().empty()) {
                    pages.emplace_back();
                    top = 0;
                }
                pages.back().push_back({row, kMargin, top});
                top += row.height;
            }
            continue;
        }
        for (const KeyRow& row : band.heading) {
            pages.back().push_back({row, kMargin, top});
            top += row.height;
        }
        // Each column is 180 / 2 = 90 mm wide. Every column starts at the same top, and the band
        // then advances by its tallest column.
        const double width = kTextWidth / static_cast<double>(kStepColumns);
        for (std::size_t column = 0; column < band.columns.size(); ++column) {
            double rowTop = top;
            for (const KeyRow& row : band.columns[column]) {
                pages.back().push_back(
                    {row, kMargin + static_cast<double>(column) * width, rowTop});
                rowTop += row.height;
            }
        }
        top += height(band) - height(band.heading);
    }
    return pages;
}

}  // namespace pelworth::worksheet::pdf
