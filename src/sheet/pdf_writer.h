#pragma once

#include <QByteArray>
#include <utility>

#include "output.h"
#include "sheet.h"

namespace pelworth::sheet {

// A printable A4 worksheet: title, name and date fields, the numbered problems in `columns`
// columns with room to work, stacked fractions laid out as the window shows them, page
// numbers and the seed in the footer; with `answers` an answer key on pages of its own.
// Needs a QGuiApplication (the offscreen platform serves).
QByteArray renderPdf(const Sheet& sheet, int columns, bool answers);

// renderPdf() of a sheet whose problems come as they are made: they are kept (at most
// kMaxProblems) and the pages are drawn once the last one is in, with an application object
// of its own.
class PdfWriter final : public SheetWriter {
  public:
    PdfWriter(Sheet heading, int columns, bool answers, Output& output)
        : sheet_(std::move(heading)), columns_(columns), answers_(answers), output_(output) {}
    void add(Problem problem) override { sheet_.problems.push_back(std::move(problem)); }
    void finish() override;

  private:
    Sheet sheet_;
    int columns_;
    bool answers_;
    Output& output_;
};

}  // namespace pelworth::sheet
