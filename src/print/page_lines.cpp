/*
 * Prepares the single lines of text across a page. shownLevels and shortened cut long inputs down
 * before any measuring. fitTitle shrinks the title font, and elides the title's middle only if
 * even the smallest size fails. footerLines breaks the reproducing command before options into at
 * most kFooterLines shell-continued lines, or falls back to one shortened line.
 */
#include "page_lines.h"

#include <algorithm>

#include "cell_font.h"
#include "page_geometry.h"
#include "quoting.h"

namespace pelworth::worksheet::pdf {

namespace {

// Characters of each end of a title or a footer that a line of the page can ever show, and
// of a list of levels that its title line shows whole.
constexpr qsizetype kLineEnd = 300;
constexpr std::size_t kWholeLevels = 48;  // every level 1 to 18 listed one by one
constexpr std::size_t kFirstLevels = 20;

}  // namespace

std::string shownLevels(const std::string& levels) {
    if (levels.size() <= kWholeLevels) return levels;
    const auto entries = std::count(levels.begin(), levels.end(), ',') + 1;
    // The length is counted in bytes. With 60 entries "1,1,…,1" (119 bytes), the last comma at or
    // before index 20 is at 19, so the first ten entries with their commas are kept, followed by
    // "…（60 個）".
    return levels.substr(0, levels.rfind(',', kFirstLevels) + 1) + "…（" + std::to_string(entries) +
           " 個）";
}

QString shortened(const QString& text) {
    if (text.size() <= 2 * kLineEnd) return text;
    // Lengths are UTF-16 units. When a cut would split a surrogate pair, the head stops one unit
    // early and the tail starts one unit late, so the result has at most 601 units.
    const qsizetype head = text[kLineEnd - 1].isHighSurrogate() ? kLineEnd - 1 : kLineEnd;
    const qsizetype tail = text[text.size() - kLineEnd].isLowSurrogate() ? kLineEnd - 1 : kLineEnd;
    return text.first(head) + QChar(0x2026) + text.last(tail);
}

FittedTitle fitTitle(const QFont& font, double width, const QString& before, const QString& title,
                     const QString& after, const QPaintDevice& device) {
    const auto lineWidth = [&](const QFont& candidate, const QString& shown) {
        const QFontMetricsF metrics(candidate, &device);
        return metrics.horizontalAdvance(before) + metrics.horizontalAdvance(shown) +
               metrics.horizontalAdvance(after);
    };
    FittedTitle fitted{largestFitting(font, width, kSmallestTitle,
                                      [&](const QFont& candidate) {
                                          return FontWidth{candidate, lineWidth(candidate, title)};
                                      })
                           .font,
                       title};
    if (lineWidth(fitted.font, title) > width) {
        // Only the title is elided: its room is the width left after `before` and `after`, and it
        // is clamped at 0 when those alone are too wide.
        const double room = width - lineWidth(fitted.font, {});
        fitted.title = QFontMetricsF(fitted.font, &device)
                           .elidedText(title, Qt::ElideMiddle, std::max(room, 0.0));
    }
    return fitted;
}

std::vector<QString> footerLines(const FooterRecord& record, double room,
                                 const QFontMetricsF& metrics) {
    const QString continued = QStringLiteral(" \\");
    const double widest = room - metrics.horizontalAdvance(continued);
    std::vector<QString> lines{QString::fromStdString(record.origin + "   ")};
    double width = metrics.horizontalAdvance(lines.back());
    std::size_t from = 0;
    // Each option stays on one line with its value.
    std::vector<std::size_t> breaks;
    for (const std::size_t at : shellWordBreaks(record.command)) {
        // Only the shell word breaks that begin " --" are kept, so each piece is an option with
        // everything up to the next option, leading space included.
        if (record.command.compare(at, 3, " --") == 0) breaks.push_back(at);
    }
    breaks.push_back(record.command.size());
    for (const std::size_t end : breaks) {
        const QString word = QString::fromStdString(record.command.substr(from, end - from));
        const double wordWidth = metrics.horizontalAdvance(word);
        // The first piece always stays on the origin line. Once three lines exist no further break
        // is made, so any more overflow drops to the single-line fallback, which is elided to the
        // full room because it needs no " \".
        if (width + wordWidth > widest && from > 0 && lines.size() < kFooterLines) {
            lines.back() += continued;
            lines.emplace_back(QStringLiteral("  "));
            width = metrics.horizontalAdvance(lines.back());
        }
        width += wordWidth;
        if (width > widest) {
            const QString whole = QString::fromStdString(record.origin + "   " + record.command);
            return {metrics.elidedText(shortened(whole), Qt::ElideRight, room)};
        }
        lines.back() += word;
        from = end;
    }
    return lines;
}

}  // namespace pelworth::worksheet::pdf
