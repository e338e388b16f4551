#include "form1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <array>

#include "artwork.h"
#include "cell_font.h"
#include "drawn_picture.h"
#include "equation_html.h"
#include "levels.h"
#include "practice_window.h"
#include "worked_steps.h"
#include "worksheet_dialog.h"

namespace pelworth {

namespace {

// The layout is given in twips; 15 twips make one pixel at 96 dots per inch, and Qt scales
// pixels on high-DPI screens.
QRect fromTwips(int left, int top, int width, int height) {
    auto px = [](int twips) { return qRound(twips / 15.0); };
    return {px(left), px(top), px(width), px(height)};
}

const QColor kBackground(128, 255, 128);
const QColor kPanel(255, 255, 0);

QLabel* makeLabel(QWidget* parent, const QRect& geometry, const QFont& font, bool opaque) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    if (opaque) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, kPanel);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
    return label;
}

// The two-digit level captions are wider than the button in some default fonts; they are
// then drawn a little smaller rather than cut off.
void setCaption(QPushButton* button, const QString& caption) {
    constexpr int kButtonMargin = 12;
    button->setFont(
        fittedFont(QApplication::font(button), {caption}, button->width() - kButtonMargin));
    button->setText(caption);
}

QPushButton* makeButton(QWidget* parent, const QRect& geometry, const QString& caption) {
    auto* button = new QPushButton(parent);
    button->setGeometry(geometry);
    setCaption(button, caption);
    return button;
}

// The worked solution, one step a row: its note, then the equation after it in the cells'
// font, large enough to read at a projector.
QString stepsToolTip(const Equation& equation, const QFont& font) {
    const QString row = QStringLiteral(
        "<tr><td style=\"padding-right:16px\">%1</td><td style=\"font-family:'%2'\">%3</td></tr>");
    QString rows;
    for (const Step& step : workedSteps(equation)) {
        rows += row.arg(QString::fromStdString(step.note).toHtmlEscaped(),
                        font.family().toHtmlEscaped(),
                        QString::fromStdString(step.line).toHtmlEscaped());
    }
    return QStringLiteral("<table style=\"font-size:16pt\" cellspacing=\"0\" cellpadding=\"3\">") +
           rows + QStringLiteral("</table>");
}

}  // namespace

QString levelCaption(int levelSentaku) {
    return QString::fromStdString(LevelRing::caption(levelSentaku));
}

void putOnClipboard(const QString& text, const QString& html) {
    // The clipboard owns what it is given, so each mode gets data of its own.
    auto data = [&] {
        auto* mime = new QMimeData;
        mime->setText(text);
        if (!html.isEmpty()) mime->setHtml(html);
        return mime;
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data(), QClipboard::Clipboard);
    if (clipboard->supportsSelection()) clipboard->setMimeData(data(), QClipboard::Selection);
}

Form1::Form1(UniformSource& source, QWidget* parent)
    : QWidget(parent,
              // A fixed window with a close button only: without the customize hint the
              // window system is still offered minimise and maximise.
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      source_(source),
      cellFont_(cellFont()) {
    setWindowTitle(QStringLiteral("☆Pelworth☆　　　１次方程式"));
    setWindowIcon(pelworthIcon());
    setFixedSize(fromTwips(0, 0, 5205, 3135).size());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);

    Image2 = new DrawnPicture(titlePicture, this);
    Image2->setGeometry(fromTwips(120, 40, 4995, 900));

    // The panel first, so that the three transparent problem lines lie over it; they overlap
    // one another so that levels 15–18 read as stacked fractions.
    Label7 = makeLabel(this, fromTwips(120, 1080, 3855, 735), cellFont_, true);
    Label1 = makeLabel(this, fromTwips(120, 1200, 3855, 255), cellFont_, false);
    Label2 = makeLabel(this, fromTwips(120, 1320, 3855, 255), cellFont_, false);
    Label3 = makeLabel(this, fromTwips(120, 1460, 3855, 255), cellFont_, false);
    Label4 = makeLabel(this, fromTwips(4080, 1080, 1000, 255), cellFont_, true);
    Label5 = makeLabel(this, fromTwips(4080, 1320, 1000, 255), cellFont_, true);
    Label6 = makeLabel(this, fromTwips(4080, 1560, 1000, 255), cellFont_, true);

    Command1 = makeButton(this, fromTwips(120, 1920, 1930, 615), levelCaption(1));
    Command2 = makeButton(this, fromTwips(2060, 1920, 1930, 615), QStringLiteral("出題"));
    Command3 = makeButton(this, fromTwips(4080, 1920, 1000, 615), QStringLiteral("式をコピー"));

    Image1 = new DrawnPicture(creditPicture, this);
    Image1->setGeometry(fromTwips(945, 2640, 4155, 390));

    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);

    // Worksheets open from a shortcut and the window's right-click menu, so that the fixed
    // layout keeps its three buttons.
    auto* makeWorksheet = new QAction(QStringLiteral("プリントを作る…"), this);
    makeWorksheet->setShortcut(QKeySequence::Print);
    addAction(makeWorksheet);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(makeWorksheet, &QAction::triggered, this, &Form1::openWorksheetDialog);
    auto* practise = new QAction(QStringLiteral("練習する…"), this);
    practise->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    addAction(practise);
    connect(practise, &QAction::triggered, this, &Form1::openPracticeWindow);

    Form_Load();
}

