#include "pdf_writer.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <iostream>
#include <set>

#include "cell_font.h"
#include "quoting.h"

namespace pelworth::sheet {

namespace {

// Page geometry in millimetres.
constexpr double kPageWidth = 210;
constexpr double kPageHeight = 297;
constexpr double kMargin = 15;
constexpr double kTop = 12;
constexpr double kFirstHeaderHeight = 26;  // title, name and date
constexpr double kHeaderHeight = 12;       // title only, on later pages
constexpr double kFooterHeight = 10;
constexpr double kFooterGap = 5;   // between the command and the page number
constexpr double kRowHeight = 23;  // a problem and room to work it out
constexpr double kLabelWidth = 12;
constexpr double kAnswerRowHeight = 8;
constexpr int kAnswerColumns = 4;
constexpr double kSmallestTitle = 9;  // points: a long title gets no smaller

// The window stacks its three problem lines 8 px and 17⅓ px apart at a 16 px (12 pt) font:
// half an em, and thirteen twelfths of one.
constexpr double kNumeratorRise = 0.5;
constexpr double kDenominatorDrop = 13.0 / 12.0 - 0.5;

class PdfSheet {
  public:
    PdfSheet(const Sheet& sheet, QPdfWriter& writer)
        : sheet_(sheet),
          writer_(writer),
          painter_(&writer),
          dotsPerMm_(writer.resolution() / 25.4) {
        cellFont_ = cellFont();
        textFont_ = QFont(cellFont_.family());
        textFont_.setPointSizeF(10.5);
        titleFont_ = textFont_;
        titleFont_.setPointSizeF(15);
        titleFont_.setBold(true);
        footerFont_ = textFont_;
        footerFont_.setPointSizeF(7.5);
    }

    void draw(int columns, bool answers) {
        const int problemPages = pagesFor(sheet_.problems.size(), problemRowsOnPage(true),
                                          problemRowsOnPage(false), columns);
        const int answerPages = answers ? pagesFor(sheet_.problems.size(), answerRowsOnPage(),
                                                   answerRowsOnPage(), kAnswerColumns)
                                        : 0;
        totalPages_ = problemPages + answerPages;

        std::size_t next = 0;
        for (int page = 0; page < problemPages; ++page) {
            const bool first = page == 0;
            double top = header({}, first ? "" : "（続き）", first);
            const double cellWidth = (kPageWidth - 2 * kMargin) / columns;
            for (int row = 0; row < problemRowsOnPage(first) && next < sheet_.problems.size();
                 ++row, top += kRowHeight) {
                for (int column = 0; column < columns && next < sheet_.problems.size();
                     ++column, ++next) {
                    problemCell(next, kMargin + column * cellWidth, top, cellWidth);
                }
            }
            footer();
        }

        next = 0;
        for (int page = 0; page < answerPages; ++page) {
            double top = header("解答 — ", {}, false);
            const double cellWidth = (kPageWidth - 2 * kMargin) / kAnswerColumns;
            for (int row = 0; row < answerRowsOnPage() && next < sheet_.problems.size();
                 ++row, top += kAnswerRowHeight) {
                for (int column = 0; column < kAnswerColumns && next < sheet_.problems.size();
                     ++column, ++next) {
                    answerCell(next, kMargin + column * cellWidth, top);
                }
            }
            footer();
        }
    }

  private:
    static int problemRowsOnPage(bool first) {
        const double height = kPageHeight - kTop - kFooterHeight - kMargin -
                              (first ? kFirstHeaderHeight : kHeaderHeight);
        return static_cast<int>(height / kRowHeight);
    }
    static int answerRowsOnPage() {
        return static_cast<int>((kPageHeight - kTop - kHeaderHeight - kFooterHeight - kMargin) /
                                kAnswerRowHeight);
    }
    static int pagesFor(std::size_t items, int firstRows, int rows, int columns) {
        const auto onFirst =
            static_cast<std::size_t>(firstRows) * static_cast<std::size_t>(columns);
        if (items <= onFirst) return 1;
        const auto perPage = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
        return 1 + static_cast<int>((items - onFirst + perPage - 1) / perPage);
    }

    double px(double mm) const { return mm * dotsPerMm_; }

    void text(const QFont& font, double xMm, double baselineMm, const QString& line) {
        painter_.setFont(font);
        painter_.drawText(QPointF(px(xMm), px(baselineMm)), line);
    }

    // Starts a page (all but the first begin with a page break) and returns where the
    // content below the header begins. The title line sits between `before` and `after`.
    double header(const QString& before, const QString& after, bool nameAndDate) {
        if (page_++ > 0) writer_.newPage();
        painter_.setPen(Qt::black);
        titleLine(before, after);
        if (!nameAndDate) return kTop + kHeaderHeight;

        const double baseline = kTop + 18;
        text(textFont_, kMargin, baseline, QStringLiteral("名前"));
        text(textFont_, kPageWidth - kMargin - 62, baseline, QStringLiteral("日付"));
        painter_.setPen(QPen(Qt::black, px(0.2)));
        painter_.drawLine(QPointF(px(kMargin + 10), px(baseline + 1)),
                          QPointF(px(kPageWidth - kMargin - 70), px(baseline + 1)));
        painter_.drawLine(QPointF(px(kPageWidth - kMargin - 52), px(baseline + 1)),
                          QPointF(px(kPageWidth - kMargin), px(baseline + 1)));
        painter_.setPen(Qt::black);
        return kTop + kFirstHeaderHeight;
    }

