#pragma once

#include <string>
#include <vector>

#include "output.h"
#include "sheet.h"

namespace pelworth::sheet {

// A plain UTF-8 worksheet: the title, the command line that makes it again, the numbered
// problems in `columns` columns (a stacked fraction keeps its three lines under one number),
// and with `answers` an answer key: a grid of answers, or with `steps` each answer with its
// worked steps under it, one a line, the notes aligned beside the lines. Columns are counted
// in display columns, so a monospace font shows everything aligned.
std::string renderText(const Sheet& sheet, int columns, bool answers, bool steps = false);

// Several versions: each sheet in turn, then the answer keys of all of them, each headed
// with its version.
std::string renderText(const std::vector<Sheet>& sheets, int columns, bool answers, bool steps);

// renderText() of sheets whose problems come as they are made. Every column is as wide as
// the widest problem of the whole sheet, so the problems are kept (at most kMaxProblems) and
// the text is written once the last one is in.
class TextWriter final : public SheetCollector {
  public:
    TextWriter(int columns, bool answers, bool steps, Output& output)
        : columns_(columns), answers_(answers), steps_(steps), output_(output) {}
    void finish() override { output_.write(renderText(sheets(), columns_, answers_, steps_)); }

  private:
    int columns_;
    bool answers_;
    bool steps_;
    Output& output_;
};

}  // namespace pelworth::sheet
