#pragma once

#include <QLabel>

namespace pelworth {

// A one-line label that never asks for more width than it is given: a text too long (a
// 1,000-character name, a long path) is cut with … to fit, and the whole text is its tooltip
// and, for screen readers, its name. Without it a label's text sets the window's least width,
// and a long name could push a window past the screen.
class ElidedLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return full_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void elide();
    QString full_;
};

}  // namespace pelworth
