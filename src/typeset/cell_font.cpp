#include "cell_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <algorithm>
#include <optional>

namespace pelworth {

QStringList cellFontFamilies() {
    return {"ＭＳ ゴシック",         "MS Gothic", "IPAGothic",  "IPAゴシック",
            "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"};
}

namespace {

// The first of `families` installed here.
std::optional<QString> firstInstalled(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    const auto found = std::find_if(families.begin(), families.end(), [&](const QString& family) {
        return installed.contains(family);
    });
    if (found == families.end()) return std::nullopt;
    return *found;
}

QFont twelvePoint(const QString& family) {
    QFont font;
    if (!family.isEmpty()) font.setFamily(family);
    font.setPointSize(12);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace

QFont cellFont() { return twelvePoint(firstInstalled(cellFontFamilies()).value_or(QString())); }

QStringList printFontFamilies() {
    return {"IPAPGothic", "IPA Pゴシック", "ＭＳ Ｐゴシック",
            "MS PGothic", "VL PGothic",    "TakaoPGothic"};
}

QFont printFont() {
    const std::optional<QString> family = firstInstalled(printFontFamilies());
    return family ? twelvePoint(*family) : cellFont();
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
