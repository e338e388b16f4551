#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "problem.h"
#include "sheet_options.h"
#include "uniform_source.h"

namespace pelworth::sheet {

// One worksheet: what every writer (text, json, pdf) renders.
struct Sheet {
    std::string title;    // as given, or the default one
    std::string levels;   // as the title line names them: "1-3,15", or "ランダム"
    std::string command;  // the command line that makes this sheet again
    std::string origin;   // "seed 42", or the uniforms file, for the footer
    std::vector<Problem> problems;
};

// The title with its levels: "１次方程式 練習プリント（レベル 1-3,15）".
std::string titleLine(const Sheet& sheet);

// Renders one sheet whose problems arrive one at a time, in order, as they are made: a writer
// that needs one problem at a time (JSON Lines) keeps none of them, so that its memory stays
// flat however long the sheet.
class SheetWriter {
  public:
    virtual ~SheetWriter() = default;
    virtual void add(Problem problem) = 0;
    // After the last problem.
    virtual void finish() = 0;
};

// The uniform values ran out before the sheet was complete; the message says after how many
// values, and in which problem.
class ValuesRanOut : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The sheet of the options with its title, command and origin, and no problems yet.
Sheet sheetHeading(const Options& options, std::string command, std::string origin);

// Makes the problems of the options in order — COUNT of each listed level, or COUNT of
// freshly picked levels — and hands each to `writer` as soon as it is made, then finishes
// the writer. Throws ValuesRanOut, and whatever the source or the writer throw.
void makeSheet(const Options& options, UniformSource& source, SheetWriter& writer);

}  // namespace pelworth::sheet
