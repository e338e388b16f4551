#pragma once

#include <QIcon>
#include <QPixmap>

namespace pelworth {

// The window's pictures, drawn rather than stored. Each is drawn for a device pixel ratio, so
// that its text is as sharp as the labels' on a high-density screen or a projector; its
// logical size is the layout's at every ratio.
QPixmap titlePicture(qreal ratio);   // 333 × 60: red banner, product name and purpose
QPixmap creditPicture(qreal ratio);  // 277 × 26: red strip naming the authors
// The program's icon, drawn at each size from 16 to 256 pixels: a desktop picks the one it
// needs for a title bar, a task switcher or a launcher, at any ratio, rather than enlarging
// one small bitmap. Named apart from QWidget::windowIcon(), which a window's own code would
// call instead.
QIcon pelworthIcon();

}  // namespace pelworth
