#include "drawn_picture.h"

#include <QEvent>

namespace pelworth {

DrawnPicture::DrawnPicture(Draw draw, QWidget* parent) : QLabel(parent), draw_(draw) {
    drawForRatio();
}

bool DrawnPicture::event(QEvent* event) {
    switch (event->type()) {
        // Qt sends the screen change to every widget of a window that moved to another
        // screen; from Qt 6.6 a change of ratio on the same screen has an event of its own.
        case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:
#endif
            drawForRatio();
            break;
        default:
            break;
    }
    return QLabel::event(event);
}

void DrawnPicture::drawForRatio() {
    const qreal ratio = devicePixelRatioF();
    if (pixmap().isNull() || pixmap().devicePixelRatio() != ratio) setPixmap(draw_(ratio));
}

}  // namespace pelworth