void Form1::Form_Load() {
    levelSentaku_ = LevelRing();
    mondaiLevel_ = 1;
    setCaption(Command1, QString::fromStdString(levelSentaku_.caption()));
    Command1->setFocus();
}

void Form1::Command1_Click() {
    levelSentaku_.step();
    setCaption(Command1, QString::fromStdString(levelSentaku_.caption()));
    mondaiLevel_ = levelSentaku_.pickLevel(source_);
    shutsudai();
}

void Form1::Command2_Click() {
    // At ランダム a fresh level for each problem; at a level, that level again.
    mondaiLevel_ = levelSentaku_.pickLevel(source_);
    shutsudai();
    putOnClipboard(problemText(), problemHtml());
}

void Form1::Command3_Click() { putOnClipboard(Label2->text(), problemHtml()); }

WorksheetDialog* Form1::openWorksheetDialog() {
    if (worksheet_ == nullptr) worksheet_ = new WorksheetDialog(this);
    worksheet_->show();
    worksheet_->raise();
    worksheet_->activateWindow();
    return worksheet_;
}

PracticeWindow* Form1::openPracticeWindow() {
    if (practice_ == nullptr)
        practice_ = new PracticeWindow(source_, PracticeRecords::defaultPath(), this);
    practice_->show();
    practice_->raise();
    practice_->activateWindow();
    return practice_;
}

QString Form1::problemText() const {
    if (!equation_ || !isStacked(*equation_)) return Label2->text();
    return Label1->text() + '\n' + Label2->text() + '\n' + Label3->text();
}

QString Form1::problemHtml() const {
    return equation_ ? QString::fromStdString(equationHtml(*equation_)) : QString();
}

void Form1::shutsudai() {
    showProblemLines({QString(), QString(), QString()});
    const Problem problem = makeLevelProblem(mondaiLevel_, source_);
    equation_ = problem.equation;
    const bool stacked = isStacked(problem.equation);
    // The copy button copies one line; a stacked problem reaches the clipboard from "出題".
    Command3->setVisible(!stacked);

    QStringList lines;
    for (const std::string& line : problem.lines) lines << QString::fromStdString(line);
    // A one-line problem is written to the middle line, where the bar of a fraction stands.
    showProblemLines(stacked ? lines : QStringList{QString(), lines[0], QString()});
    Label5->setText(QString::fromStdString(problem.answer));
    Label5->setToolTip(stepsToolTip(problem.equation, cellFont_));
}

// The numerator, bar and denominator lines, or an empty line, the equation and an empty line.
// All three take one size, so that a stacked fraction stays aligned: a line wider than its
// cell (levels 9 and 10 reach 34 columns, the cell holds 32) is drawn in a slightly smaller
// size of the same font, never clipped and never over the answer panel.
void Form1::showProblemLines(const QStringList& lines) {
    const QFont font = fittedFont(cellFont_, lines, Label2->width());
    const std::array<QLabel*, 3> cells{Label1, Label2, Label3};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->setFont(font);
        cells[i]->setText(lines.value(static_cast<qsizetype>(i)));
    }
}

}  // namespace pelworth
