#include "pdf_writer.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <iostream>
#include <iterator>
#include <set>

#include "cell_font.h"
#include "quoting.h"
#include "typeset_equation.h"
#include "worked_steps.h"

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
constexpr double kRowHeight = 23;    // a problem and room to work it out, at the least
constexpr double kRowBaseline = 9;   // from the top of a row to the baseline of its problems
constexpr double kAboveProblem = 2;  // room above the tallest fraction of a row
constexpr double kRoomToWork = 10;   // room below the lowest denominator of a row
constexpr double kFooterGap = 5;     // between the command and the page number
constexpr double kLabelWidth = 12;
constexpr double kAnswerRowHeight = 8;
constexpr std::size_t kAnswerColumns = 4;
constexpr double kStepRowHeight = 7;  // a line of a worked solution, which has no fractions
constexpr double kStepBaseline = 5;   // from the top of its row
constexpr double kStepIndent = kMargin + kLabelWidth + 2;  // from the page's left edge
constexpr double kNoteGap = 8;        // between the longest line of a solution and its notes
constexpr double kBlockGap = 3;       // below an answer's last step
constexpr double kSmallestTitle = 9;  // points: a long title gets no smaller

// A row of problems: which problems, where their baseline lies below the row's top and how
// tall the row is, in millimetres. A row of fractions is as tall as its tallest problem
// needs, and never shorter than a row of one-line problems.
struct Row {
    std::size_t first = 0;
    std::size_t end = 0;
    double baseline = kRowBaseline;
    double height = kRowHeight;
};

// A row of the answer key: the heading of a version's key, a row of answers, one answer, or
// one step of its solution.
struct KeyRow {
    enum class Kind { version, answers, answer, step };
    Kind kind = Kind::answers;
    std::size_t sheet = 0;
    std::size_t first = 0;  // the problem, or the first of the row's
    std::size_t end = 0;
    std::size_t step = 0;
    double height = kAnswerRowHeight;
};
// Rows that begin a new page together when they do not fit below the rows before them.
using KeyBlock = std::vector<KeyRow>;

// The pages of every version, then the keys of all of them, on one paged device whose page
// (A4, without margins where the device allows) the constructor sets.
class PdfDocument {
  public:
    PdfDocument(const std::vector<Sheet>& sheets, const Options& options, QPagedPaintDevice& device)
        : sheets_(sheets),
          options_(options),
          device_(prepared(device)),
          painter_(&device),
          dotsPerMm_(device.logicalDpiY() / 25.4) {
        // A printer keeps margins of its own and puts the origin at their corner: the pages
        // are drawn in the coordinates of the whole sheet of paper.
        painter_.translate(-device.pageLayout().paintRectPixels(device.logicalDpiY()).topLeft());
        cellFont_ = cellFont();
        textFont_ = QFont(cellFont_.family());
        textFont_.setPointSizeF(10.5);
        titleFont_ = textFont_;
        titleFont_.setPointSizeF(15);
        titleFont_.setBold(true);
        footerFont_ = textFont_;
        footerFont_.setPointSizeF(7.5);
    }

    void draw() {
        const int columns = options_.columns.value_or(2);
        const double cellWidth = (kPageWidth - 2 * kMargin) / columns;
        std::vector<std::vector<std::vector<Row>>> problemPages;
        layouts_.resize(sheets_.size());
        for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
            layOut(sheet, cellWidth - kLabelWidth);
            problemPages.push_back(paginate(layouts_[sheet], columns));
        }
        std::vector<KeyBlock> blocks;
        for (std::size_t sheet = 0; options_.key() && sheet < sheets_.size(); ++sheet) {
            std::vector<KeyBlock> own = options_.steps ? workedBlocks(sheet) : answerBlocks(sheet);
            // A version's heading stays with its first answers.
            if (!sheets_[sheet].version.empty() && !own.empty()) {
                own.front().insert(own.front().begin(),
                                   {KeyRow::Kind::version, sheet, 0, 0, 0, kAnswerRowHeight});
            }
            std::move(own.begin(), own.end(), std::back_inserter(blocks));
        }
        const std::vector<std::vector<KeyRow>> keyPages =
            options_.key() ? paginateKey(blocks) : std::vector<std::vector<KeyRow>>{};
        for (const auto& pages : problemPages) totalPages_ += static_cast<int>(pages.size());
        totalPages_ += static_cast<int>(keyPages.size());

