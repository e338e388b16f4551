#pragma once

#include <QFont>
#include <QStringList>

namespace pelworth {

// Families for the problem and answer cells, in order of preference. Each must be monospace
// with every full-width character exactly two half-width columns wide, or the stacked
// fractions fall apart.
QStringList cellFontFamilies();

// The first of those families installed here, 12 pt.
QFont cellFont();

// The largest size of `font`, at most its own, in which `text` fits into `width` pixels.
QFont fittedFont(const QFont& font, const QString& text, int width);

}  // namespace pelworth
