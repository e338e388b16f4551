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

QFont fittedFont(const QFont& font, const QString& text, int width) {
    QFont fitted = font;
    // Half a point at a time keeps the line as large as the cell allows.
    while (QFontMetricsF(fitted).horizontalAdvance(text) > width && fitted.pointSizeF() > 6) {
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    }
    return fitted;
}

}  // namespace pelworth
