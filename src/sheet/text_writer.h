#pragma once

#include <string>

#include "sheet.h"

namespace pelworth::sheet {

// A plain UTF-8 worksheet: the title, the command line that makes it again, the numbered
// problems in `columns` columns (a stacked fraction keeps its three lines under one number),
// and with `answers` an answer key. Columns are counted in display columns, so a monospace
// font shows everything aligned.
std::string renderText(const Sheet& sheet, int columns, bool answers);

}  // namespace pelworth::sheet
