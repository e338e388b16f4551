#include "cell_font.h"

#include <QFontDatabase>
#include <QFontInfo>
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

QString missingFontMessage(const QFont& font, const QString& missing, const QString& drawnBy) {
    return QStringLiteral(
               "the font '%1' lacks '%2', which %3; install the package "
               "fonts-ipafont-gothic")
        .arg(QFontInfo(font).family(), missing, drawnBy);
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
    return largestFitting(font, width, 6,
                          [&](const QFont& candidate) {
                              const QFontMetricsF metrics = device != nullptr
                                                                ? QFontMetricsF(candidate, device)
                                                                : QFontMetricsF(candidate);
                              FontWidth widest{candidate};
                              for (const QString& line : lines) {
                                  widest.advance =
                                      qMax(widest.advance, metrics.horizontalAdvance(line));
                              }
                              return widest;
                          })
        .font;
}

}  // namespace pelworth
