#pragma once

#include <QIcon>
#include <QPixmap>

namespace pelworth {

// The window's pictures, drawn at start rather than stored.
QPixmap titlePicture();   // 333 × 60: red banner, product name and purpose
QPixmap creditPicture();  // 277 × 26: red strip naming the authors
// Named apart from QWidget::windowIcon(), which a window's own code would call instead.
QIcon pelworthIcon();  // 32 × 32

}  // namespace pelworth
