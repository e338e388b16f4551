#include "artwork.h"

#include <QPainter>
#include <cmath>

namespace pelworth {

namespace {

struct BannerLine {
    QRect area;
    int pixelSize;
    QString text;
};

// White bold lines of text on the red of the banners, drawn in logical coordinates on a
// pixmap of the logical size times the ratio, rounded up to whole pixels.
QPixmap redBanner(QSize size, qreal ratio, std::initializer_list<BannerLine> lines) {
    QPixmap picture(static_cast<int>(std::ceil(size.width() * ratio)),
                    static_cast<int>(std::ceil(size.height() * ratio)));
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(204, 0, 0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    for (const BannerLine& line : lines) {
        QFont font;
        font.setBold(true);
        font.setPixelSize(line.pixelSize);
        painter.setFont(font);
        painter.drawText(line.area, Qt::AlignCenter, line.text);
    }
    return picture;
}

}  // namespace

QPixmap titlePicture(qreal ratio) {
    return redBanner({333, 60}, ratio,
                     {{{0, 2, 333, 32}, 24, QStringLiteral("☆Pelworth☆")},
                      {{0, 34, 333, 22}, 15, QStringLiteral("１次方程式の計算ドリルを作ります")}});
}

QPixmap creditPicture(qreal ratio) {
    return redBanner({277, 26}, ratio,
                     {{{0, 0, 277, 26}, 13, QStringLiteral("制作：Pelworth 数学ドリル工房")}});
}

QIcon pelworthIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // The letter keeps the proportions it has at 32 pixels: 20 pixels high.
        icon.addPixmap(redBanner({size, size}, 1,
                                 {{{0, 0, size, size}, size * 20 / 32, QStringLiteral("x")}}));
    }
    return icon;
}

}  // namespace pelworth