        for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
            const Sheet& current = sheets_[sheet];
            const QString version = QString::fromStdString(versionLabel(current));
            for (std::size_t page = 0; page < problemPages[sheet].size(); ++page) {
                const bool first = page == 0;
                double top = header(current, {}, version + (first ? "" : "（続き）"), first);
                for (const Row& row : problemPages[sheet][page]) {
                    for (std::size_t i = row.first; i < row.end; ++i) {
                        const double left =
                            kMargin + static_cast<double>(i - row.first) * cellWidth;
                        problemCell(sheet, i, left, top + row.baseline);
                    }
                    top += row.height;
                }
                footer(versionLabel(current) + (version.isEmpty() ? "" : " ") + current.origin,
                       current.command);
            }
        }

        for (const std::vector<KeyRow>& page : keyPages) {
            double top = header(sheets_.front(), "解答 — ", {}, false);
            for (const KeyRow& row : page) {
                keyRow(row, top);
                top += row.height;
            }
            keyFooter();
        }
    }

  private:
    static double problemAreaHeight(bool first) {
        return kPageHeight - kTop - kFooterHeight - kMargin -
               (first ? kFirstHeaderHeight : kHeaderHeight);
    }

    // Every problem typeset once, in the largest size up to the cell font's in which it fits
    // its column, before any page is drawn: rows and pages follow from the sizes.
    void layOut(std::size_t sheet, double widthMm) {
        std::vector<TypesetEquation>& layouts = layouts_[sheet];
        layouts.reserve(sheets_[sheet].problems.size());
        for (const Problem& problem : sheets_[sheet].problems) {
            layouts.push_back(largestFitting(cellFont_, px(widthMm), 6, [&](const QFont& font) {
                return TypesetEquation(problem.equation, font, &device_);
            }));
        }
    }

    std::vector<std::vector<Row>> paginate(const std::vector<TypesetEquation>& layouts,
                                           int columns) const {
        std::vector<std::vector<Row>> pages(1);
        double room = problemAreaHeight(true);
        const auto perRow = static_cast<std::size_t>(columns);
        for (std::size_t first = 0; first < layouts.size(); first += perRow) {
            Row row{first, std::min(layouts.size(), first + perRow)};
            double descent = 0;
            for (std::size_t i = row.first; i < row.end; ++i) {
                row.baseline = std::max(row.baseline, mm(layouts[i].ascent()) + kAboveProblem);
                descent = std::max(descent, mm(layouts[i].descent()));
            }
            row.height = std::max(kRowHeight, row.baseline + descent + kRoomToWork);
            if (row.height > room && !pages.back().empty()) {
                pages.emplace_back();
                room = problemAreaHeight(false);
            }
            pages.back().push_back(row);
            room -= row.height;
        }
        return pages;
    }
    static double keyAreaHeight() {
        return kPageHeight - kTop - kHeaderHeight - kFooterHeight - kMargin;
    }

    // Rows of kAnswerColumns answers, each row a block of its own.
    std::vector<KeyBlock> answerBlocks(std::size_t sheet) const {
        std::vector<KeyBlock> blocks;
        const std::size_t count = sheets_[sheet].problems.size();
        for (std::size_t first = 0; first < count; first += kAnswerColumns) {
            blocks.push_back({{KeyRow::Kind::answers, sheet, first,
                               std::min(count, first + kAnswerColumns), 0, kAnswerRowHeight}});
        }
        return blocks;
    }

    // Each answer with its steps under it, a block that stays on one page. Only the number of
    // steps is kept: a long sheet's steps are worked out again as their page is drawn.
    std::vector<KeyBlock> workedBlocks(std::size_t sheet) const {
        const std::vector<Problem>& problems = sheets_[sheet].problems;
        std::vector<KeyBlock> blocks;
        blocks.reserve(problems.size());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            KeyBlock block{{KeyRow::Kind::answer, sheet, i, i + 1, 0, kAnswerRowHeight}};
            const std::size_t steps = workedSteps(problems[i].equation).size();
            for (std::size_t step = 0; step < steps; ++step) {
                block.push_back({KeyRow::Kind::step, sheet, i, i + 1, step, kStepRowHeight});
            }
            block.back().height += kBlockGap;
            blocks.push_back(std::move(block));
        }
        return blocks;
    }

    // A block that does not fit below the rows before it begins a page; one taller than a
    // whole page is broken between its rows.
    static std::vector<std::vector<KeyRow>> paginateKey(const std::vector<KeyBlock>& blocks) {
        std::vector<std::vector<KeyRow>> pages(1);
        double room = keyAreaHeight();
        const auto newPage = [&] {
            pages.emplace_back();
            room = keyAreaHeight();
        };
        for (const KeyBlock& block : blocks) {
            double height = 0;
            for (const KeyRow& row : block) height += row.height;
            if (height > room && !pages.back().empty()) newPage();
            for (const KeyRow& row : block) {
                if (row.height > room && !pages.back().empty()) newPage();
                pages.back().push_back(row);
                room -= row.height;
            }
        }
        return pages;
    }

    double px(double mm) const { return mm * dotsPerMm_; }
    double mm(double px) const { return px / dotsPerMm_; }

    void text(const QFont& font, double xMm, double baselineMm, const QString& line) {
        painter_.setFont(font);
        painter_.drawText(QPointF(px(xMm), px(baselineMm)), line);
    }

    // Starts a page (all but the first begin with a page break) and returns where the
    // content below the header begins. The title line sits between `before` and `after`.
    double header(const Sheet& sheet, const QString& before, const QString& after,
                  bool nameAndDate) {
        if (page_++ > 0) device_.newPage();
        painter_.setPen(Qt::black);
        titleLine(sheet, before, after);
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
    void titleLine(const Sheet& sheet, const QString& before, const QString& after) {
        const QString title = oneLine(QString::fromStdString(sheet.title));
        const QString levels =
            QStringLiteral("（レベル %1）").arg(QString::fromStdString(sheet.levels));
        const auto line = [&](const QString& shownTitle) {
            return before + QChar(0x2068) + shownTitle + QChar(0x2069) + levels + after;
        };
        const double width = px(kPageWidth - 2 * kMargin);
        const QFont font =
            largestFitting(titleFont_, width, kSmallestTitle, [&](const QFont& candidate) {
                return FontWidth{candidate,
                                 QFontMetricsF(candidate, &device_).horizontalAdvance(line(title))};
            }).font;
        const QFontMetricsF metrics(font, &device_);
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

    // The keys of several versions are those of the command that makes them all: of the
    // sheet's seed, with --versions. One sheet's key is that sheet's.
    void keyFooter() {
        const Sheet& first = sheets_.front();
        if (sheets_.size() == 1 || !options_.seed) {
            footer(versionLabel(first) + (first.version.empty() ? "" : " ") + first.origin,
                   first.command);
            return;
        }
        footer("［" + first.version + "–" + sheets_.back().version + "］ seed " +
                   std::to_string(*options_.seed),
               commandLine(options_, options_.seed));
    }

    // The version and origin and the command that makes its sheet again, cut short with "…"
    // where they would run into the page number.
    void footer(const std::string& origin, const std::string& command) {
        const double baseline = kPageHeight - kMargin + 2;
        painter_.setPen(Qt::darkGray);
        const QString number = QStringLiteral("%1 / %2").arg(page_).arg(totalPages_);
        const QFontMetricsF metrics(footerFont_, &device_);
        const double width = metrics.horizontalAdvance(number);
        const QString record = QString::fromStdString(origin + "   " + command);
        text(footerFont_, kMargin, baseline,
             metrics.elidedText(record, Qt::ElideRight,
                                px(kPageWidth - 2 * kMargin - kFooterGap) - width));
        painter_.setFont(footerFont_);
        painter_.drawText(QPointF(px(kPageWidth - kMargin) - width, px(baseline)), number);
        painter_.setPen(Qt::black);
    }

    // A problem's baseline is level with its number; fraction bars stand on the math axis
    // above it.
    void problemCell(std::size_t sheet, std::size_t index, double left, double baseline) {
        text(textFont_, left, baseline, QStringLiteral("(%1)").arg(index + 1));
        layouts_[sheet][index].draw(painter_, QPointF(px(left + kLabelWidth - 2), px(baseline)));
    }

    void keyRow(const KeyRow& row, double top) {
        switch (row.kind) {
            case KeyRow::Kind::version: {
                const Sheet& sheet = sheets_[row.sheet];
                text(textFont_, kMargin, top + 6,
                     QString::fromStdString("解答" + versionLabel(sheet) + "  " + sheet.origin));
                break;
            }
            case KeyRow::Kind::answers: {
                const double cellWidth = (kPageWidth - 2 * kMargin) / kAnswerColumns;
                for (std::size_t i = row.first; i < row.end; ++i) {
                    answerCell(row.sheet, i,
                               kMargin + static_cast<double>(i - row.first) * cellWidth, top);
                }
                break;
            }
            case KeyRow::Kind::answer:
                answerCell(row.sheet, row.first, kMargin, top);
                break;
            case KeyRow::Kind::step:
                stepLine(row.sheet, row.first, row.step, top);
                break;
        }
    }

    void answerCell(std::size_t sheet, std::size_t index, double left, double top) {
        const double baseline = top + 6;
        text(textFont_, left, baseline, QStringLiteral("(%1)").arg(index + 1));
        const Equation answer{{timesX(1)}, {sheets_[sheet].problems[index].x}};
        TypesetEquation(answer, cellFont_, &device_)
            .draw(painter_, QPointF(px(left + kLabelWidth - 2), px(baseline)));
    }

    // The steps of the problem whose first step is drawn are worked out and typeset once, in
    // the largest size up to the cell font's in which the lines and their notes fit the page,
    // the notes in a column just past the longest line.
    void stepLine(std::size_t sheet, std::size_t index, std::size_t step, double top) {
        if (step == 0 || index != workedIndex_ || sheet != workedSheet_) {
            workedSheet_ = sheet;
            workedIndex_ = index;
            const std::vector<Step> steps = workedSteps(sheets_[sheet].problems[index].equation);
            double noteWidth = 0;
            const QFontMetricsF metrics(textFont_, &device_);
            for (const Step& s : steps) {
                noteWidth =
                    std::max(noteWidth, metrics.horizontalAdvance(QString::fromStdString(s.note)));
            }
            const double room = px(kPageWidth - kMargin - kStepIndent - kNoteGap) - noteWidth;
            struct Worked {
                std::vector<WorkedLine> lines;
                double widest = 0;
                double width() const { return widest; }
            };
            Worked worked = largestFitting(cellFont_, room, 6, [&](const QFont& font) {
                Worked laid;
                for (const Step& s : steps) {
                    laid.lines.push_back({TypesetEquation(s.equation, font, &device_),
                                          QString::fromStdString(s.note)});
                    laid.widest = std::max(laid.widest, laid.lines.back().line.width());
                }
                return laid;
            });
            worked_ = std::move(worked.lines);
            noteLeft_ = kStepIndent + mm(worked.widest) + kNoteGap;
        }
        if (step >= worked_.size()) return;
        const double baseline = top + kStepBaseline;
        worked_[step].line.draw(painter_, QPointF(px(kStepIndent), px(baseline)));
        text(textFont_, noteLeft_, baseline, worked_[step].note);
    }

    // A4 without margins, or the smallest margins the device keeps.
    static QPagedPaintDevice& prepared(QPagedPaintDevice& device) {
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setPageOrientation(QPageLayout::Portrait);
        device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        return device;
    }

    const std::vector<Sheet>& sheets_;
    const Options& options_;
    QPagedPaintDevice& device_;
    QPainter painter_;
    double dotsPerMm_;
    QFont cellFont_, textFont_, titleFont_, footerFont_;
    std::vector<std::vector<TypesetEquation>> layouts_;  // of each sheet
    // The typeset steps of the problem whose steps are being drawn.
    struct WorkedLine {
        TypesetEquation line;
        QString note;
    };
    std::vector<WorkedLine> worked_;
    std::size_t workedSheet_ = 0;
    std::size_t workedIndex_ = 0;
    double noteLeft_ = 0;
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

QString missingPdfCharacters(const std::vector<Sheet>& versions, const Options& options) {
    QString drawn =
        QStringLiteral("0123456789()/ 名前日付解答—（続き）（レベル ランダム）［］–seed");
    // The problems repeat a few characters many times over; each is looked up once.
    std::set<char32_t> seen;
    const auto add = [&](const std::string& text) {
        for (const char32_t code : QString::fromStdString(text).toUcs4()) {
            if (seen.insert(code).second) drawn += QString::fromUcs4(&code, 1);
        }
    };
    for (const Sheet& sheet : versions) {
        add(sheet.levels);
        add(sheet.version);
        for (const Problem& problem : sheet.problems) {
            for (const std::string& line : problem.lines) add(line);
            add(problem.answer);
            if (!options.steps) continue;
            for (const Step& step : workedSteps(problem.equation)) {
                add(step.note);
                add(step.line);
            }
        }
    }
    return missingCharacters(cellFont(), drawn);
}

void drawPages(const std::vector<Sheet>& versions, const Options& options,
               QPagedPaintDevice& device) {
    if (versions.empty()) return;
    PdfDocument(versions, options, device).draw();
}

QByteArray renderPdf(const std::vector<Sheet>& versions, const Options& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        if (!versions.empty()) {
            Sheet named = versions.front();
            named.version.clear();
            named.problems.clear();
            writer.setTitle(QString::fromStdString(titleLine(named)));
        }
        writer.setCreator(QStringLiteral("pelworth-sheet"));
        drawPages(versions, options, writer);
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

    const QString missing = missingPdfCharacters(sheets(), options_);
    if (!missing.isEmpty()) {
        throw PdfError("the font " + quoted(QFontInfo(cellFont()).family().toStdString()) +
                       " lacks " + quoted(missing.toStdString()) +
                       ", which the sheet draws; install the package fonts-ipafont-gothic");
    }
    const QByteArray pdf = renderPdf(sheets(), options_);
    output_.write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace pelworth::sheet
