// The drill window on the offscreen platform, driven by a scripted uniform source.

#include "form1.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

#include "artwork.h"
#include "cell_font.h"
#include "scripted.h"
#include "stacked.h"

using namespace pelworth;
using pelworth::testing::ScriptedSource;
using pelworth::testing::uniformsFor;

namespace {

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

void clickLevelButton(Form1& form, int times) {
    for (int i = 0; i < times; ++i) QTest::mouseClick(form.Command1, Qt::LeftButton);
}

// White is drawn on red in the pictures and the icon; the antialiased pixels between are the
// soft edge of a stroke. Its mean width, along the rows, is about a pixel where the picture
// is drawn at its size, and grows where it is enlarged from a smaller one.
double meanEdgeWidth(const QImage& image) {
    int soft = 0;
    int edges = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            const int green = qGreen(image.pixel(x, y));
            if (green > 32 && green < 224) {
                ++run;
            } else if (run > 0) {
                soft += run;
                ++edges;
                run = 0;
            }
        }
    }
    // A picture with no stroke at all is no sharper than a blurred one.
    return edges == 0 ? qInf() : double(soft) / edges;
}

// Both pictures drawn for `ratio`: the logical size times the ratio in pixels, rounded up.
void expectDrawnForRatio(const Form1& form, qreal ratio) {
    for (const auto& [picture, logical] :
         {std::pair{form.Image2, QSize(333, 60)}, std::pair{form.Image1, QSize(277, 26)}}) {
        QCOMPARE(picture->pixmap().devicePixelRatio(), ratio);
        QCOMPARE(picture->pixmap().size(),
                 QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)));
    }
}

// The rows of a tooltip's table, each row's cells joined by one space, as a reader sees them.
QStringList toolTipRows(const QString& toolTip) {
    QTextDocument document;
    document.setHtml(toolTip);
    auto* table = qobject_cast<QTextTable*>(document.rootFrame()->childFrames().value(0));
    if (table == nullptr) return {};
    QStringList rows;
    for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
            cells << cursor.selectedText();
        }
        rows << cells.join(' ');
    }
    return rows;
}

