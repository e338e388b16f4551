#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <variant>
#include <vector>

#include "typeset_equation.h"

namespace pelworth::worksheet {

// The pages of a printed sheet as data: what each page draws, in the order it is drawn, in
// the device's pixels measured from the paper's top-left corner. They are laid out once for
// the device that will show them, then painted onto it.

// A line of text, shaped once for the device: its glyphs, from whichever faces have them, in
// the order the line shows them. Painting the glyphs rather than the text keeps every device
// to the same shapes in the same order, right-to-left runs included: a print preview records
// what is painted and plays it again, and text it played again would be laid out afresh,
// each run on its own, left to right.
struct PageText {
    QFont font;
    QPointF at;  // the left end of the baseline
    QString text;
    QColor colour = Qt::black;
    // What the user typed (the title, and the footer's command, which repeats it): it may
    // come from any installed face. The rest is the sheet's own, all of it in `font`.
    bool typed = false;
    std::vector<QGlyphRun> glyphs;  // positioned relative to `at`
};
PageText shapedText(const QFont& font, QPointF at, const QString& text, const QPaintDevice& device,
                    QColor colour = Qt::black, bool typed = false);

struct PageFormula {
    TypesetEquation equation;
    QPointF origin;  // the left end of the baseline
};
struct PageRule {
    QLineF line;
    qreal width = 0;
};
using PageItem = std::variant<PageText, PageFormula, PageRule>;
using Page = std::vector<PageItem>;

// Paints one page in the painter's coordinates.
void paintPage(const Page& page, QPainter& painter);

}  // namespace pelworth::worksheet
