#include "pdf_writer.h"

#include <QBuffer>
#include <QColor>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <variant>

#include "cell_font.h"
#include "quoting.h"
#include "typeset_equation.h"
#include "worked_steps.h"

namespace pelworth::worksheet {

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
// Characters of each end of a title or a footer that a line of the page can ever show, and
// of a list of levels that its title line shows whole.
constexpr qsizetype kLineEnd = 300;
constexpr std::size_t kWholeLevels = 48;  // every level 1 to 18 listed one by one
constexpr std::size_t kFirstLevels = 20;

// A list of levels as the title line shows it: whole when it is short, else its first entries
// and how many there are, "1,1,1,…（60 個）": a sheet may list thousands.
std::string shownLevels(const std::string& levels) {
    if (levels.size() <= kWholeLevels) return levels;
    const auto entries = std::count(levels.begin(), levels.end(), ',') + 1;
    return levels.substr(0, levels.rfind(',', kFirstLevels) + 1) + "…（" + std::to_string(entries) +
           " 個）";
}

// Text with at most kLineEnd characters of each end and "…" between them, more than a line
// of the page ever shows: fitting a long text to its line then costs what a short one does.
QString shortened(const QString& text) {
    if (text.size() <= 2 * kLineEnd) return text;
    const qsizetype head = text[kLineEnd - 1].isHighSurrogate() ? kLineEnd - 1 : kLineEnd;
    const qsizetype tail = text[text.size() - kLineEnd].isLowSurrogate() ? kLineEnd - 1 : kLineEnd;
    return text.first(head) + QChar(0x2026) + text.last(tail);
}

// What a page shows, in the order it is drawn, in the device's pixels measured from the
// paper's top-left corner.
struct PageText {
    QFont font;
    QPointF at;  // the left end of the baseline
    QString text;
    QColor colour = Qt::black;
};
struct PageFormula {
    TypesetEquation equation;
    QPointF origin;  // the left end of the baseline
};
struct PageRule {
    QLineF line;
    qreal width = 0;
};
using Page = std::vector<std::variant<PageText, PageFormula, PageRule>>;

// A row of problems: which problems, where their baseline lies below the row's top and how
// tall the row is, in millimetres. A row of fractions is as tall as its tallest problem
// needs, and never shorter than a row of one-line problems.
struct Row {
    std::size_t first = 0;
    std::size_t end = 0;
    double baseline = kRowBaseline;
    double height = kRowHeight;
};

// A problem's worked steps, typeset once in the size in which they and their notes fit the
// page, and where the notes begin.
struct WorkedLine {
    TypesetEquation line;
    QString note;
};
struct WorkedAnswer {
    std::vector<WorkedLine> lines;
    double noteLeft = 0;  // millimetres from the page's left edge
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
    std::size_t worked = 0;  // of a step: its problem's worked answer
};
// Rows that begin a new page together when they do not fit below the rows before them.
using KeyBlock = std::vector<KeyRow>;

// Lays out the pages of every version, then the keys of all of them, for the resolution of
// one device: every problem and every step typeset once, rows and page breaks following from
// their sizes, then page numbers once the pages are counted.
class PagePlanner {
  public:
    PagePlanner(const std::vector<Sheet>& sheets, const Worksheet& worksheet, const Remake& remake,
                const QPaintDevice& device)
        : sheets_(sheets),
          worksheet_(worksheet),
          remake_(remake),
          device_(device),
          dotsPerMm_(device.logicalDpiY() / 25.4) {
        cellFont_ = cellFont();
        textFont_ = QFont(cellFont_.family());
        textFont_.setPointSizeF(10.5);
        titleFont_ = textFont_;
        titleFont_.setPointSizeF(15);
        titleFont_.setBold(true);
        footerFont_ = textFont_;
        footerFont_.setPointSizeF(7.5);
        for (const Sheet& sheet : sheets) {
            headings_.push_back({shortened(QString::fromStdString(oneLine(sheet.title))),
                                 QStringLiteral("（レベル %1）")
                                     .arg(QString::fromStdString(shownLevels(sheet.levels)))});
        }
    }