const QStringList kLevel15Example = {"    5    13    29", " －－x －－ ＝ －", "    9     9     3"};

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

  private slots:
    void startsAtLevelOneWithNothingShown() {
        ScriptedSource source;
        Form1 form(source);
        QCOMPARE(form.Command1->text(), QString::fromStdString(LevelRing::caption(1)));
        QCOMPARE(form.Command2->text(), QStringLiteral("出題"));
        QCOMPARE(form.Command3->text(), QStringLiteral("式をコピー"));
        QCOMPARE(form.levelSentaku(), 1);
        QCOMPARE(form.mondaiLevel(), 1);
        for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label5}) {
            QVERIFY(label->text().isEmpty());
        }
        QCOMPARE(form.windowTitle(), QStringLiteral("☆Pelworth☆　　　１次方程式"));
        QCOMPARE(form.size(), QSize(347, 209));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    // The drawn icon, not the application's empty default.
    void windowShowsTheDrawnIcon() {
        ScriptedSource source;
        Form1 form(source);
        const QImage shown = form.windowIcon().pixmap(32).toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, pelworthIcon().pixmap(32).toImage());
    }

    void iconIsDrawnAtEverySize_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 64, 128, 256}) QTest::addRow("%d", size) << size;
    }

    void iconIsDrawnAtEverySize() {
        QFETCH(int, size);
        const QIcon icon = pelworthIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // Enlarged from 16 pixels, the letter's edges would be 2.5 pixels wide and more.
        QVERIFY2(meanEdgeWidth(image) < 1.5, qPrintable(QString::number(meanEdgeWidth(image))));
    }

    void levelButtonHasTheFocusAndTabGoesOnToSetProblem() {
        ScriptedSource source;
        Form1 form(source);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), form.Command1);
        QCOMPARE(form.Command1->nextInFocusChain(), form.Command2);
        QTest::keyClick(&form, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Command2);
        QTest::keyClick(&form, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Command3);
    }

    void levelRing_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("levelSentaku");
        // The ring's own captions (tests/level_ring_test.cpp), shown as they are.
        const auto caption = [](int position) {
            return QString::fromStdString(LevelRing::caption(position));
        };
        QTest::newRow("first click moves to 2") << 1 << caption(2) << 2;
        QTest::newRow("two digits in full") << 9 << caption(10) << 10;
        QTest::newRow("last level") << kLevelCount - 1 << caption(kLevelCount) << kLevelCount;
        QTest::newRow("then random") << kLevelCount << caption(kRandomPosition) << kRandomPosition;
        QTest::newRow("then 1 again") << kRandomPosition << caption(1) << 1;
    }

    void levelRing() {
        QFETCH(int, clicks);
        QFETCH(QString, caption);
        QFETCH(int, levelSentaku);
        ScriptedSource source;
        Form1 form(source);
        clickLevelButton(form, clicks);
        QCOMPARE(form.Command1->text(), caption);
        QCOMPARE(form.levelSentaku(), levelSentaku);
        if (levelSentaku <= kLevelCount) QCOMPARE(form.mondaiLevel(), levelSentaku);
        QVERIFY(!form.Label5->text().isEmpty());  // every click sets a problem
    }

    void levelButtonSetsAProblemOfTheNewLevelAndLeavesTheClipboard() {
        ScriptedSource source;
        Form1 form(source);
        putOnClipboard(QStringLiteral("kept"));
        source.pushProblem(2, {7, -5});
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        QCOMPARE(form.Label2->text(), QStringLiteral(" x－5＝2"));
        QCOMPARE(form.Label5->text(), QStringLiteral(" x＝7"));
        QCOMPARE(clipboardText(), QStringLiteral("kept"));
    }

    void setProblemButtonCopiesTheEquationLine() {
        ScriptedSource source;
        Form1 form(source);
        source.pushProblem(1, {-3, 4});
        QTest::mouseClick(form.Command2, Qt::LeftButton);
        QCOMPARE(form.Label2->text(), QStringLiteral(" 4x＝－12"));
        QCOMPARE(form.Label5->text(), QStringLiteral(" x＝－3"));
        QCOMPARE(clipboardText(), QStringLiteral(" 4x＝－12"));
        QCOMPARE(form.levelSentaku(), 1);  // only the level button moves the ring
    }

    void copyButtonBeforeAnyProblemCopiesTheEmptyLine() {
        ScriptedSource source;
        Form1 form(source);
        putOnClipboard(QStringLiteral("old"));
        QTest::mouseClick(form.Command3, Qt::LeftButton);
        QCOMPARE(clipboardText(), QString());
    }

    void copyButtonCopiesTheShownEquation() {
        ScriptedSource source;
        Form1 form(source);
        source.pushProblem(1, {-3, 4});
        QTest::mouseClick(form.Command2, Qt::LeftButton);
        putOnClipboard(QStringLiteral("something else"));
        QTest::mouseClick(form.Command3, Qt::LeftButton);
        QCOMPARE(clipboardText(), QStringLiteral(" 4x＝－12"));
    }

    // Beside the plain text, the clipboard offers HTML in which a fraction is a fraction:
    // a word processor pastes the numerator over the denominator.
    void setProblemOffersTheEquationAsHtml() {
        ScriptedSource source;
        Form1 form(source);
        clickLevelButton(form, 16);
        source.pushProblem(17, {1, 16, -20, 10, -19});
        QTest::mouseClick(form.Command2, Qt::LeftButton);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->text(), QStringLiteral(" 8x－10    －19x＋15\n"
                                              " ------ ＝ ---------\n"
                                              "    5          10"));
        QVERIFY(data->hasHtml());
        const QString html = data->html();
        QVERIFY2(html.contains(QStringLiteral("8<i>x</i>－10</td></tr><tr><td")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral(">5</td>")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("－19<i>x</i>＋15</td></tr><tr><td")),
                 qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral(">10</td>")), qPrintable(html));

        clickLevelButton(form, 3);  // level 2: one line
        QTest::mouseClick(form.Command3, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), form.Label2->text());
        QVERIFY(
            QGuiApplication::clipboard()->mimeData()->html().contains(QStringLiteral("<i>x</i>")));
    }

    void copyButtonShownOnlyForOneLineLevels_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("visible");
        QTest::newRow("level 2") << 2 << true;
        QTest::newRow("level 14") << 14 << true;
        QTest::newRow("level 15") << 15 << false;
        QTest::newRow("level 18") << 18 << false;
    }

    void copyButtonShownOnlyForOneLineLevels() {
        QFETCH(int, level);
        QFETCH(bool, visible);
        ScriptedSource source;
        Form1 form(source);
        clickLevelButton(form, level - 1);
        QCOMPARE(form.mondaiLevel(), level);
        QCOMPARE(!form.Command3->isHidden(), visible);
        QCOMPARE(form.Command1->geometry(), QRect(8, 128, 129, 41));
        QCOMPARE(form.Command2->geometry(), QRect(137, 128, 129, 41));
    }

    // At the random position every "出題" picks a level, so one-line and three-line
    // problems follow one another; the three lines go to the clipboard together.
    void randomPositionPicksALevelForEveryProblem() {
        ScriptedSource source;
        Form1 form(source);
        clickLevelButton(form, kLevelCount);

        source.pushLevelPick(15);
        source.pushProblem(15, {-20, -5, 9, -13});
        QTest::mouseClick(form.Command2, Qt::LeftButton);
        QCOMPARE(form.mondaiLevel(), 15);
        QCOMPARE(form.Command1->text(), QStringLiteral("レベル【 ランダム 】"));
        QCOMPARE((QStringList{form.Label1->text(), form.Label2->text(), form.Label3->text()}),
                 kLevel15Example);
        QCOMPARE(form.Label5->text(), QStringLiteral(" x＝－20"));
        QVERIFY(form.Command3->isHidden());
        QCOMPARE(clipboardText(), kLevel15Example.join('\n'));

        source.pushLevelPick(1);
        source.pushProblem(1, {-3, 4});
        QTest::mouseClick(form.Command2, Qt::LeftButton);
        QCOMPARE(form.mondaiLevel(), 1);
        QVERIFY(form.Label1->text().isEmpty());
        QVERIFY(form.Label3->text().isEmpty());
        QCOMPARE(form.Label2->text(), QStringLiteral(" 4x＝－12"));
        QVERIFY(!form.Command3->isHidden());
        QCOMPARE(clipboardText(), QStringLiteral(" 4x＝－12"));
        QCOMPARE(form.levelSentaku(), kRandomPosition);
    }

    // Hovering over the answer shows how it is reached, for the problem set last, whichever
    // button set it.
    void answerToolTipHoldsTheStepsOfTheProblemShown_data() {
        QTest::addColumn<int>("levelClicks");  // level-button clicks before the problem
        QTest::addColumn<bool>("byLevelButton");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("出題, level 1")
            << 0 << false << 1 << QList<int>{-3, 4} << QStringList{"両辺を 4 でわる x＝－3"};
        QTest::newRow("level change to 2") << 0 << true << 2 << QList<int>{7, -5}
                                           << QStringList{"移項する x＝2＋5", "まとめる x＝7"};
        QTest::newRow("level change to 15")
            << 13 << true << 15 << QList<int>{-20, -5, 9, -13}
            << QStringList{"両辺に 9 をかける －5x－13＝87", "移項する －5x＝87＋13",
                           "まとめる －5x＝100", "両辺を －5 でわる x＝－20"};
        QTest::newRow("出題, level 18")
            << 17 << false << 18 << QList<int>{-1, -10, 12, 8, -15, 11}
            << QStringList{"両辺に 8 をかける 2(－5x＋6)－(15x－11)＝48",
                           "かっこをはずす －10x＋12－15x＋11＝48",
                           "移項する －10x－15x＝48－12－11", "まとめる －25x＝25",
                           "両辺を －25 でわる x＝－1"};
    }

    void answerToolTipHoldsTheStepsOfTheProblemShown() {
        QFETCH(int, levelClicks);
        QFETCH(bool, byLevelButton);
        QFETCH(int, level);
        QFETCH(QList<int>, draws);
        QFETCH(QStringList, rows);
        ScriptedSource source;
        Form1 form(source);
        QVERIFY(form.Label5->toolTip().isEmpty());
        clickLevelButton(form, levelClicks);
        // A seeded problem first, whose steps the scripted one's must replace.
        QTest::mouseClick(form.Command2, Qt::LeftButton);
        QVERIFY(!toolTipRows(form.Label5->toolTip()).isEmpty());
        const QRect answerCell = form.Label5->geometry();

        source.pushProblem(level, {draws.begin(), draws.end()});
        QTest::mouseClick(byLevelButton ? form.Command1 : form.Command2, Qt::LeftButton);
        QCOMPARE(form.mondaiLevel(), level);
        QVERIFY(Qt::mightBeRichText(form.Label5->toolTip()));
        QCOMPARE(toolTipRows(form.Label5->toolTip()), rows);
        QCOMPARE(form.Label5->geometry(), answerCell);
    }

    // The stacked fractions only line up when "＋", "－" and "＝" are exactly two columns.
    void cellFontIsMonospaceWithDoubleWidthSigns() {
        ScriptedSource source;
        Form1 form(source);
        const QFontMetricsF metrics(form.Label2->font());
        const qreal column = metrics.horizontalAdvance(QStringLiteral("0"));
        for (const QString half : {"x", "-", " ", "(", "."}) {
            QCOMPARE(metrics.horizontalAdvance(half), column);
        }
        for (const QString full : {"＋", "－", "＝"}) {
            QCOMPARE(metrics.horizontalAdvance(full), 2 * column);
        }
        QCOMPARE(form.Label2->font().pointSize(), 12);
        QVERIFY(cellFontFamilies().contains(form.Label2->font().family()));
    }

    void aLineWiderThanItsCellIsDrawnSmallerNotClipped() {
        ScriptedSource source;
        Form1 form(source);
        clickLevelButton(form, 8);  // level 9
        source.pushProblem(10, {2, -16, -19, 17, 12, -19});
        QTest::mouseClick(form.Command1, Qt::LeftButton);  // level 10, 34 columns
        const QString line = QStringLiteral(" －16(－19x＋17)＋12(－19x＋10)＝0");
        QCOMPARE(form.Label2->text(), line);
        QVERIFY(form.Label2->font().pointSizeF() < 12);
        QVERIFY(QFontMetricsF(form.Label2->font()).horizontalAdvance(line) <= form.Label2->width());
        QVERIFY(form.Label2->geometry().right() < form.Label5->geometry().left());

        source.pushProblem(10, {9, 5, -10, 12, 15, 3});
        QTest::mouseClick(form.Command2, Qt::LeftButton);  // a line that fits keeps 12 pt
        QCOMPARE(form.Label2->font().pointSizeF(), 12.0);
    }

    void coloursWhereTheLayoutPutsThem() {
        ScriptedSource source;
        Form1 form(source);
        const QImage image = form.grab().toImage();
        QCOMPARE(image.deviceIndependentSize(), QSizeF(347, 209));
        // The places are logical; the grab has as many pixels to each as the screen's ratio.
        auto at = [&](int x, int y) {
            return image.pixelColor((QPointF(x, y) * image.devicePixelRatio()).toPoint());
        };
        const QColor green(128, 255, 128), yellow(255, 255, 0);
        QCOMPARE(at(2, 2), green);                 // window margin
        QCOMPARE(at(4, 100), green);               // left of the problem panel
        QCOMPARE(at(268, 100), green);             // between problem and answer panels
        QCOMPARE(at(10, 74), yellow);              // problem panel, top left
        QCOMPARE(at(262, 118), yellow);            // problem panel, bottom right
        QCOMPARE(at(300, 74), yellow);             // Label4
        QCOMPARE(at(300, 118), yellow);            // Label6
        QCOMPARE(at(300, 5), QColor(204, 0, 0));   // title picture
        QCOMPARE(at(66, 178), QColor(204, 0, 0));  // credit picture
    }

    // The pictures are drawn for a ratio, not enlarged: the pixmap has the logical size times
    // the ratio in pixels, rounded up, and its strokes' edges are no softer than at ratio 1.
    void picturesAreDrawnForTheRatio_data() {
        QTest::addColumn<QPixmap>("picture");
        QTest::addColumn<QPixmap>("atRatioOne");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("title at 1") << titlePicture(1) << titlePicture(1) << 1.0 << QSize(333, 60);
        QTest::newRow("title at 1.5")
            << titlePicture(1.5) << titlePicture(1) << 1.5 << QSize(500, 90);
        QTest::newRow("title at 2") << titlePicture(2) << titlePicture(1) << 2.0 << QSize(666, 120);
        QTest::newRow("credit at 1.5")
            << creditPicture(1.5) << creditPicture(1) << 1.5 << QSize(416, 39);
        QTest::newRow("credit at 2")
            << creditPicture(2) << creditPicture(1) << 2.0 << QSize(554, 52);
    }

    void picturesAreDrawnForTheRatio() {
        QFETCH(QPixmap, picture);
        QFETCH(QPixmap, atRatioOne);
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.size(), pixels);
        const double edge = meanEdgeWidth(picture.toImage());
        const double edgeAtRatioOne = meanEdgeWidth(atRatioOne.toImage());
        // Enlarged from ratio 1, even smoothly to 1.25, the edges are 30 % wider and more.
        QVERIFY2(edge <= 1.15 * edgeAtRatioOne,
                 qPrintable(QStringLiteral("%1 against %2").arg(edge).arg(edgeAtRatioOne)));
    }

    // What the window shows, at the ratio of this run: the pictures keep the layout's logical
    // places, and the title is as sharp as drawn at ratio 1.
    void windowShowsThePicturesDrawnForItsRatio() {
        ScriptedSource source;
        Form1 form(source);
        // The suite also runs at twice the scale; that run must not fall back to ratio 1.
        QCOMPARE(form.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
        QCOMPARE(form.Image2->geometry(), QRect(8, 3, 333, 60));
        QCOMPARE(form.Image1->geometry(), QRect(63, 176, 277, 26));
        expectDrawnForRatio(form, form.devicePixelRatioF());

        const QImage title = form.Image2->grab().toImage();
        QCOMPARE(title.deviceIndependentSize(), QSizeF(333, 60));
        QVERIFY(meanEdgeWidth(title) <= 1.15 * meanEdgeWidth(titlePicture(1).toImage()));
    }

    // The suite runs with two screens of different ratios side by side: a window moved to the
    // other one has its pictures drawn again, and back.
    void picturesAreDrawnAgainOnAScreenOfAnotherRatio() {
        ScriptedSource source;
        Form1 form(source);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QScreen* const first = form.screen();
        QScreen* other = nullptr;
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->devicePixelRatio() != first->devicePixelRatio()) other = screen;
        }
        QVERIFY2(other, "no screen of another ratio; CTest gives two, from two_screens.json");

        for (QScreen* screen : {other, first}) {
            form.move(screen->geometry().topLeft() + QPoint(20, 20));
            QCOMPARE(form.screen(), screen);
            QCOMPARE(form.size(), QSize(347, 209));
            expectDrawnForRatio(form, screen->devicePixelRatio());
        }
    }

    // Each numerator and denominator is drawn over and under the bar it belongs to.
    void stackedFractionBarsStandUnderTheirNumerators() {
        ScriptedSource source;
        Form1 form(source);
        clickLevelButton(form, 13);  // level 14
        source.pushProblem(15, {-20, -5, 9, -13});
        QTest::mouseClick(form.Command1, Qt::LeftButton);  // level 15
        QCOMPARE(form.Label2->text(), kLevel15Example[1]);

        const qreal column = QFontMetricsF(form.Label2->font()).horizontalAdvance('0');
        auto inkColumns = [&](QLabel* label) {
            const QImage image = label->grab().toImage();
            // One entry for each logical column, whatever the screen's ratio.
            std::vector<bool> ink(static_cast<std::size_t>(label->width()), false);
            for (int x = 0; x < image.width(); ++x) {
                for (int y = 0; y < image.height(); ++y) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (pixel.alpha() > 128 && pixel.lightness() < 128) {
                        ink[static_cast<std::size_t>(x / image.devicePixelRatio())] = true;
                    }
                }
            }
            return ink;
        };
        const auto numeratorInk = inkColumns(form.Label1);
        const auto barInk = inkColumns(form.Label2);
        const auto denominatorInk = inkColumns(form.Label3);

        // Each bar is the last "－" of a run on the bar line: its two display columns.
        std::vector<std::pair<int, int>> bars;
        for (const auto& run : pelworth::testing::runsOf(kLevel15Example[1].toStdString())) {
            if (run.text == "＝") continue;
            const int last = run.last - (run.text.ends_with("x") ? 1 : 0);
            bars.emplace_back(qRound((last - 2) * column), qRound(last * column));
        }
        QCOMPARE(bars.size(), std::size_t{3});
        auto anyInk = [](const std::vector<bool>& ink, int from, int to) {
            for (int x = from; x < to; ++x) {
                if (ink[x]) return true;
            }
            return false;
        };
        for (const auto& [from, to] : bars) {
            QVERIFY(anyInk(barInk, from, to));
            QVERIFY(anyInk(numeratorInk, from, to));
            QVERIFY(anyInk(denominatorInk, from, to));
        }
        for (std::size_t x = 0; x < numeratorInk.size(); ++x) {
            if (!numeratorInk[x] && !denominatorInk[x]) continue;
            const bool overABar = std::any_of(bars.begin(), bars.end(), [&](const auto& bar) {
                return int(x) >= bar.first && int(x) < bar.second;
            });
            QVERIFY2(overABar, qPrintable(QStringLiteral("ink at x = %1 beside the bars").arg(x)));
        }
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
