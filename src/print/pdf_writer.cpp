#include "pdf_writer.h"

#include <QBuffer>
#include <QColor>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cell_font.h"
#include "glyph_check.h"
#include "page_plan.h"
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
constexpr double kFooterGap = 5;         // between the command and the page number
constexpr std::size_t kFooterLines = 3;  // of a long command, in the footer's height
constexpr double kSmallestTitle = 9;     // points: a long title gets no smaller
constexpr double kTextWidth = kPageWidth - 2 * kMargin;

// Sizes of normal print, which large print multiplies. The geometry below is in millimetres.
constexpr double kLargePrint = 1.5;
constexpr double kMathPoints = 12;    // problems and answers, at the most
constexpr double kSmallestMath = 10;  // points: problems get no smaller to fit their column
constexpr double kTextPoints = 10.5;  // the problems' numbers, the steps' notes, the headings
constexpr double kRowBaseline = 9;    // from the top of a row to the baseline of its problems
constexpr double kAboveProblem = 2;   // room above the tallest fraction of a row
constexpr double kNumberGap = 2;      // between a problem's number and the problem
constexpr double kAnswerRowHeight = 8;
constexpr double kAnswerBaseline = 6;  // from the top of its row
constexpr std::size_t kAnswerColumns = 4;
constexpr std::size_t kStepColumns = 2;  // when the widest answer with its steps fits
constexpr double kStepRowHeight = 7;     // a line of a worked solution, which has no fractions
constexpr double kStepBaseline = 5;      // from the top of its row
constexpr double kNoteGap = 3;           // between the longest line of a solution and its notes
constexpr double kNotePoints = 8.5;      // the notes beside the steps, lesser than the steps
constexpr double kBlockGap = 3;          // below an answer's last step

// The room to work under the lowest denominator of a row of problems, and the least height of
// a row, in millimetres of normal print.
struct Room {
    double below = 0;
    double row = 0;
};
constexpr Room roomToWork(Space space) {
    switch (space) {
        case Space::none:
            return {4, 13};
        case Space::small:
            break;
        case Space::large:
            return {30, 50};
    }
    return {10, 23};
}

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

// What a footer records: where its problems come from, and the command that makes them again.
struct FooterRecord {
    std::string origin;
    std::string command;
};

// A row of problems: which problems, where their baseline lies below the row's top and how
// tall the row is, in millimetres. A row of fractions is as tall as its tallest problem
// needs, and never shorter than the least row the room to work asks for.
struct Row {
    std::size_t first = 0;
    std::size_t end = 0;
    double baseline = 0;
    double height = 0;
};