    std::vector<Page> plan() {
        const int columns = worksheet_.columns.value_or(kDefaultPdfColumns);
        const double cellWidth = (kPageWidth - 2 * kMargin) / columns;
        for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
            std::vector<TypesetEquation> layouts = layOut(sheet, cellWidth - kLabelWidth);
            const Sheet& current = sheets_[sheet];
            const QString version = QString::fromStdString(versionLabel(current));
            const std::vector<std::vector<Row>> pages = paginate(layouts, columns);
            const std::size_t record = footerRecord(
                versionLabel(current) + (version.isEmpty() ? "" : " ") + current.origin,
                current.command);
            for (std::size_t page = 0; page < pages.size(); ++page) {
                const bool first = page == 0;
                double top = header(sheet, {}, version + (first ? "" : "（続き）"), first);
                for (const Row& row : pages[page]) {
                    for (std::size_t i = row.first; i < row.end; ++i) {
                        const double left =
                            kMargin + static_cast<double>(i - row.first) * cellWidth;
                        problemCell(i, std::move(layouts[i]), left, top + row.baseline);
                    }
                    top += row.height;
                }
                footers_.push_back(record);
            }
        }

        if (worksheet_.key != Key::none) {
            const auto [origin, command] = keyFooter();
            const std::size_t record = footerRecord(origin, command);
            for (const std::vector<KeyRow>& page : paginateKey(keyBlocks())) {
                double top = header(0, "解答 — ", {}, false);
                for (const KeyRow& row : page) {
                    keyRow(row, top);
                    top += row.height;
                }
                footers_.push_back(record);
            }
        }

        for (std::size_t page = 0; page < pages_.size(); ++page) footer(page);
        return std::move(pages_);
    }

  private:
    static double problemAreaHeight(bool first) {
        return kPageHeight - kTop - kFooterHeight - kMargin -
               (first ? kFirstHeaderHeight : kHeaderHeight);
    }

    // Every problem of the sheet typeset in the largest size up to the cell font's in which
    // it fits its column: rows and pages follow from the sizes.
    std::vector<TypesetEquation> layOut(std::size_t sheet, double widthMm) const {
        std::vector<TypesetEquation> layouts;
        layouts.reserve(sheets_[sheet].problems.size());
        for (const Problem& problem : sheets_[sheet].problems) {
            layouts.push_back(largestFitting(cellFont_, px(widthMm), 6, [&](const QFont& font) {
                return TypesetEquation(problem.equation, font, &device_);
            }));
        }
        return layouts;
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

    // The blocks of every version's key, each version's heading kept with its first answers.
    std::vector<KeyBlock> keyBlocks() {
        std::vector<KeyBlock> blocks;
        for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
            std::vector<KeyBlock> own =
                worksheet_.key == Key::steps ? workedBlocks(sheet) : answerBlocks(sheet);
            if (!sheets_[sheet].version.empty() && !own.empty()) {
                own.front().insert(own.front().begin(),
                                   {KeyRow::Kind::version, sheet, 0, 0, 0, kAnswerRowHeight});
            }
            std::move(own.begin(), own.end(), std::back_inserter(blocks));
        }
        return blocks;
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

    // Each answer with its steps under it, a block that stays on one page. The steps are
    // worked out and typeset here, once; the block's step rows point to them.
    std::vector<KeyBlock> workedBlocks(std::size_t sheet) {
        const std::vector<Problem>& problems = sheets_[sheet].problems;
        std::vector<KeyBlock> blocks;
        blocks.reserve(problems.size());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const std::size_t worked = worked_.size();
            worked_.push_back(workedAnswer(problems[i]));
            KeyBlock block{{KeyRow::Kind::answer, sheet, i, i + 1, 0, kAnswerRowHeight}};
            for (std::size_t step = 0; step < worked_.back().lines.size(); ++step) {
                block.push_back(
                    {KeyRow::Kind::step, sheet, i, i + 1, step, kStepRowHeight, worked});
            }
            block.back().height += kBlockGap;
            blocks.push_back(std::move(block));
        }
        return blocks;
    }

