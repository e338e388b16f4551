#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QStringList>

namespace pelworth {

// Families for the problem and answer cells, in order of preference. Each must be monospace
// with every full-width character exactly two half-width columns wide, or the stacked
// fractions fall apart.
QStringList cellFontFamilies();

// The first of those families installed here, 12 pt.
QFont cellFont();

// The characters of `text` for which the face that `font` resolves to has no glyph, each
// once, in order, blanks and controls aside. Qt would draw them from another face, off the
// grid of the cells, or as empty boxes.
QString missingCharacters(const QFont& font, const QString& text);

// The largest size of `font`, at most its own, in which every line fits into `width` pixels
// of `device` (the screen when none is given).
QFont fittedFont(const QFont& font, const QStringList& lines, double width,
                 const QPaintDevice* device = nullptr);

}  // namespace pelworth