// A problem's worked steps, typeset in the size of the key, and where the notes begin.
struct WorkedLine {
    TypesetEquation line;
    QString note;
};
struct WorkedAnswer {
    std::vector<WorkedLine> lines;
    double noteLeft = 0;  // millimetres from the left of its column
    double width = 0;     // millimetres to the right end of the widest note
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
// Rows one under another that begin a new page together when they do not fit below the rows
// before them.
using KeyBlock = std::vector<KeyRow>;
// A band across a key page: a version's heading, if it begins here, over blocks side by side.
struct KeyBand {
    KeyBlock heading;
    std::vector<KeyBlock> columns;
};
// A row where it stands on its page: millimetres from the page's left edge and from the top
// of the key below the header.
struct PlacedRow {
    KeyRow row;
    double left = 0;
    double top = 0;
};

double height(const KeyBlock& rows) {
    double sum = 0;
    for (const KeyRow& row : rows) sum += row.height;
    return sum;
}
double height(const KeyBand& band) {
    double tallest = 0;
    for (const KeyBlock& column : band.columns) tallest = std::max(tallest, height(column));
    return height(band.heading) + tallest;
}

// The largest size, half a point at a time from `estimate` (within `largest` and `smallest`)
// down, at which `fits(size)` lays everything out fitting; `smallest` when none is. Widths
// grow with the size, so an estimate from the widths at the largest size rarely needs a step.
template <typename Fits>
double commonSize(double estimate, double largest, double smallest, Fits fits) {
    for (double size = std::clamp(std::floor(estimate * 2) / 2, smallest, largest);; size -= 0.5) {
        if (fits(size) || size <= smallest) return size;
    }
}

// Lays out the pages of every version, then the keys of all of them, for the resolution of
// one device: every problem and every step typeset in one size, the largest at which they
// fit their columns, rows and page breaks following from their sizes, then page numbers once
// the pages are counted.
class PagePlanner {
  public:
    PagePlanner(const std::vector<Sheet>& sheets, const Worksheet& worksheet, const Remake& remake,
                const QPaintDevice& device)
        : sheets_(sheets),
          worksheet_(worksheet),
          remake_(remake),
          device_(device),
          dotsPerMm_(device.logicalDpiY() / 25.4),
          scale_(worksheet.size == PrintSize::large ? kLargePrint : 1),
          room_(roomToWork(worksheet.space)) {
        mathFont_ = printFont();
        textFont_ = QFont(mathFont_.family());
        textFont_.setPointSizeF(kTextPoints * scale_);
        noteFont_ = textFont_;
        noteFont_.setPointSizeF(kNotePoints * scale_);
        titleFont_ = textFont_;
        titleFont_.setPointSizeF(15);
        titleFont_.setBold(true);
        // The command of the footer is code, set in the monospace face, where its words and
        // the page number keep their spaces when the text is copied.
        footerFont_ = cellFont();
        footerFont_.setPointSizeF(7.5);
        // The numbers of every version and key right-aligned in one box: the widest number
        // is the highest.
        std::size_t most = 0;
        for (const Sheet& sheet : sheets_) most = std::max(most, sheet.problems.size());
        numberBox_ = mm(QFontMetricsF(textFont_, &device_).horizontalAdvance(number(most - 1)));
        keySize_ = largestMath();
        for (const Sheet& sheet : sheets) {
            headings_.push_back({shortened(QString::fromStdString(oneLine(sheet.title))),
                                 QStringLiteral("（レベル %1）")
                                     .arg(QString::fromStdString(shownLevels(sheet.levels)))});
        }
    }

    std::vector<Page> plan() {
        const int columns = worksheet_.columns.value_or(kDefaultPdfColumns);
        const double cellWidth = kTextWidth / columns;
        std::vector<std::vector<TypesetEquation>> layouts = layOutProblems(cellWidth);
        for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
            const Sheet& current = sheets_[sheet];
            const QString version = QString::fromStdString(versionLabel(current));
            const std::vector<std::vector<Row>> pages =
                paginate(layouts[sheet], static_cast<std::size_t>(columns), cellWidth);
            const std::size_t record = footerRecord(
                {versionLabel(current) + (version.isEmpty() ? "" : " ") + current.origin,
                 current.command});
            for (std::size_t page = 0; page < pages.size(); ++page) {
                const bool first = page == 0;
                double top = header(sheet, {}, version + (first ? "" : "（続き）"), first);
                for (const Row& row : pages[page]) {
                    for (std::size_t i = row.first; i < row.end; ++i) {
                        const double left =
                            kMargin + static_cast<double>(i - row.first) * cellWidth;
                        problemCell(i, std::move(layouts[sheet][i]), left, top + row.baseline);
                    }
                    top += row.height;
                }
                footers_.push_back(record);
            }
        }

        if (worksheet_.key != Key::none) {
            const std::size_t record = footerRecord(keyFooter());
            for (const std::vector<PlacedRow>& page : paginateKey(keyBands())) {
                const double top = header(0, "解答 — ", {}, false);
                for (const PlacedRow& placed : page) {
                    keyRow(placed.row, placed.left, top + placed.top);
                }
                footers_.push_back(record);
            }
        }

        // Every record in the room the widest page number leaves, once the pages are counted.
        const double room =
            px(kTextWidth - kFooterGap) -
            QFontMetricsF(footerFont_, &device_).horizontalAdvance(pageNumber(pages_.size()));
        std::vector<std::vector<QString>> lines;
        for (const FooterRecord& record : records_) lines.push_back(footerLines(record, room));
        for (std::size_t page = 0; page < pages_.size(); ++page)
            footer(page, lines[footers_[page]]);
        return std::move(pages_);
    }

