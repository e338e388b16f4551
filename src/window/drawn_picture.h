#pragma once

#include <QLabel>

namespace pelworth {

// A label showing a picture drawn for the device pixel ratio of the screen it is on. A picture
// drawn for another ratio would be enlarged or shrunk, its text soft and blocky; so it is
// drawn again when the window moves to a screen of another ratio, or its screen's ratio
// changes.
class DrawnPicture : public QLabel {
    Q_OBJECT

  public:
    using Draw = QPixmap (*)(qreal ratio);
    DrawnPicture(Draw draw, QWidget* parent);

  protected:
    bool event(QEvent* event) override;

  private:
    void drawForRatio();

    Draw draw_;
};

}  // namespace pelworth
