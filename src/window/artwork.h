#pragma once

#include <QIcon>
#include <QPixmap>

namespace pelworth {

// The window's pictures, drawn at start rather than stored.
QPixmap titlePicture();   // 333 × 60: red banner, product name and purpose
QPixmap creditPicture();  // 277 × 26: red strip naming the authors
// The program's icon, drawn at each size from 16 to 256 pixels: a desktop picks the one it
// needs for a title bar, a task switcher or a launcher, at any ratio, rather than enlarging
// one small bitmap. Named apart from QWidget::windowIcon(), which a window's own code would
// call instead.
QIcon pelworthIcon();

}  // namespace pelworth
