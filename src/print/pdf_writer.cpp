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
#include "key_layout.h"
#include "page_geometry.h"
#include "page_lines.h"
#include "page_plan.h"
#include "problem_layout.h"
#include "quoting.h"
#include "typeset_equation.h"
#include "worked_steps.h"

namespace pelworth::worksheet {

using namespace pdf;

namespace {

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
        const auto columns =
            static_cast<std::size_t>(worksheet_.columns.value_or(kDefaultPdfColumns));
        std::vector<std::vector<TypesetEquation>> layouts = layOutProblems(cellWidth(columns));
        for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
            const Sheet& current = sheets_[sheet];
            const QString version = QString::fromStdString(versionLabel(current));
            const std::vector<std::vector<Row>> pages =
                paginate(problemBoxes(layouts[sheet], columns), scale_, room_);
            const std::size_t record = footerRecord(
                {versionLabel(current) + (version.isEmpty() ? "" : " ") + originLabel(current),
                 current.command});
            for (std::size_t page = 0; page < pages.size(); ++page) {
                const bool first = page == 0;
                double top = header(sheet, {}, version + (first ? "" : "（続き）"), first);
                for (const Row& row : pages[page]) {
                    for (std::size_t i = row.first; i < row.end; ++i) {
                        const double left =
                            kMargin + static_cast<double>(i - row.first) * cellWidth(row.columns);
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
        const QFontMetricsF metrics(footerFont_, &device_);
        for (const FooterRecord& record : records_) {
            lines.push_back(footerLines(record, room, metrics));
        }
        for (std::size_t page = 0; page < pages_.size(); ++page)
            footer(page, lines[footers_[page]]);
        return std::move(pages_);
    }

  private:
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
    // which each fits a column of the most the sheet may have, never below the smallest print;
    // a level whose problems do not all fit even then takes fewer columns (problemBoxes()).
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

    static double cellWidth(std::size_t columns) {
        return kTextWidth / static_cast<double>(columns);
    }

    // The problems of a sheet as its rows see them, in blocks of each listed level's problems
    // (at random, the whole sheet), each block in the most columns up to `columns` in which
    // every problem of the block fits at the sheet's one size, as a textbook sets each kind
    // of problem in a grid of its own.
    std::vector<ProblemBox> problemBoxes(const std::vector<TypesetEquation>& layouts,
                                         std::size_t columns) const {
        const std::size_t block = worksheet_.levels.isRandom()
                                      ? layouts.size()
                                      : static_cast<std::size_t>(worksheet_.count);
        const std::vector<std::size_t> blocks =
            blockColumns(layouts.size(), block, columns, [&](std::size_t i, std::size_t tried) {
                return fitsCell(layouts[i], cellWidth(tried));
            });
        std::vector<ProblemBox> boxes;
        boxes.reserve(layouts.size());
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            boxes.push_back({mm(layouts[i].ascent()), mm(layouts[i].descent()), blocks[i]});
        }
        return boxes;
    }

    // The bands of every version's key (see pdf::keyBands()), with steps worked out and
    // typeset first.
    std::vector<KeyBand> keyBands() {
        const bool steps = worksheet_.key == Key::steps;
        if (steps) layOutSteps();
        std::vector<KeySheet> keys;
        for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
            KeySheet& key = keys.emplace_back(
                KeySheet{!sheets_[sheet].version.empty(), sheets_[sheet].problems.size(), {}});
            if (!steps) continue;
            for (const WorkedAnswer& answer : worked_[sheet]) {
                key.worked.push_back({answer.lines.size(), !fitsColumn(answer)});
            }
        }
        return pdf::keyBands(keys, steps, scale_);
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
            const auto [font, shown] =
                fitTitle(titleFont_, px(kTextWidth), before, heading.title, rest, device_);
            const QFontMetricsF metrics(font, &device_);
            const double baseline = px(kTop + 7);
            double left = px(kMargin);
            std::vector<PageText>& line = fitted->second;
            for (const auto& [part, typed] :
                 {std::pair{before, false}, std::pair{shown, true}, std::pair{rest, false}}) {
                if (part.isEmpty()) continue;
                line.push_back(
                    shapedText(font, QPointF(left, baseline), part, device_, Qt::black, typed));
                left += metrics.horizontalAdvance(part);
            }
        }
        for (const PageText& part : fitted->second) pages_.back().emplace_back(part);
    }

    // The keys of several versions are those of the command that makes them all: of the
    // sheet's seed, with every version. One sheet's key is that sheet's.
    FooterRecord keyFooter() const {
        const Sheet& first = sheets_.front();
        if (sheets_.size() == 1 || !worksheet_.seed) {
            return {versionLabel(first) + (first.version.empty() ? "" : " ") + originLabel(first),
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
                     QString::fromStdString("解答" + versionLabel(sheet) + "  " +
                                            originLabel(sheet)));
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
