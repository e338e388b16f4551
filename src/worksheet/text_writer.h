#pragma once

#include <string>
#include <vector>

#include "sheet.h"
#include "sink.h"

namespace pelworth::worksheet {

// A plain UTF-8 worksheet of one or more versions: for each, the title, the command that
// makes it again and the numbered problems in `columns` columns (a stacked fraction keeps its
// three lines under one number); then with a key, the key of each version, headed with its
// version: a grid of answers, or each answer with its worked steps under it, one a line, the
// notes aligned beside the lines. Columns are counted in display columns, so a monospace font
// shows everything aligned.
std::string renderText(const std::vector<Sheet>& sheets, int columns, Key key);

// renderText() of sheets whose problems come as they are made. Every column is as wide as
// the widest problem of the whole sheet, so the problems are kept (at most kMaxProblems) and
// the text is written once the last one is in.
class TextWriter final : public CollectingWriter {
  public:
    TextWriter(const Worksheet& worksheet, const Remake& /*remake*/, Sink& sink)
        : CollectingWriter(
              [columns = worksheet.columns.value_or(kDefaultTextColumns), key = worksheet.key](
                  const std::vector<Sheet>& sheets) { return renderText(sheets, columns, key); },
              sink) {}
};

}  // namespace pelworth::worksheet
