// Equations typeset as printed mathematics, judged on the ink of a rendered image: every
// fraction bar is one solid rule on the math axis, with its numerator above it and its
// denominator below it, and a sign before a fraction keeps clear of the bar.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <optional>

#include "cell_font.h"
#include "equation_html.h"
#include "equation_model.h"
#include "typeset_equation.h"

using namespace pelworth;

Q_DECLARE_METATYPE(pelworth::Equation)

namespace {

// The ink of a rendered image: dark pixels, looked at by rows and columns.
class Ink {
  public:
    explicit Ink(QImage image) : image_(std::move(image)) {}

    bool dark(int x, int y) const { return qGray(image_.pixel(x, y)) < 128; }

    // The rows and columns inked between columns `left` and `right` (exclusive), rows `top`
    // to `bottom` (exclusive); nothing when they are blank.
    std::optional<QRect> bounds(int left, int right, int top, int bottom) const {
        std::optional<QRect> found;
        for (int y = std::max(top, 0); y < std::min(bottom, image_.height()); ++y) {
            for (int x = std::max(left, 0); x < std::min(right, image_.width()); ++x) {
                if (!dark(x, y)) continue;
                const QRect pixel(x, y, 1, 1);
                found = found ? found->united(pixel) : pixel;
            }
        }
        return found;
    }

