#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QString>
#include <string>
#include <vector>

// The lines of text across a page: the title line of each page, and the footer's record.
namespace pelworth::worksheet::pdf {

// A list of levels as the title line shows it: whole when it is short, else its first entries
// and how many there are, "1,1,1,…（60 個）": a sheet may list thousands.
std::string shownLevels(const std::string& levels);

// Text with at most 300 characters of each end and "…" between them, more than a line of the
// page ever shows: fitting a long text to its line then costs what a short one does.
QString shortened(const QString& text);

// A title line fitted to `width` pixels of `device`: the size, from `font`'s down to
// kSmallestTitle, at which `before`, the title and `after` fit side by side; beyond that the
// title loses its middle to "…".
struct FittedTitle {
    QFont font;
    QString title;
};
FittedTitle fitTitle(const QFont& font, double width, const QString& before, const QString& title,
                     const QString& after, const QPaintDevice& device);

// What a footer records: where its problems come from, and the command that makes them again.
struct FooterRecord {
    std::string origin;
    std::string command;
};

// The record as the footer's lines, in `room` pixels of `metrics`: the command broken before an
// option (kFooterLines at most), each line but the last ending in " \" so that the lines,
// copied into a terminal, run as the one command they are. A record longer than the footer
// holds is one line, cut short.
std::vector<QString> footerLines(const FooterRecord& record, double room,
                                 const QFontMetricsF& metrics);

}  // namespace pelworth::worksheet::pdf
