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

// Families for printed equations, numbers and Latin text, in order of preference: the
// proportional faces of the same designs, whose figures are set as a textbook sets them,
// with a plain zero where the monospace faces slash it.
QStringList printFontFamilies();

// The first of those families installed here, 12 pt; the cell font when none is.
QFont printFont();

// The characters of `text` for which the face that `font` resolves to has no glyph, each
// once, in order, blanks and controls aside. Qt would draw them from another face, off the
// grid of the cells, or as empty boxes. With no font installed at all every character is
// missing.
QString missingCharacters(const QFont& font, const QString& text);

// The characters of `text` that no installed face has, each once, in order, blanks and
// controls aside: for text that may come from any face, such as a title the user typed. Qt
// draws what `font` lacks from another face that has it, and an empty box where none has.
QString undrawableCharacters(const QFont& font, const QString& text);

// Says that the face `font` resolves to lacks `missing`, which `drawnBy` draws ("the sheet
// draws", or with what follows), and names the Debian package whose fonts have every
// character the program draws: "the font 'DejaVu Sans' lacks '＋－', which the sheet draws;
// install the package fonts-ipafont-gothic". With no font installed at all: "no font is
// installed for '…', which …".
QString missingFontMessage(const QFont& font, const QString& missing, const QString& drawnBy);

// What `make(font)` lays out, in the largest size of `font`, at most its own and no smaller
// than `smallest` points, in which its width() is at most `room`. Half a point at a time keeps
// text as large as its room allows.
template <typename Make>
auto largestFitting(QFont font, double room, double smallest, Make make) {
    auto made = make(font);
    while (made.width() > room && font.pointSizeF() > smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        made = make(font);
    }
    return made;
}

// A font and the width of what it draws, for largestFitting().
struct FontWidth {
    QFont font;
    qreal advance = 0;
    qreal width() const { return advance; }
};

// The largest size of `font`, at most its own, in which every line fits into `width` pixels
// of `device` (the screen when none is given).
QFont fittedFont(const QFont& font, const QStringList& lines, double width,
                 const QPaintDevice* device = nullptr);

}  // namespace pelworth