    // The longest unbroken run of dark pixels along row y within [left, right).
    int longestRun(int y, int left, int right) const {
        int longest = 0;
        int run = 0;
        for (int x = left; x < right; ++x) {
            run = dark(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

  private:
    QImage image_;
};

struct Rendered {
    TypesetEquation layout;
    Ink ink;
    QPointF origin;
};

// The window's cells and the printed sheet typeset in faces of their own.
Rendered render(const Equation& equation, QFont font = printFont()) {
    font.setPixelSize(48);
    QImage probe(1, 1, QImage::Format_RGB32);
    TypesetEquation layout(equation, font, &probe);
    const QPointF origin(20, 20 + layout.ascent());
    QImage image(qCeil(layout.width()) + 40, qCeil(layout.ascent() + layout.descent()) + 40,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    layout.draw(painter, origin);
    painter.end();
    return {layout, Ink(image), origin};
}

Fraction overNumber(bool negative, int numerator, int denominator, bool x = false) {
    return {.negative = negative, .numerator = {numerator}, .denominator = denominator, .x = x};
}

Fraction overTwoTerms(bool negative, int b, int c, int denominator) {
    return {.negative = negative, .numerator = {timesX(b), c}, .denominator = denominator};
}

}  // namespace

class TypesetTest : public QObject {
    Q_OBJECT

  private slots:
    // Each equation has one fraction, the first term of its left side, followed by "＝".
    static void fractionsAreSolidBarsOnTheAxis_data() {
        QTest::addColumn<Equation>("equation");
        QTest::newRow("level 15: one digit over one digit, times x")
            << Equation{{overNumber(false, 3, 4, true), overNumber(false, 7, 6)}, {-10}};
        QTest::newRow("level 15: negative, two digits over two digits")
            << Equation{{overNumber(true, 19, 10, true)}, {overNumber(true, 27, 10)}};
        QTest::newRow("level 16: negative, one digit over two digits")
            << Equation{{overNumber(true, 5, 12, true)}, {overNumber(false, 1, 4)}};
        QTest::newRow("level 16: two digits over one digit")
            << Equation{{overNumber(false, 17, 9, true)}, {overNumber(false, 26, 3)}};
        QTest::newRow("level 17: negative x coefficient")
            << Equation{{overTwoTerms(false, -10, 7, 6)}, {overTwoTerms(false, 3, -4, 2)}};
        QTest::newRow("level 17: two-digit denominator")
            << Equation{{overTwoTerms(false, 13, -4, 48)}, {overTwoTerms(false, 8, -17, 24)}};
        QTest::newRow("level 18: second fraction after a minus sign")
            << Equation{{overTwoTerms(false, -15, 2, 4), overTwoTerms(true, 3, -8, 2)}, {-6}};
    }
    static void fractionsAreSolidBarsOnTheAxis() {
        QFETCH(Equation, equation);
        for (const QFont& font : {printFont(), cellFont()}) solidBarsOnTheAxis(equation, font);
    }
    static void solidBarsOnTheAxis(const Equation& equation, const QFont& font) {
        const Rendered rendered = render(equation, font);
        const Ink& ink = rendered.ink;
        const TypesetEquation& layout = rendered.layout;

        // The centre of "＝", found from its ink alone.
        const auto equals = std::find_if(layout.texts().begin(), layout.texts().end(),
                                         [](const auto& text) { return text.text == "＝"; });
        QVERIFY(equals != layout.texts().end());
        const int equalsLeft = qFloor(rendered.origin.x() + equals->at.x());
        const auto equalsInk = ink.bounds(equalsLeft, equalsLeft + 48, 0, ink.height());
        QVERIFY(equalsInk);
        const double axis = (equalsInk->top() + equalsInk->bottom()) / 2.0;

        QVERIFY(!layout.bars().empty());
        for (const QRectF& placed : layout.bars()) {
            const QRectF bar = placed.translated(rendered.origin);
            const int left = qFloor(bar.left()) - 2;
            const int right = qCeil(bar.right()) + 2;
            // The bar's rows: those inked across the whole bar, without a break.
            int barTop = -1;
            int barBottom = -1;
            for (int y = 0; y < ink.height(); ++y) {
                if (ink.longestRun(y, left, right) < bar.width() - 2) continue;
                if (barTop < 0) barTop = y;
                barBottom = y;
            }
            QVERIFY2(barTop >= 0, "no unbroken rule under the numerator");
            const double barCentre = (barTop + barBottom) / 2.0;
            QVERIFY2(std::abs(barCentre - axis) <= 1.0,
                     qPrintable(QStringLiteral("bar centre %1, axis %2").arg(barCentre).arg(axis)));

            const auto numerator = ink.bounds(left, right, 0, barTop);
            const auto denominator = ink.bounds(left, right, barBottom + 1, ink.height());
            QVERIFY(numerator && denominator);
            // As a textbook sets a fraction: numerator and denominator at least twice the bar's
            // thickness away from it (a pixel given to the rasterising of each edge).
            const int thickness = barBottom - barTop + 1;
            QVERIFY2(barTop - numerator->bottom() - 1 >= 2 * thickness - 1,
                     qPrintable(QStringLiteral("numerator %1 px above a bar of %2 px")
                                    .arg(barTop - numerator->bottom() - 1)
                                    .arg(thickness)));
            QVERIFY2(denominator->top() - barBottom - 1 >= 2 * thickness - 1,
                     qPrintable(QStringLiteral("denominator %1 px below a bar of %2 px")
                                    .arg(denominator->top() - barBottom - 1)
                                    .arg(thickness)));
            const int barWidth = ink.longestRun(barTop, left, right);
            QVERIFY(barWidth >= numerator->width());
            QVERIFY(barWidth >= denominator->width());
            // Centred on their advance widths, as type is set: the ink's overhangs differ by no
            // more than the glyphs' side bearings, an eighth of the 48-pixel em.
            const int barLeft = qFloor(bar.left());
            const int barRight = qCeil(bar.right());
            for (const QRect& part : {*numerator, *denominator}) {
                const int before = part.left() - barLeft;
                const int after = barRight - part.right();
                QVERIFY2(
                    std::abs(before - after) <= 6,
                    qPrintable(QStringLiteral("off centre: %1 and %2").arg(before).arg(after)));
            }
            // Whatever stands left of the bar on its rows (a sign, "＝") keeps clear of it.
            const auto beside = ink.bounds(0, barLeft - 1, barTop, barBottom + 1);
            if (beside) QVERIFY2(beside->right() < barLeft - 1, "a sign touches the bar");
        }
    }

    // What a page needs to place a row: the reported extent holds all the ink.
    static void reportedExtentHoldsTheInk() {
        const Equation equation{{overTwoTerms(false, -15, 2, 4), overTwoTerms(true, 3, -8, 2)},
                                {-6}};
        const Rendered rendered = render(equation);
        const auto all = rendered.ink.bounds(0, rendered.ink.width(), 0, rendered.ink.height());
        QVERIFY(all);
        const double baseline = rendered.origin.y();
        QVERIFY(all->top() >= baseline - rendered.layout.ascent() - 1);
        QVERIFY(all->bottom() <= baseline + rendered.layout.descent() + 1);
        QVERIFY(all->left() >= rendered.origin.x() - 1);
        QVERIFY(all->right() <= rendered.origin.x() + rendered.layout.width() + 1);
    }

    // What a page is told of each fraction: its numerator's and its denominator's ink at least
    // twice the bar's thickness away from the bar.
    static void reportedClearanceOfEveryBar_data() { fractionsAreSolidBarsOnTheAxis_data(); }
    static void reportedClearanceOfEveryBar() {
        QFETCH(Equation, equation);
        for (const QFont& font : {printFont(), cellFont()}) {
            const Rendered rendered = render(equation, font);
            QVERIFY(!rendered.layout.bars().empty());
            for (const QRectF& bar : rendered.layout.bars()) {
                int above = 0;
                int below = 0;
                for (const TypesetEquation::Text& text : rendered.layout.texts()) {
                    if (text.ink.right() <= bar.left() || text.ink.left() >= bar.right()) continue;
                    if (text.ink.bottom() <= bar.center().y()) {
                        ++above;
                        QVERIFY(bar.top() - text.ink.bottom() >= 2 * bar.height());
                    } else {
                        ++below;
                        QVERIFY(text.ink.top() - bar.bottom() >= 2 * bar.height());
                    }
                }
                QVERIFY(above > 0 && below > 0);
            }
        }
    }

    // "＝" and the signs between terms stand apart from their neighbours' ink as in a
    // textbook, "＝" the more (a sign once all but touched the italic x before it); a leading
    // minus stays with its number.
    static void signsBetweenTermsHaveRoom() {
        const Equation equation{{timesX(-6), -5}, {timesX(3), 77}};
        const Rendered rendered = render(equation);
        const qreal em = 48;
        const auto& texts = rendered.layout.texts();
        QStringList signs;
        for (std::size_t i = 1; i + 1 < texts.size(); ++i) {
            const QString& sign = texts[i].text;
            if (sign != QStringLiteral("＝") && sign != QStringLiteral("＋") &&
                sign != QStringLiteral("－")) {
                continue;
            }
            signs << sign;
            const qreal room = std::min(texts[i].ink.left() - texts[i - 1].ink.right(),
                                        texts[i + 1].ink.left() - texts[i].ink.right());
            const qreal least = sign == QStringLiteral("＝") ? 0.3 : 0.15;
            QVERIFY2(room >= least * em,
                     qPrintable(sign + QStringLiteral(" %1 em").arg(room / em)));
        }
        QCOMPARE(signs, QStringList({"－", "＝", "＋"}));
    }

    // The clipboard's HTML: one line of text, or a row of cells with each fraction a small
    // table, its numerator over a bottom border.
    static void htmlShowsFractionsAsFractions_data() {
        QTest::addColumn<Equation>("equation");
        QTest::addColumn<QString>("html");
        QTest::newRow("one line, decimal and bracket")
            << Equation{{timesX(Number{-5, 10}), Bracket{-2, {timesX(1), -4}}}, {0}}
            << QStringLiteral(
                   "<span style=\"white-space:nowrap\">－0.5<i>x</i>－2(<i>x</i>－4)＝0"
                   "</span>");
        QTest::newRow("level 15 fraction times x, negative")
            << Equation{{overNumber(true, 5, 9, true)}, {overNumber(false, 29, 3)}}
            << QStringLiteral(
                   "<table style=\"display:inline-table;border-collapse:collapse;"
                   "vertical-align:middle\"><tr style=\"vertical-align:middle\">"
                   "<td style=\"padding:0 0.15em\">－</td>"
                   "<td style=\"padding:0 0.1em\"><table style=\"border-collapse:collapse\">"
                   "<tr><td style=\"border-bottom:1px solid;text-align:center;padding:0 0.2em\">5"
                   "</td></tr><tr><td style=\"text-align:center;padding:0 0.2em\">9</td></tr>"
                   "</table></td><td style=\"padding:0 0.15em\"><i>x</i></td>"
                   "<td style=\"padding:0 0.15em\">＝</td>"
                   "<td style=\"padding:0 0.1em\"><table style=\"border-collapse:collapse\">"
                   "<tr><td style=\"border-bottom:1px solid;text-align:center;padding:0 0.2em\">29"
                   "</td></tr><tr><td style=\"text-align:center;padding:0 0.2em\">3</td></tr>"
                   "</table></td></tr></table>");
    }
    static void htmlShowsFractionsAsFractions() {
        QFETCH(Equation, equation);
        QFETCH(QString, html);
        QCOMPARE(QString::fromStdString(equationHtml(equation)), html);
    }

    // A one-line equation sits on its baseline: no fraction, no rise.
    static void oneLineEquationsSitOnTheBaseline() {
        const Rendered rendered = render({{timesX(-6), -5}, {-77}});
        QVERIFY(rendered.layout.bars().empty());
        for (const auto& text : rendered.layout.texts()) QCOMPARE(text.at.y(), 0.0);
    }
};

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    TypesetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "typeset_test.moc"
