#include "cell_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>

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

QString missingCharacters(const QFont& font, const QString& text) {
    const QRawFont face = QRawFont::fromFont(font);
    QString missing;
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (QChar::isSpace(code) || QChar::category(code) == QChar::Other_Control ||
            (face.isValid() && face.supportsCharacter(code)) || missing.contains(character)) {
            continue;
        }
        missing += character;
    }
    return missing;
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