  private:
    static double problemAreaHeight(bool first) {
        return kPageHeight - kTop - kFooterHeight - kMargin -
               (first ? kFirstHeaderHeight : kHeaderHeight);
    }

    double largestMath() const { return kMathPoints * scale_; }
    double smallestMath() const { return kSmallestMath * scale_; }
    QFont mathFont(double points) const {
        QFont font = mathFont_;
        font.setPointSizeF(points);
        return font;
    }
    // An em of `points`, in the device's pixels.
    double em(double points) const { return px(points * 25.4 / 72); }
    static QString number(std::size_t index) { return QStringLiteral("(%1)").arg(index + 1); }

    // Room for a problem in a cell, beside its number; it keeps a gutter of an em of its own
    // size from the next cell.
    double problemRoom(double cellWidth) const { return px(cellWidth - numberBox_ - kNumberGap); }
    bool fitsCell(const TypesetEquation& layout, double cellWidth) const {
        return layout.width() + em(mathSize_) <= problemRoom(cellWidth);
    }

    // Every problem of every version typeset in one size: the largest, up to the print's, at
    // which each fits its column, never below the smallest print; one that does not fit even
    // then has a row of its own across the page.
    std::vector<std::vector<TypesetEquation>> layOutProblems(double cellWidth) {
        std::vector<std::vector<TypesetEquation>> layouts;
        double laidOut = 0;
        const auto layOut = [&](double points) {
            if (points == laidOut) return;
            laidOut = points;
            const QFont font = mathFont(points);
            layouts.clear();
            for (const Sheet& sheet : sheets_) {
                std::vector<TypesetEquation>& own = layouts.emplace_back();
                own.reserve(sheet.problems.size());
                for (const Problem& problem : sheet.problems) {
                    own.emplace_back(problem.equation, font, &device_);
                }
            }
        };
        layOut(largestMath());
        const double room = problemRoom(cellWidth);
        double estimate = largestMath();
        for (const auto& own : layouts) {
            for (const TypesetEquation& layout : own) {
                estimate = std::min(estimate, room / (layout.width() / largestMath() + em(1)));
            }
        }
        mathSize_ = commonSize(estimate, largestMath(), smallestMath(), [&](double points) {
            layOut(points);
            mathSize_ = points;
            return std::all_of(layouts.begin(), layouts.end(), [&](const auto& own) {
                return std::all_of(own.begin(), own.end(), [&](const TypesetEquation& layout) {
                    return fitsCell(layout, cellWidth);
                });
            });
        });
        return layouts;
    }

    // Rows of `columns` problems, a problem too wide for its cell in a row of its own; a row
    // that does not fit below the rows before it begins a page.
    std::vector<std::vector<Row>> paginate(const std::vector<TypesetEquation>& layouts,
                                           std::size_t columns, double cellWidth) const {
        std::vector<Row> rows;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const bool wide = !fitsCell(layouts[i], cellWidth);
            if (rows.empty() || wide || rows.back().end - rows.back().first == columns ||
                !fitsCell(layouts[rows.back().first], cellWidth)) {
                rows.push_back({i, i});
            }
            ++rows.back().end;
        }

