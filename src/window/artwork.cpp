#include "artwork.h"

#include <QPainter>

namespace pelworth {

namespace {

const QColor kBannerRed(204, 0, 0);

QPixmap redPicture(int width, int height) {
    QPixmap picture(width, height);
    picture.fill(kBannerRed);
    return picture;
}

QFont boldFont(int pixelSize) {
    QFont font;
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

QPixmap titlePicture() {
    QPixmap picture = redPicture(333, 60);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    painter.setFont(boldFont(24));
    painter.drawText(QRect(0, 2, 333, 32), Qt::AlignCenter, QStringLiteral("☆Pelworth☆"));
    painter.setFont(boldFont(15));
    painter.drawText(QRect(0, 34, 333, 22), Qt::AlignCenter,
                     QStringLiteral("１次方程式の計算ドリルを作ります"));
    return picture;
}

QPixmap creditPicture() {
    QPixmap picture = redPicture(277, 26);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    painter.setFont(boldFont(13));
    painter.drawText(picture.rect(), Qt::AlignCenter,
                     QStringLiteral("制作：Pelworth 数学ドリル工房"));
    return picture;
}

QIcon windowIcon() {
    QPixmap icon = redPicture(32, 32);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    painter.setFont(boldFont(20));
    painter.drawText(icon.rect(), Qt::AlignCenter, QStringLiteral("x"));
    return QIcon(icon);
}

}  // namespace pelworth
