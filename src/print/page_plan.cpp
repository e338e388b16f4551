#include "page_plan.h"

namespace pelworth::worksheet {

void paintPage(const Page& page, QPainter& painter) {
    for (const PageItem& item : page) {
        if (const auto* shown = std::get_if<PageText>(&item)) {
            painter.setPen(shown->colour);
            painter.setFont(shown->font);
            painter.drawText(shown->at, shown->text);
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