    // The steps in the largest size up to the cell font's in which the lines and their notes
    // fit the page, the notes in a column just past the longest line.
    WorkedAnswer workedAnswer(const Problem& problem) const {
        const std::vector<Step> steps = workedSteps(problem.equation);
        double noteWidth = 0;
        const QFontMetricsF metrics(textFont_, &device_);
        for (const Step& step : steps) {
            noteWidth =
                std::max(noteWidth, metrics.horizontalAdvance(QString::fromStdString(step.note)));
        }
        const double room = px(kPageWidth - kMargin - kStepIndent - kNoteGap) - noteWidth;
        struct Fitted {
            std::vector<WorkedLine> lines;
            double widest = 0;
            double width() const { return widest; }
        };
        Fitted fitted = largestFitting(cellFont_, room, 6, [&](const QFont& font) {
            Fitted laid;
            for (const Step& step : steps) {
                laid.lines.push_back({TypesetEquation(step.equation, font, &device_),
                                      QString::fromStdString(step.note)});
                laid.widest = std::max(laid.widest, laid.lines.back().line.width());
            }
            return laid;
        });
        return {std::move(fitted.lines), kStepIndent + mm(fitted.widest) + kNoteGap};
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

    // Text in one of the sheet's own fonts, whose characters the cell font must have: all but
    // what the user typed (the title) and the record of the footer, see typed().
    void text(const QFont& font, double xMm, double baselineMm, const QString& line) {
        drawn(line);
        textAt(font, QPointF(px(xMm), px(baselineMm)), line);
    }
    void textAt(const QFont& font, QPointF at, const QString& line,
                const QColor& colour = Qt::black) {
        pages_.back().emplace_back(PageText{font, at, line, colour});
    }
    void formula(TypesetEquation equation, double xMm, double baselineMm) {
        for (const TypesetEquation::Text& part : equation.texts()) drawn(part.text);
        pages_.back().emplace_back(
            PageFormula{std::move(equation), QPointF(px(xMm), px(baselineMm))});
    }
    void drawn(const QString& text) {
        for (const char32_t code : text.toUcs4()) {
            if (seen_.insert(code).second) drawn_ += QString::fromUcs4(&code, 1);
        }
    }
    // Text that may come from any installed face (what the user typed), but from some.
    void typed(const QString& text) {
        for (const char32_t code : text.toUcs4()) {
            if (seenTyped_.insert(code).second) typed_ += QString::fromUcs4(&code, 1);
        }
    }

    // Starts a page and returns where the content below the header begins. The title line
    // sits between `before` and `after`.
    double header(std::size_t sheet, const QString& before, const QString& after,
                  bool nameAndDate) {
        pages_.emplace_back();
        titleLine(sheet, before, after);
        if (!nameAndDate) return kTop + kHeaderHeight;

        const double baseline = kTop + 18;
        text(textFont_, kMargin, baseline, QStringLiteral("名前"));
        text(textFont_, kPageWidth - kMargin - 62, baseline, QStringLiteral("日付"));
        const qreal width = px(0.2);
        pages_.back().emplace_back(
            PageRule{QLineF(QPointF(px(kMargin + 10), px(baseline + 1)),
                            QPointF(px(kPageWidth - kMargin - 70), px(baseline + 1))),
                     width});
        pages_.back().emplace_back(
            PageRule{QLineF(QPointF(px(kPageWidth - kMargin - 52), px(baseline + 1)),
                            QPointF(px(kPageWidth - kMargin), px(baseline + 1))),
                     width});
        return kTop + kFirstHeaderHeight;
    }

    // The title line across the page: a long title makes the font smaller, down to a size
    // that is still legible, and beyond that loses its middle to "…"; a long list of levels is
    // shown by its first entries. The title is isolated, so that direction marks in it or a
    // right-to-left script leave the levels beside it alone. Each line is fitted once.
    void titleLine(std::size_t sheet, const QString& before, const QString& after) {
        const Heading& heading = headings_[sheet];
        const auto line = [&](const QString& shownTitle) {
            return before + QString::fromStdString(isolatedTitle(shownTitle.toStdString())) +
                   heading.levels + after;
        };
        const auto [fitted, fresh] = titles_.try_emplace(line(heading.title));
        if (fresh) {
            const QString& whole = fitted->first;
            const double width = px(kPageWidth - 2 * kMargin);
            const QFont font =
                largestFitting(titleFont_, width, kSmallestTitle, [&](const QFont& candidate) {
                    return FontWidth{candidate,
                                     QFontMetricsF(candidate, &device_).horizontalAdvance(whole)};
                }).font;
            const QFontMetricsF metrics(font, &device_);
            QString shown = heading.title;
            if (metrics.horizontalAdvance(whole) > width) {
                const double room = width - metrics.horizontalAdvance(line({}));
                shown = metrics.elidedText(shown, Qt::ElideMiddle, std::max(room, 0.0));
            }
            fitted->second = PageText{font, QPointF(px(kMargin), px(kTop + 7)), line(shown)};
            drawn(before + heading.levels + after);
            typed(shown);
        }
        pages_.back().emplace_back(fitted->second);
    }

    // The keys of several versions are those of the command that makes them all: of the
    // sheet's seed, with every version. One sheet's key is that sheet's.
    std::pair<std::string, std::string> keyFooter() const {
        const Sheet& first = sheets_.front();
        if (sheets_.size() == 1 || !worksheet_.seed) {
            return {versionLabel(first) + (first.version.empty() ? "" : " ") + first.origin,
                    first.command};
        }
        return {"［" + first.version + "–" + sheets_.back().version + "］ seed " +
                    std::to_string(*worksheet_.seed),
                remake_(worksheet_)};
    }

    // The record of a footer, kept once for all the pages that show it.
    std::size_t footerRecord(const std::string& origin, const std::string& command) {
        records_.push_back(shortened(QString::fromStdString(origin + "   " + command)));
        return records_.size() - 1;
    }

    // The version and origin and the command that makes its sheet again, cut short with "…"
    // where they would run into the page number.
    void footer(std::size_t page) {
        const double baseline = kPageHeight - kMargin + 2;
        const QString number = QStringLiteral("%1 / %2").arg(page + 1).arg(pages_.size());
        const QFontMetricsF metrics(footerFont_, &device_);
        const double width = metrics.horizontalAdvance(number);
        const QString record =
            metrics.elidedText(records_[footers_[page]], Qt::ElideRight,
                               px(kPageWidth - 2 * kMargin - kFooterGap) - width);
        Page& shown = pages_[page];
        shown.emplace_back(
            PageText{footerFont_, QPointF(px(kMargin), px(baseline)), record, Qt::darkGray});
        typed(record);
        drawn(number);
        shown.emplace_back(PageText{footerFont_,
                                    QPointF(px(kPageWidth - kMargin) - width, px(baseline)), number,
                                    Qt::darkGray});
    }

    // A problem's baseline is level with its number; fraction bars stand on the math axis
    // above it.
    void problemCell(std::size_t index, TypesetEquation layout, double left, double baseline) {
        text(textFont_, left, baseline, QStringLiteral("(%1)").arg(index + 1));
        formula(std::move(layout), left + kLabelWidth - 2, baseline);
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
            case KeyRow::Kind::step: {
                WorkedAnswer& worked = worked_[row.worked];
                const double baseline = top + kStepBaseline;
                formula(std::move(worked.lines[row.step].line), kStepIndent, baseline);
                text(textFont_, worked.noteLeft, baseline, worked.lines[row.step].note);
                break;
            }
        }
    }

