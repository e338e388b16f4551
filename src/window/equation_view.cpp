#include "equation_view.h"

#include <QPainter>
#include <cmath>

#include "cell_font.h"

namespace pelworth {

namespace {
constexpr int kMargin = 8;
}

EquationView::EquationView(QWidget* parent) : QWidget(parent), font_(cellFont()) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void EquationView::setEquation(const Equation& equation) {
    equation_ = equation;
    relayout();
}

void EquationView::clear() {
    equation_.reset();
    relayout();
}

void EquationView::setPointSize(qreal points) {
    font_.setPointSizeF(points);
    relayout();
}

void EquationView::relayout() {
    if (equation_) {
        layout_.emplace(*equation_, font_);
    } else {
        layout_.reset();
    }
    updateGeometry();
    update();
}

QSize EquationView::sizeHint() const {
    if (!layout_) return {0, QFontMetrics(font_).height() + 2 * kMargin};
    return {static_cast<int>(std::ceil(layout_->width())) + 2 * kMargin,
            static_cast<int>(std::ceil(layout_->ascent() + layout_->descent())) + 2 * kMargin};
}

// A wide equation may be narrower than the window; its height is what it must keep.
QSize EquationView::minimumSizeHint() const { return {kMargin, sizeHint().height()}; }

void EquationView::paintEvent(QPaintEvent* /*event*/) {
    if (!layout_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    const qreal height = layout_->ascent() + layout_->descent();
    // An equation wider than the widget is drawn smaller rather than cut off.
    const qreal room = width() - 2.0 * kMargin;
    const qreal scale = layout_->width() > room && room > 0 ? room / layout_->width() : 1.0;
    painter.translate((width() - layout_->width() * scale) / 2,
                      (this->height() - height * scale) / 2);
    painter.scale(scale, scale);
    layout_->draw(painter, {0, layout_->ascent()});
}

}  // namespace pelworth
