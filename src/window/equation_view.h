#pragma once

#include <QWidget>
#include <optional>

#include "equation_model.h"
#include "typeset_equation.h"

namespace pelworth {

// An equation typeset as printed mathematics (real fractions), centred in the widget, in a
// size that can be changed: the practice window's problem and the lines of its worked steps.
class EquationView : public QWidget {
    Q_OBJECT

  public:
    explicit EquationView(QWidget* parent = nullptr);

    void setEquation(const Equation& equation);
    void clear();
    void setPointSize(qreal points);
    qreal pointSize() const { return font_.pointSizeF(); }
    // The layout drawn, for tests and for the size it asks for; none before an equation.
    const std::optional<TypesetEquation>& layout() const { return layout_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void relayout();

    QFont font_;
    std::optional<Equation> equation_;
    std::optional<TypesetEquation> layout_;
};

}  // namespace pelworth
