#pragma once

#include <QByteArray>
#include <QPagedPaintDevice>
#include <QString>
#include <stdexcept>
#include <vector>

#include "output.h"
#include "sheet.h"
#include "sheet_options.h"

namespace pelworth::sheet {

// Printable A4 worksheets: for each version its pages — title (with the version's letter),
// name and date fields, the numbered problems in the options' columns (default 2) with room
// to work, stacked fractions laid out as the window shows them, page numbers and the
// version's letter, seed and command in the footer — then, with `answers` or `steps`, the
// answer keys of all versions on pages of their own, each version's headed with its letter,
// and with `steps` each answer's worked steps typeset under it, each with its note beside it.
//
// Draws onto any paged device, a QPdfWriter or a QPrinter: it sets the device's page to A4
// portrait with no margins (a printer that keeps margins of its own keeps them; the pages
// are drawn in the coordinates of the whole sheet of paper all the same), and works in the
// device's resolution. Needs a QGuiApplication (the offscreen platform serves).
void drawPages(const std::vector<Sheet>& versions, const Options& options,
               QPagedPaintDevice& device);

// drawPages() as the bytes of a PDF file.
QByteArray renderPdf(const std::vector<Sheet>& versions, const Options& options);

// The characters the worksheets draw in the cell font — problems, answers, with `steps` the
// worked steps, and their own labels, though not a title the user gave, which Qt draws from
// any font that has it — that the cell font lacks. Needs a QGuiApplication.
QString missingPdfCharacters(const std::vector<Sheet>& versions, const Options& options);

// The PDF cannot be made as it should look.
class PdfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// renderPdf() of sheets whose problems come as they are made: they are kept (at most
// kMaxProblems) and the pages are drawn once the last one is in, with an application object
// of its own. Throws PdfError when the cell font lacks characters the sheet draws: the signs
// would print as empty boxes, and the stacked fractions out of line.
class PdfWriter final : public SheetCollector {
  public:
    PdfWriter(Options options, Output& output) : options_(std::move(options)), output_(output) {}
    void finish() override;

  private:
    Options options_;
    Output& output_;
};

}  // namespace pelworth::sheet