    // The title line across the page: a long title makes the font smaller, down to a size
    // that is still legible, and beyond that loses its middle to "…". The title is isolated
    // (Unicode's first-strong isolate), so that direction marks in it or a right-to-left
    // script leave the levels beside it alone.
    void titleLine(const QString& before, const QString& after) {
        const QString title = oneLine(QString::fromStdString(sheet_.title));
        const QString levels =
            QStringLiteral("（レベル %1）").arg(QString::fromStdString(sheet_.levels));
        const auto line = [&](const QString& shownTitle) {
            return before + QChar(0x2068) + shownTitle + QChar(0x2069) + levels + after;
        };
        const double width = px(kPageWidth - 2 * kMargin);
        QFont font = titleFont_;
        while (QFontMetricsF(font, &writer_).horizontalAdvance(line(title)) > width &&
               font.pointSizeF() > kSmallestTitle) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
        }
        const QFontMetricsF metrics(font, &writer_);
        QString shown = title;
        const double room = width - metrics.horizontalAdvance(line({}));
        if (metrics.horizontalAdvance(line(title)) > width) {
            shown = metrics.elidedText(title, Qt::ElideMiddle, std::max(room, 0.0));
        }
        text(font, kMargin, kTop + 7, line(shown));
    }

    // Controls (a line break in the title) would show as boxes on a line of their own.
    static QString oneLine(QString text) {
        for (QChar& ch : text) {
            if (ch.category() == QChar::Other_Control) ch = QLatin1Char(' ');
        }
        return text;
    }

    // The origin and the command that makes the sheet again, cut short with "…" where they
    // would run into the page number.
    void footer() {
        const double baseline = kPageHeight - kMargin + 2;
        painter_.setPen(Qt::darkGray);
        const QString number = QStringLiteral("%1 / %2").arg(page_).arg(totalPages_);
        const QFontMetricsF metrics(footerFont_, &writer_);
        const double width = metrics.horizontalAdvance(number);
        const QString record = QString::fromStdString(sheet_.origin + "   " + sheet_.command);
        text(footerFont_, kMargin, baseline,
             metrics.elidedText(record, Qt::ElideRight,
                                px(kPageWidth - 2 * kMargin - kFooterGap) - width));
        painter_.setFont(footerFont_);
        painter_.drawText(QPointF(px(kPageWidth - kMargin) - width, px(baseline)), number);
        painter_.setPen(Qt::black);
    }

    // The bar line (or the one line) of a problem sits level with its number; a stacked
    // fraction's numerator and denominator lines lie half an em above and below it.
    void problemCell(std::size_t index, double left, double top, double width) {
        const Problem& problem = sheet_.problems[index];
        const double barBaseline = top + 9;
        text(textFont_, left, barBaseline, QStringLiteral("(%1)").arg(index + 1));

        QStringList lines;
        for (const std::string& line : problem.lines) lines << QString::fromStdString(line);
        const QFont font = fittedFont(cellFont_, lines, px(width - kLabelWidth), &writer_);
        const double em = font.pointSizeF() * 25.4 / 72;  // in mm
        const double x = left + kLabelWidth - 2;
        if (lines.size() == 1) {
            text(font, x, barBaseline, lines[0]);
            return;
        }
        text(font, x, barBaseline - kNumeratorRise * em, lines[0]);
        text(font, x, barBaseline, lines[1]);
        text(font, x, barBaseline + kDenominatorDrop * em, lines[2]);
    }

    void answerCell(std::size_t index, double left, double top) {
        const double baseline = top + 6;
        text(textFont_, left, baseline, QStringLiteral("(%1)").arg(index + 1));
        text(cellFont_, left + kLabelWidth - 2, baseline,
             QString::fromStdString(sheet_.problems[index].answer));
    }

    const Sheet& sheet_;
    QPdfWriter& writer_;
    QPainter painter_;
    double dotsPerMm_;
    QFont cellFont_, textFont_, titleFont_, footerFont_;
    int page_ = 0;
    int totalPages_ = 0;
};

// The tool reports its own failures in one line; Qt's notes about its environment (such as a
// missing XDG_RUNTIME_DIR) are not the user's concern.
void onlyQtFailures(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << "pelworth-sheet: " << message.toStdString() << '\n';
    }
}

}  // namespace

QString missingPdfCharacters(const Sheet& sheet) {
    QString drawn = QStringLiteral("0123456789()/ 名前日付解答—（続き）（レベル ランダム）");
    drawn += QString::fromStdString(sheet.levels);
    // The problems repeat a few characters many times over; each is looked up once.
    std::set<char32_t> seen;
    const auto add = [&](const std::string& text) {
        for (const char32_t code : QString::fromStdString(text).toUcs4()) {
            if (seen.insert(code).second) drawn += QString::fromUcs4(&code, 1);
        }
    };
    for (const Problem& problem : sheet.problems) {
        for (const std::string& line : problem.lines) add(line);
        add(problem.answer);
    }
    return missingCharacters(cellFont(), drawn);
}

QByteArray renderPdf(const Sheet& sheet, int columns, bool answers) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(600);
        writer.setTitle(QString::fromStdString(titleLine(sheet)));
        writer.setCreator(QStringLiteral("pelworth-sheet"));
        PdfSheet(sheet, writer).draw(columns, answers);
    }
    return bytes;
}

void PdfWriter::finish() {
    // Pages are drawn with Qt, which needs an application object but no display.
    qInstallMessageHandler(onlyQtFailures);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pelworth-sheet";
    static char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    const QString missing = missingPdfCharacters(sheet_);
    if (!missing.isEmpty()) {
        throw PdfError("the font " + quoted(QFontInfo(cellFont()).family().toStdString()) +
                       " lacks " + quoted(missing.toStdString()) +
                       ", which the sheet draws; install the package fonts-ipafont-gothic");
    }
    const QByteArray pdf = renderPdf(sheet_, columns_, answers_);
    output_.write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace pelworth::sheet