    void answerCell(std::size_t sheet, std::size_t index, double left, double top) {
        const double baseline = top + 6;
        text(textFont_, left, baseline, QStringLiteral("(%1)").arg(index + 1));
        const Equation answer{{timesX(1)}, {sheets_[sheet].problems[index].x}};
        formula(TypesetEquation(answer, cellFont_, &device_), left + kLabelWidth - 2, baseline);
    }

  public:
    // The characters drawn in the sheet's own fonts that the cell font lacks, then those of what
    // the user typed that no installed font has.
    QString missingCharacters() const {
        QString missing = pelworth::missingCharacters(cellFont_, drawn_);
        for (const char32_t code : undrawableCharacters(textFont_, typed_).toUcs4()) {
            const QString character = QString::fromUcs4(&code, 1);
            if (!missing.contains(character)) missing += character;
        }
        return missing;
    }

  private:
    const std::vector<Sheet>& sheets_;
    const Worksheet& worksheet_;
    const Remake& remake_;
    const QPaintDevice& device_;
    double dotsPerMm_;
    QFont cellFont_, textFont_, titleFont_, footerFont_;
    std::vector<WorkedAnswer> worked_;
    std::vector<Page> pages_;
    // The title and the levels of each sheet as its title line shows them.
    struct Heading {
        QString title;
        QString levels;
    };
    std::vector<Heading> headings_;
    std::map<QString, PageText> titles_;  // each title line, fitted, by its text in full
    std::vector<QString> records_;        // the footers' records
    std::vector<std::size_t> footers_;    // a page's record
    QString drawn_, typed_;
    std::set<char32_t> seen_, seenTyped_;
};