        std::vector<std::vector<Row>> pages(1);
        double room = problemAreaHeight(true);
        for (Row& row : rows) {
            row.baseline = kRowBaseline * scale_;
            double descent = 0;
            for (std::size_t i = row.first; i < row.end; ++i) {
                row.baseline =
                    std::max(row.baseline, mm(layouts[i].ascent()) + kAboveProblem * scale_);
                descent = std::max(descent, mm(layouts[i].descent()));
            }
            row.height =
                std::max(room_.row * scale_, row.baseline + descent + room_.below * scale_);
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

    // The bands of every version's key, each version's heading over its first answers: rows
    // of kAnswerColumns answers, or answers with their steps kStepColumns side by side, one
    // too wide for its column in a band of its own.
    std::vector<KeyBand> keyBands() {
        const bool steps = worksheet_.key == Key::steps;
        if (steps) layOutSteps();
        std::vector<KeyBand> bands;
        for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
            const std::size_t first = bands.size();
            const std::size_t count = sheets_[sheet].problems.size();
            for (std::size_t i = 0; i < count && !steps; i += kAnswerColumns) {
                bands.push_back(
                    {{},
                     {{{KeyRow::Kind::answers, sheet, i, std::min(count, i + kAnswerColumns), 0,
                        kAnswerRowHeight * scale_}}}});
            }
            bool across = false;  // whether the last band is one answer's across the page
            for (std::size_t i = 0; i < count && steps; ++i) {
                const bool wide = !fitsColumn(worked_[sheet][i]);
                if (bands.size() == first || wide || across ||
                    bands.back().columns.size() == kStepColumns) {
                    bands.emplace_back();
                }
                across = wide;
                bands.back().columns.push_back(workedBlock(sheet, i));
            }
            if (bands.size() > first && !sheets_[sheet].version.empty()) {
                bands[first].heading.push_back(
                    {KeyRow::Kind::version, sheet, 0, 0, 0, kAnswerRowHeight * scale_});
            }
        }
        return bands;
    }

    // Where the steps begin, under the answer, from the left of their column.
    double stepLeft() const { return numberBox_ + kNumberGap; }

    // The steps of every answer worked out and typeset in one size: the largest, up to the
    // print's, at which each answer's lines and their notes fit a column of kStepColumns
    // beside a gutter of an em, never below the smallest print; one that does not fit even
    // then has a band of its own across the page. The answers of the key take the same size.
    void layOutSteps() {
        std::vector<std::vector<std::vector<Step>>> steps;
        for (const Sheet& sheet : sheets_) {
            std::vector<std::vector<Step>>& own = steps.emplace_back();
            for (const Problem& problem : sheet.problems) {
                own.push_back(workedSteps(problem.equation));
            }
        }
        const QFontMetricsF metrics(noteFont_, &device_);
        double laidOut = 0;
        const auto layOut = [&](double points) {
            if (points == laidOut) return;
            laidOut = points;
            keySize_ = points;
            const QFont font = mathFont(points);
            worked_.clear();
            for (const std::vector<std::vector<Step>>& own : steps) {
                std::vector<WorkedAnswer>& answers = worked_.emplace_back();
                for (const std::vector<Step>& lines : own) {
                    WorkedAnswer& answer = answers.emplace_back();
                    double widest = 0;
                    double notes = 0;
                    for (const Step& step : lines) {
                        const QString note = QString::fromStdString(step.note);
                        answer.lines.push_back(
                            {TypesetEquation(step.equation, font, &device_), note});
                        widest = std::max(widest, answer.lines.back().line.width());
                        notes = std::max(notes, metrics.horizontalAdvance(note));
                    }
                    answer.noteLeft = stepLeft() + mm(widest) + kNoteGap * scale_;
                    answer.width = answer.noteLeft + mm(notes);
                }
            }
        };
        layOut(largestMath());
        // The notes and the room around the lines keep their widths; the lines grow with the
        // size, and the gutter with them.
        const double column = px(kTextWidth / kStepColumns);
        double estimate = largestMath();
        for (const std::vector<WorkedAnswer>& answers : worked_) {
            for (const WorkedAnswer& answer : answers) {
                const double lines = px(answer.noteLeft - stepLeft() - kNoteGap * scale_);
                const double fixed = px(answer.width) - lines;
                estimate = std::min(estimate, (column - fixed) / (lines / largestMath() + em(1)));
            }
        }
        commonSize(estimate, largestMath(), smallestMath(), [&](double points) {
            layOut(points);
            return std::all_of(worked_.begin(), worked_.end(), [&](const auto& answers) {
                return std::all_of(answers.begin(), answers.end(),
                                   [&](const WorkedAnswer& answer) { return fitsColumn(answer); });
            });
        });
    }
    bool fitsColumn(const WorkedAnswer& answer) const {
        return px(answer.width) + em(keySize_) <= px(kTextWidth / kStepColumns);
    }

