/*
 * Turns text into positioned glyph runs and paints a page's items. shapedText shapes the text once
 * as a single line and stores glyphs whose origin is the baseline at `at`. paintPage draws each
 * item: texts in their own colour, formulas and rules in black.
 */
#include "page_plan.h"

#include <QTextLayout>

namespace pelworth::worksheet {

PageText shapedText(const QFont& font, QPointF at, const QString& text, const QPaintDevice& device,
                    QColor colour, bool typed) {
    PageText shaped{font, at, text, colour, typed, {}};
    // QTextLayout takes a non-const device pointer.
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(&device));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // The layout's glyphs stand below the top of its line: move them up to the baseline.
    const QPointF baseline(0, line.ascent());
    // Only the first line's runs are kept, so the text is drawn as one line, and each run is
    // shifted by the line's ascent.
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) position -= baseline;
        run.setPositions(positions);
        shaped.glyphs.push_back(std::move(run));
    }
    return shaped;
}

void paintPage(const Page& page, QPainter& painter) {
    for (const PageItem& item : page) {
        if (const auto* shown = std::get_if<PageText>(&item)) {
            painter.setPen(shown->colour);
            for (const QGlyphRun& run : shown->glyphs) painter.drawGlyphRun(shown->at, run);
        } else if (const auto* formula = std::get_if<PageFormula>(&item)) {
            painter.setPen(Qt::black);
            formula->equation.draw(painter, formula->origin);
        } else {
            const auto& rule = std::get<PageRule>(item);
            painter.setPen(QPen(Qt::black, rule.width));
            painter.drawLine(rule.line);
        }
    }
}

}  // namespace pelworth::worksheet