// A4 without margins, or the smallest margins the device keeps.
void prepare(QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void paint(const std::vector<Page>& pages, QPagedPaintDevice& device) {
    QPainter painter(&device);
    // A printer keeps margins of its own and puts the origin at their corner: the pages are
    // drawn in the coordinates of the whole sheet of paper.
    painter.translate(-device.pageLayout().paintRectPixels(device.logicalDpiY()).topLeft());
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0) device.newPage();
        for (const auto& item : pages[page]) {
            if (const auto* shown = std::get_if<PageText>(&item)) {
                painter.setPen(shown->colour);
                painter.setFont(shown->font);
                painter.drawText(shown->at, shown->text);
            } else if (const auto* formula = std::get_if<PageFormula>(&item)) {
                painter.setPen(Qt::black);
                formula->equation.draw(painter, formula->origin);
            } else {
                const auto& rule = std::get<PageRule>(item);
                painter.setPen(QPen(Qt::black, rule.width));
                painter.drawLine(rule.line);
            }
        }
    }
}

// The pages laid out for the device, refused when the cell font lacks what they draw.
std::vector<Page> checkedPlan(const std::vector<Sheet>& versions, const Worksheet& worksheet,
                              const Remake& remake, const QPaintDevice& device) {
    PagePlanner planner(versions, worksheet, remake, device);
    std::vector<Page> pages = planner.plan();
    const QString missing = planner.missingCharacters();
    if (!missing.isEmpty()) {
        const QString shown = QString::fromStdString(printable(missing.toStdString()));
        throw PdfError(
            missingFontMessage(cellFont(), shown, QStringLiteral("the sheet draws")).toStdString());
    }
    return pages;
}

}  // namespace

void drawPages(const std::vector<Sheet>& versions, const Worksheet& worksheet, const Remake& remake,
               QPagedPaintDevice& device) {
    if (versions.empty()) return;
    prepare(device);
    paint(checkedPlan(versions, worksheet, remake, device), device);
}

QByteArray renderPdf(const std::vector<Sheet>& versions, const Worksheet& worksheet,
                     const Remake& remake) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        if (!versions.empty()) {
            Sheet named = versions.front();
            named.levels = shownLevels(named.levels);
            named.version.clear();
            named.problems.clear();
            writer.setTitle(QString::fromStdString(oneLine(titleLine(named))));
        }
        writer.setCreator(QStringLiteral("pelworth-sheet"));
        drawPages(versions, worksheet, remake, writer);
    }
    return bytes;
}

void PdfWriter::finish() {
    const QByteArray pdf = renderPdf(sheets(), worksheet_, remake_);
    sink_.write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace pelworth::worksheet
