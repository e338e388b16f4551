#include "cell_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace pelworth {

QStringList cellFontFamilies() {
    return {"ＭＳ ゴシック",         "MS Gothic", "IPAGothic",  "IPAゴシック",
            "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"};
}

QFont cellFont() {
    const QStringList installed = QFontDatabase::families();
    QFont font;
    for (const QString& family : cellFontFamilies()) {
        if (installed.contains(family)) {
            font.setFamily(family);
            break;
        }
    }
    font.setPointSize(12);
    font.setWeight(QFont::Normal);
    return font;
}

QFont fittedFont(const QFont& font, const QStringList& lines, double width,
                 const QPaintDevice* device) {
    auto widest = [&](const QFont& candidate) {
        const QFontMetricsF metrics =
            device != nullptr ? QFontMetricsF(candidate, device) : QFontMetricsF(candidate);
        qreal advance = 0;
        for (const QString& line : lines) advance = qMax(advance, metrics.horizontalAdvance(line));
        return advance;
    };
    QFont fitted = font;
    // Half a point at a time keeps the lines as large as the cell allows.
    while (widest(fitted) > width && fitted.pointSizeF() > 6) {
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    }
    return fitted;
}

}  // namespace pelworth
