#pragma once

#include <QByteArray>
#include <QPagedPaintDevice>
#include <stdexcept>
#include <vector>

#include "page_plan.h"
#include "sheet.h"
#include "sink.h"
#include "worksheet.h"

namespace pelworth::worksheet {

// Printable A4 worksheets: for each version its pages — title (with the version's letter),
// name and date fields, the numbered problems with room to work, each level's in at most the
// worksheet's columns (default 2), fractions typeset with solid bars, page numbers and the
// version's letter, seed and command in the footer — then, with a key, the keys of all
// versions on pages of their own, each version's headed with its letter, and with steps each
// answer's worked steps typeset under it, each with its note beside it.
//
// The pages are laid out once, for the device's resolution, and then drawn onto it: a
// QPdfWriter or a QPrinter. The device's page is set to A4 portrait with no margins (a
// printer that keeps margins of its own keeps them; the pages are drawn in the coordinates
// of the whole sheet of paper all the same). `remake` gives the command the keys' footer
// records when they are the keys of several versions. Needs a QGuiApplication (the
// offscreen platform serves).
//
// Throws PdfError, naming the characters, when a page would show a character as an empty box
// or out of line: when the print font lacks one of the problems, the keys or the sheet's own
// labels, or no font is installed at all (naming the package whose fonts have them all), or
// when no installed font has one of what the user typed (the title, and the footer's command,
// which repeats it).
void drawPages(const std::vector<Sheet>& versions, const Worksheet& worksheet, const Remake& remake,
               QPagedPaintDevice& device);

// The pages drawPages() draws, laid out for the resolution of `device`, not yet checked for
// characters that no font has.
std::vector<Page> planPages(const std::vector<Sheet>& versions, const Worksheet& worksheet,
                            const Remake& remake, const QPaintDevice& device);

// drawPages() as the bytes of a PDF file.
QByteArray renderPdf(const std::vector<Sheet>& versions, const Worksheet& worksheet,
                     const Remake& remake);

// The PDF cannot be made as it should look.
class PdfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The pages of sheets whose problems come as they are made: they are kept (at most
// kMaxProblems), and once the last one is in the font is checked and the PDF written to the
// sink. Needs a QGuiApplication, which the program that writes makes.
class PdfWriter final : public SheetCollector {
  public:
    PdfWriter(Worksheet worksheet, Remake remake, Sink& sink)
        : worksheet_(std::move(worksheet)), remake_(std::move(remake)), sink_(sink) {}
    void finish() override;

  private:
    Worksheet worksheet_;
    Remake remake_;
    Sink& sink_;
};

}  // namespace pelworth::worksheet
