#include "cell_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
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

// With no font installed at all Qt resolves every font to a stand-in that claims every
// character and draws each as an empty box: a face without a character map.
bool hasCharacters(const QRawFont& face) {
    return face.isValid() && !face.fontTable("cmap").isEmpty();
}

bool drawsNothing(char32_t code) {
    return QChar::isSpace(code) || QChar::category(code) == QChar::Other_Control;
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
    const QString family = QFontInfo(font).family();
    return (hasCharacters(QRawFont::fromFont(font))
                ? QStringLiteral("the font '%1' lacks '%2'").arg(family, missing)
                : QStringLiteral("no font is installed for '%1'").arg(missing)) +
           QStringLiteral(", which %1; install the package fonts-ipafont-gothic").arg(drawnBy);
}

QString missingCharacters(const QFont& font, const QString& text) {
    const QRawFont face = QRawFont::fromFont(font);
    const bool real = hasCharacters(face);
    QString missing;
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (drawsNothing(code) || (real && face.supportsCharacter(code)) ||
            missing.contains(character)) {
            continue;
        }
        missing += character;
    }
    return missing;
}

// Each character the face lacks is laid out alone, as Qt lays out what it draws: the fallback
// faces have it when its glyph is any but 0, the glyph of a missing character. (Asking
// QFontMetricsF::inFont instead, which also asks the fallback faces, takes direction marks
// and isolates, which are drawn as nothing, for missing characters.)
QString undrawableCharacters(const QFont& font, const QString& text) {
    QString lacking = missingCharacters(font, text);
    if (!hasCharacters(QRawFont::fromFont(font))) return lacking;
    QString missing;
    for (const char32_t code : lacking.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        QTextLayout layout(character, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (run.glyphIndexes().contains(0)) {
                missing += character;
                break;
            }
        }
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
