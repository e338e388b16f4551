#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <utility>

#include "output.h"
#include "sheet.h"

namespace pelworth::sheet {

// A printable A4 worksheet: title, name and date fields, the numbered problems in `columns`
// columns with room to work, stacked fractions laid out as the window shows them, page
// numbers and the seed in the footer; with `answers` an answer key on pages of its own, and
// with `steps` each answer's worked steps typeset under it, each with its note beside it.
// Needs a QGuiApplication (the offscreen platform serves).
QByteArray renderPdf(const Sheet& sheet, int columns, bool answers, bool steps = false);

// The characters the worksheet draws in the cell font — problems, answers and its own
// labels, and with `steps` the worked steps, though not a title the user gave, which Qt
// draws from any font that has it — that the cell font lacks. Needs a QGuiApplication.
QString missingPdfCharacters(const Sheet& sheet, bool steps = false);

// The PDF cannot be made as it should look.
class PdfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// renderPdf() of a sheet whose problems come as they are made: they are kept (at most
// kMaxProblems) and the pages are drawn once the last one is in, with an application object
// of its own. Throws PdfError when the cell font lacks characters the sheet draws: the signs
// would print as empty boxes, and the stacked fractions out of line.
class PdfWriter final : public SheetWriter {
  public:
    PdfWriter(Sheet heading, int columns, bool answers, bool steps, Output& output)
        : sheet_(std::move(heading)),
          columns_(columns),
          answers_(answers),
          steps_(steps),
          output_(output) {}
    void add(Problem problem) override { sheet_.problems.push_back(std::move(problem)); }
    void finish() override;

  private:
    Sheet sheet_;
    int columns_;
    bool answers_;
    bool steps_;
    Output& output_;
};

}  // namespace pelworth::sheet