    // An answer with its steps under it, which stay on one page.
    KeyBlock workedBlock(std::size_t sheet, std::size_t problem) const {
        KeyBlock block{
            {KeyRow::Kind::answer, sheet, problem, problem + 1, 0, kAnswerRowHeight * scale_}};
        for (std::size_t step = 0; step < worked_[sheet][problem].lines.size(); ++step) {
            block.push_back(
                {KeyRow::Kind::step, sheet, problem, problem + 1, step, kStepRowHeight * scale_});
        }
        block.back().height += kBlockGap * scale_;
        return block;
    }

    // A band that does not fit below the rows before it begins a page; one of a single column,
    // or taller than a whole page, is broken between its rows.
    std::vector<std::vector<PlacedRow>> paginateKey(const std::vector<KeyBand>& bands) const {
        std::vector<std::vector<PlacedRow>> pages(1);
        double top = 0;  // of the next row, below the header
        const auto room = [&] { return keyAreaHeight() - top; };
        for (const KeyBand& band : bands) {
            if (height(band) > room() && !pages.back().empty()) {
                pages.emplace_back();
                top = 0;
            }
            if (band.columns.size() <= 1 || height(band) > keyAreaHeight()) {
                KeyBlock rows = band.heading;
                for (const KeyBlock& column : band.columns) {
                    rows.insert(rows.end(), column.begin(), column.end());
                }
                for (const KeyRow& row : rows) {
                    if (row.height > room() && !pages.back().empty()) {
                        pages.emplace_back();
                        top = 0;
                    }
                    pages.back().push_back({row, kMargin, top});
                    top += row.height;
                }
                continue;
            }
            for (const KeyRow& row : band.heading) {
                pages.back().push_back({row, kMargin, top});
                top += row.height;
            }
            const double width = kTextWidth / static_cast<double>(kStepColumns);
            for (std::size_t column = 0; column < band.columns.size(); ++column) {
                double rowTop = top;
                for (const KeyRow& row : band.columns[column]) {
                    pages.back().push_back(
                        {row, kMargin + static_cast<double>(column) * width, rowTop});
                    rowTop += row.height;
                }
            }
            top += height(band) - height(band.heading);
        }
        return pages;
    }

    double px(double mm) const { return mm * dotsPerMm_; }
    double mm(double px) const { return px / dotsPerMm_; }

