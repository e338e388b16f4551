#pragma once

#include <QString>
#include <vector>

#include "page_plan.h"

namespace pelworth::worksheet {

// What the pages would show as empty boxes or out of line, read from every text and formula
// they draw, marks and all: the characters of the sheet's own text that its font lacks
// (Qt would draw them from another face), and the characters of what the user typed that no
// installed face has. Each character once, in the order the pages first draw it.
struct MissingGlyphs {
    QString own;
    QString typed;
};
MissingGlyphs missingGlyphs(const std::vector<Page>& pages);

}  // namespace pelworth::worksheet
