#pragma once

#include <QByteArray>

#include "sheet.h"

namespace pelworth::sheet {

// A printable A4 worksheet: title, name and date fields, the numbered problems in `columns`
// columns with room to work, stacked fractions laid out as the window shows them, page
// numbers and the seed in the footer; with `answers` an answer key on pages of its own.
// Needs a QGuiApplication (the offscreen platform serves).
QByteArray renderPdf(const Sheet& sheet, int columns, bool answers);

}  // namespace pelworth::sheet