    // Text in one of the sheet's own fonts.
    void text(const QFont& font, double xMm, double baselineMm, const QString& line) {
        pages_.back().emplace_back(
            shapedText(font, QPointF(px(xMm), px(baselineMm)), line, device_));
    }
    void formula(TypesetEquation equation, double xMm, double baselineMm) {
        pages_.back().emplace_back(
            PageFormula{std::move(equation), QPointF(px(xMm), px(baselineMm))});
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
    // shown by its first entries. The title is a text of its own beside the levels, so that
    // direction marks in it or a right-to-left script leave the levels alone, and so that no
    // mark has to be drawn to isolate it. Each line is fitted once.
    void titleLine(std::size_t sheet, const QString& before, const QString& after) {
        const Heading& heading = headings_[sheet];
        const QString rest = heading.levels + after;
        const auto [fitted, fresh] = titles_.try_emplace(before + heading.title + rest);
        if (fresh) {
            const double width = px(kPageWidth - 2 * kMargin);
            const auto advance = [&](const QFont& font, const QString& text) {
                return QFontMetricsF(font, &device_).horizontalAdvance(text);
            };
            const auto lineWidth = [&](const QFont& font, const QString& title) {
                return advance(font, before) + advance(font, title) + advance(font, rest);
            };
            const QFont font =
                largestFitting(titleFont_, width, kSmallestTitle, [&](const QFont& candidate) {
                    return FontWidth{candidate, lineWidth(candidate, heading.title)};
                }).font;
            QString shown = heading.title;
            if (lineWidth(font, shown) > width) {
                const double room = width - lineWidth(font, {});
                shown = QFontMetricsF(font, &device_)
                            .elidedText(shown, Qt::ElideMiddle, std::max(room, 0.0));
            }
            const double baseline = px(kTop + 7);
            double left = px(kMargin);
            std::vector<PageText>& line = fitted->second;
            for (const auto& [part, typed] :
                 {std::pair{before, false}, std::pair{shown, true}, std::pair{rest, false}}) {
                if (part.isEmpty()) continue;
                line.push_back(
                    shapedText(font, QPointF(left, baseline), part, device_, Qt::black, typed));
                left += advance(font, part);
            }
        }
        for (const PageText& part : fitted->second) pages_.back().emplace_back(part);
    }

    // The keys of several versions are those of the command that makes them all: of the
    // sheet's seed, with every version. One sheet's key is that sheet's.
    FooterRecord keyFooter() const {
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
    std::size_t footerRecord(FooterRecord record) {
        records_.push_back(std::move(record));
        return records_.size() - 1;
    }

    // The record as the footer's lines, in `room` pixels: the command broken before an option,
    // each line but the last ending in " \" so that the lines, copied into a terminal, run as
    // the one command they are. A record longer than the footer holds is one line, cut short.
    std::vector<QString> footerLines(const FooterRecord& record, double room) const {
        const QFontMetricsF metrics(footerFont_, &device_);
        const QString continued = QStringLiteral(" \\");
        const double widest = room - metrics.horizontalAdvance(continued);
        std::vector<QString> lines{QString::fromStdString(record.origin + "   ")};
        double width = metrics.horizontalAdvance(lines.back());
        std::size_t from = 0;
        // Each option stays on one line with its value.
        std::vector<std::size_t> breaks;
        for (const std::size_t at : shellWordBreaks(record.command)) {
            if (record.command.compare(at, 3, " --") == 0) breaks.push_back(at);
        }
        breaks.push_back(record.command.size());
        for (const std::size_t end : breaks) {
            const QString word = QString::fromStdString(record.command.substr(from, end - from));
            const double wordWidth = metrics.horizontalAdvance(word);
            if (width + wordWidth > widest && from > 0 && lines.size() < kFooterLines) {
                lines.back() += continued;
                lines.emplace_back(QStringLiteral("  "));
                width = metrics.horizontalAdvance(lines.back());
            }
            width += wordWidth;
            if (width > widest) {
                const QString whole =
                    QString::fromStdString(record.origin + "   " + record.command);
                return {metrics.elidedText(shortened(whole), Qt::ElideRight, room)};
            }
            lines.back() += word;
            from = end;
        }
        return lines;
    }

    // The version and origin and the command that makes its sheet again, left of the page
    // number, on as many lines as the command takes, the last level with the number.
    void footer(std::size_t page, const std::vector<QString>& lines) {
        const QFontMetricsF metrics(footerFont_, &device_);
        const double last = px(kPageHeight - kMargin + 2);
        double baseline = last - static_cast<double>(lines.size() - 1) * metrics.lineSpacing();
        Page& shown = pages_[page];
        for (const QString& line : lines) {
            shown.emplace_back(shapedText(footerFont_, QPointF(px(kMargin), baseline), line,
                                          device_, Qt::darkGray, true));
            baseline += metrics.lineSpacing();
        }
        const QString number = pageNumber(page + 1);
        shown.emplace_back(
            shapedText(footerFont_,
                       QPointF(px(kPageWidth - kMargin) - metrics.horizontalAdvance(number), last),
                       number, device_, Qt::darkGray));
    }
    QString pageNumber(std::size_t page) const {
        return QStringLiteral("%1 / %2").arg(page).arg(pages_.size());
    }

    // A problem's number, right-aligned in the box of the widest, with its baseline level with
    // the problem's; fraction bars stand on the math axis above it.
    void numberCell(std::size_t index, double left, double baseline) {
        const QString shown = number(index);
        const double width = mm(QFontMetricsF(textFont_, &device_).horizontalAdvance(shown));
        text(textFont_, left + numberBox_ - width, baseline, shown);
    }
    void problemCell(std::size_t index, TypesetEquation layout, double left, double baseline) {
        numberCell(index, left, baseline);
        formula(std::move(layout), left + numberBox_ + kNumberGap, baseline);
    }

    void keyRow(const KeyRow& row, double left, double top) {
        switch (row.kind) {
            case KeyRow::Kind::version: {
                const Sheet& sheet = sheets_[row.sheet];
                text(textFont_, left, top + kAnswerBaseline * scale_,
                     QString::fromStdString("解答" + versionLabel(sheet) + "  " + sheet.origin));
                break;
            }
            case KeyRow::Kind::answers: {
                const double cellWidth = kTextWidth / kAnswerColumns;
                for (std::size_t i = row.first; i < row.end; ++i) {
                    answerCell(row.sheet, i, left + static_cast<double>(i - row.first) * cellWidth,
                               top);
                }
                break;
            }
            case KeyRow::Kind::answer:
                answerCell(row.sheet, row.first, left, top);
                break;
            case KeyRow::Kind::step: {
                WorkedAnswer& worked = worked_[row.sheet][row.first];
                const double baseline = top + kStepBaseline * scale_;
                formula(std::move(worked.lines[row.step].line), left + stepLeft(), baseline);
                text(noteFont_, left + worked.noteLeft, baseline, worked.lines[row.step].note);
                break;
            }
        }
    }

    void answerCell(std::size_t sheet, std::size_t index, double left, double top) {
        const double baseline = top + kAnswerBaseline * scale_;
        numberCell(index, left, baseline);
        const Equation answer{{timesX(1)}, {sheets_[sheet].problems[index].x}};
        formula(TypesetEquation(answer, mathFont(keySize_), &device_),
                left + numberBox_ + kNumberGap, baseline);
    }

  private:
    const std::vector<Sheet>& sheets_;
    const Worksheet& worksheet_;
    const Remake& remake_;
    const QPaintDevice& device_;
    double dotsPerMm_;
    double scale_;  // of normal print
    Room room_;
    QFont mathFont_, textFont_, noteFont_, titleFont_, footerFont_;
    double numberBox_ = 0;                           // millimetres
    double mathSize_ = 0;                            // points, of every problem
    double keySize_ = 0;                             // points, of every answer and step
    std::vector<std::vector<WorkedAnswer>> worked_;  // of each version's problems
    std::vector<Page> pages_;
    // The title and the levels of each sheet as its title line shows them.
    struct Heading {
        QString title;
        QString levels;
    };
    std::vector<Heading> headings_;
    std::map<QString, std::vector<PageText>> titles_;  // each title line, fitted, by its text
    std::vector<FooterRecord> records_;
    std::vector<std::size_t> footers_;  // a page's record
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
        paintPage(pages[page], painter);
    }
}

// The pages laid out for the device, refused when one would show a character as an empty box
// or out of line.
std::vector<Page> checkedPlan(const std::vector<Sheet>& versions, const Worksheet& worksheet,
                              const Remake& remake, const QPaintDevice& device) {
    std::vector<Page> pages = planPages(versions, worksheet, remake, device);
    const MissingGlyphs missing = missingGlyphs(pages);
    const auto shown = [](const QString& characters) {
        return QString::fromStdString(printable(characters.toStdString()));
    };
    if (!missing.own.isEmpty()) {
        throw PdfError(
            missingFontMessage(printFont(), shown(missing.own), QStringLiteral("the sheet draws"))
                .toStdString());
    }
    if (!missing.typed.isEmpty()) {
        // Only other characters help: every face installed here has been asked.
        throw PdfError("no installed font has '" + shown(missing.typed).toStdString() +
                       "', which the title (or the command in the footer) draws; use other "
                       "characters or install a font that has them");
    }
    return pages;
}

}  // namespace

std::vector<Page> planPages(const std::vector<Sheet>& versions, const Worksheet& worksheet,
                            const Remake& remake, const QPaintDevice& device) {
    return PagePlanner(versions, worksheet, remake, device).plan();
}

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
