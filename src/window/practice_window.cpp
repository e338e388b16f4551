#include "practice_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <stdexcept>

#include "artwork.h"
#include "equation_reading.h"
#include "practice_modes.h"
#include "progress_dialog.h"
#include "records_file.h"
#include "settings.h"
#include "worked_steps.h"

namespace pelworth {

namespace {

// Without a remembered choice, おまかせ.
const int kAutomatic = practiceModeChoice({LevelMode::Kind::automatic});

// Large enough to read from the back of a classroom; Ctrl+＋ and Ctrl+－ change it.
constexpr qreal kProblemPoints = 36;
constexpr qreal kSmallestPoints = 12;
constexpr qreal kLargestPoints = 144;
constexpr qreal kZoomStep = 1.25;

const QColor kRightColour(0x1b, 0x7f, 0x2a);
const QColor kWrongColour(0xc6, 0x28, 0x28);
const QColor kHintColour(0x8a, 0x5a, 0x00);

const QString kSettingsPupil = QStringLiteral("practice/pupil");
const QString kSettingsLevel = QStringLiteral("practice/level");

QString qtext(const std::string& utf8) { return QString::fromStdString(utf8); }

// The accessible name of an equation: its Japanese reading, which a screen reader says well
// where it reads "3x－5＝－x＋7" sign by sign.
QString spoken(const Equation& equation) { return qtext(reading(equation)); }

QFont withPoints(QFont font, qreal points) {
    font.setPointSizeF(points);
    return font;
}

}  // namespace

void AnswerField::inputMethodEvent(QInputMethodEvent* event) {
    composing_ = !event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(event);
}

void AnswerField::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && composing_) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void announce(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
    label->setAccessibleDescription(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(label, text);
    QAccessible::updateAccessibility(&event);
#else
    // Before Qt 6.8 there is no announcement: an alert on the label makes a screen reader
    // read its new name.
    QAccessibleEvent event(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
#endif
}

PracticeWindow::PracticeWindow(UniformSource& source, const QString& recordsPath, QWidget* parent)
    : QWidget(parent, Qt::Window),
      source_(source),
      records_(std::make_unique<PracticeRecords>(recordsPath)),
      pointSize_(kProblemPoints) {
    setWindowTitle(QStringLiteral("☆Pelworth☆　練習"));
    setWindowIcon(pelworthIcon());

    pupilBox = new QComboBox(this);
    pupilBox->setEditable(true);
    pupilBox->setInsertPolicy(QComboBox::NoInsert);
    pupilBox->addItems(records_->pupils());
    // A long name is scrolled within the box (its whole text is the tooltip), never the
    // reason the window widens.
    pupilBox->setMinimumContentsLength(12);
    pupilBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pupilBox->setAccessibleName(QStringLiteral("名前"));
    // The records keep a name and an answer up to the records' file's limit, so that every
    // answer recorded can be written out and read back.
    pupilBox->lineEdit()->setMaxLength(kMaxFieldLength);
    const Settings settings;
    pupilBox->setCurrentText(settings.value(kSettingsPupil).toString());

    levelBox = new QComboBox(this);
    // Each item holds its mode's choice, which the settings remember.
    for (const PracticeModeChoice& mode : practiceModes()) {
        levelBox->addItem(qtext(mode.label), mode.choice);
    }
    levelBox->setAccessibleName(QStringLiteral("レベル"));
    const int savedLevel = levelBox->findData(settings.value(kSettingsLevel, kAutomatic));
    levelBox->setCurrentIndex(savedLevel < 0 ? levelBox->count() - 1 : savedLevel);

    progressButton = new QPushButton(QStringLiteral("成績"), this);
    exportButton = new QPushButton(QStringLiteral("記録を書き出す…"), this);
    importButton = new QPushButton(QStringLiteral("記録を読み込む…"), this);
    exchangeStatus = new QLabel(this);

    problemView = new EquationView(this);
    problemView->setPointSize(pointSize_);
    problemView->setAccessibleDescription(QStringLiteral("問題"));

    xEquals_ = new QLabel(QStringLiteral("x ＝"), this);
    answerField = new AnswerField(this);
    answerField->setAccessibleName(QStringLiteral("x の答え"));
    answerField->setMaxLength(kMaxFieldLength);
    xEquals_->setBuddy(answerField);

    feedback = new QLabel(this);
    feedback->setAccessibleName(QString());
    stepsButton = new QPushButton(QStringLiteral("解き方"), this);
    stepsButton->setEnabled(false);
    stepsPanel = new QWidget(this);
    new QGridLayout(stepsPanel);
    progress = new QLabel(this);
    timeTaken = new QLabel(this);
    notice = new ElidedLabel(this);
    notice->setStyleSheet(QStringLiteral("color: #8a5a00"));

    auto* top = new QHBoxLayout;
    auto* pupilLabel = new QLabel(QStringLiteral("名前"), this);
    pupilLabel->setBuddy(pupilBox);
    auto* levelLabel = new QLabel(QStringLiteral("レベル"), this);
    levelLabel->setBuddy(levelBox);
    top->addWidget(pupilLabel);
    top->addWidget(pupilBox);
    top->addWidget(levelLabel);
    top->addWidget(levelBox);
    top->addStretch();
    top->addWidget(progressButton);
    top->addWidget(exportButton);
    top->addWidget(importButton);

    auto* answerRow = new QHBoxLayout;
    answerRow->addStretch();
    answerRow->addWidget(xEquals_);
    answerRow->addWidget(answerField);
    answerRow->addWidget(stepsButton);
    answerRow->addStretch();

    auto* status = new QHBoxLayout;
    status->addWidget(progress);
    status->addStretch();
    status->addWidget(timeTaken);

    auto* problemPart = new QWidget(this);
    auto* problemLayout = new QVBoxLayout(problemPart);
    problemLayout->setContentsMargins(0, 0, 0, 0);
    problemLayout->addWidget(problemView, 2);
    problemLayout->addLayout(answerRow);
    problemLayout->addWidget(feedback, 0, Qt::AlignHCenter);
    problemLayout->addWidget(stepsPanel, 1, Qt::AlignHCenter);
    problemArea = new QScrollArea(this);
    problemArea->setWidget(problemPart);
    problemArea->setWidgetResizable(true);
    problemArea->setFrameShape(QFrame::NoFrame);
    problemArea->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(problemArea, 1);
    layout->addLayout(status);
    layout->addWidget(notice);
    layout->addWidget(exchangeStatus);

    setTabOrder(pupilBox, levelBox);
    setTabOrder(levelBox, answerField);
    setTabOrder(answerField, stepsButton);
    setTabOrder(stepsButton, progressButton);
    setTabOrder(progressButton, exportButton);
    setTabOrder(exportButton, importButton);

    auto* zoomIn = new QAction(QStringLiteral("拡大"), this);
    zoomIn->setShortcuts(QKeySequence::keyBindings(QKeySequence::ZoomIn)
                         << QKeySequence(Qt::CTRL | Qt::Key_Equal));
    auto* zoomOut = new QAction(QStringLiteral("縮小"), this);
    zoomOut->setShortcuts(QKeySequence::ZoomOut);
    addActions({zoomIn, zoomOut});
    connect(zoomIn, &QAction::triggered, this, [this] { zoom(kZoomStep); });
    connect(zoomOut, &QAction::triggered, this, [this] { zoom(1 / kZoomStep); });

    connect(answerField, &QLineEdit::returnPressed, this, &PracticeWindow::onReturn);
    connect(stepsButton, &QPushButton::clicked, this, &PracticeWindow::showSteps);
    connect(progressButton, &QPushButton::clicked, this, &PracticeWindow::openProgress);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString name = QStringLiteral("Pelworth記録_%1.jsonl")
                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("記録を書き出す"),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + '/' + name,
            QStringLiteral("Pelworth の記録 (*.jsonl)"));
        if (!path.isEmpty()) exportRecords(path);
    });
    connect(importButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("記録を読み込む"),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            QStringLiteral("Pelworth の記録 (*.jsonl);;すべてのファイル (*)"));
        if (!path.isEmpty()) importRecords(path);
    });
    connect(levelBox, &QComboBox::currentIndexChanged, this, &PracticeWindow::chooseLevel);
    connect(pupilBox, &QComboBox::activated, this, &PracticeWindow::choosePupil);
    connect(pupilBox->lineEdit(), &QLineEdit::editingFinished, this, &PracticeWindow::choosePupil);
    // Return in the name goes on to the answer.
    connect(pupilBox->lineEdit(), &QLineEdit::returnPressed, answerField,
            qOverload<>(&QWidget::setFocus));
    connect(pupilBox, &QComboBox::editTextChanged, pupilBox, &QWidget::setToolTip);
    pupilBox->setToolTip(pupilBox->currentText());

    zoom(1);
    showNotice();
    startSession();
    answerField->setFocus();
    resize(sizeHint().expandedTo(QSize(720, 480)));
    fitToScreen();
}

void PracticeWindow::fitToScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    // The frame (title bar, borders) is the window manager's; what is left is the window's.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize room = screen->availableGeometry().size() - frame;
    const QWidget* part = problemArea->widget();
    const QSize wanted =
        sizeHint().expandedTo(size()) +
        QSize(0, std::max(0, part->sizeHint().height() - problemArea->viewport()->height()));
    resize(wanted.boundedTo(room));
    // A window that has been moved to the screen's edge comes back onto it.
    const QRect area = screen->availableGeometry();
    QRect placed = frameGeometry();
    if (placed.bottom() > area.bottom()) placed.moveBottom(area.bottom());
    if (placed.right() > area.right()) placed.moveRight(area.right());
    if (placed.top() < area.top()) placed.moveTop(area.top());
    if (placed.left() < area.left()) placed.moveLeft(area.left());
    if (placed.topLeft() != frameGeometry().topLeft()) move(placed.topLeft());
}

PracticeWindow::~PracticeWindow() = default;

void PracticeWindow::closeEvent(QCloseEvent* event) {
    stopImport_ = true;
    records_->checkpoint();
    QWidget::closeEvent(event);
}

QString PracticeWindow::pupil() const {
    const QString name = pupilBox->currentText().trimmed();
    return name.isEmpty() ? QStringLiteral("名前なし") : name;
}

LevelMode PracticeWindow::levelMode() const {
    return practiceModeOf(levelBox->currentData().toInt()).value_or(LevelMode{});
}

// A course per pupil: passing goes on from the pupil's own records.
void PracticeWindow::startSession() {
    sessionPupil_ = pupil();
    course_ = std::make_unique<PracticeCourse>(source_, levelMode(), [this](int level, int count) {
        return records_->recentCounted(sessionPupil_, level, count);
    });
    showProblem();
}

// The names in the box are those of the records; the name being typed stays.
void PracticeWindow::reloadPupils() {
    const QString current = pupilBox->currentText();
    const QSignalBlocker blocker(pupilBox);
    pupilBox->clear();
    pupilBox->addItems(records_->pupils());
    pupilBox->setCurrentText(current);
    startSession();
}

void PracticeWindow::choosePupil() {
    if (pupil() == sessionPupil_) return;
    Settings().setValue(kSettingsPupil, pupilBox->currentText().trimmed());
    startSession();
}

void PracticeWindow::chooseLevel() {
    Settings().setValue(kSettingsLevel, levelBox->currentData());
    course_->setMode(levelMode());
    showProblem();
}

// A new problem: the course has set it; the field, the mark and the steps start empty.
void PracticeWindow::showProblem() {
    const Problem& problem = course_->problem();
    problemView->setEquation(problem.equation);
    problemView->setAccessibleName(spoken(problem.equation));
    answerField->clear();
    showFeedback();
    stepsButton->setEnabled(false);
    stepsPanel->hide();
    timeTaken->clear();
    showProgress();
    problemArea->ensureWidgetVisible(answerField);
    shownFor_.start();
}

void PracticeWindow::onReturn() {
    const QString typed = answerField->text();
    const Reaction reaction = course_->enter(typed.toStdString());
    if (reaction == Reaction::nextProblem) {
        showProblem();
        return;
    }
    if (reaction == Reaction::right || reaction == Reaction::wrong) {
        const double seconds = static_cast<double>(shownFor_.elapsed()) / 1000;
        const CheckedAnswer& checked = course_->checked();
        const AnswerRow row{
            pupil(),       checked.level, qtext(checked.equation),      typed,
            checked.right, seconds,       QDateTime::currentDateTime(), checked.attempt};
        if (records_->isOpen()) {
            records_->add(row);
            showNotice();
        }
        timeTaken->setText(QStringLiteral("この問題 %1 秒").arg(qRound(seconds)));
    }
    showFeedback();
    stepsButton->setEnabled(course_->stepsOffered());
    if (course_->typedIsOld()) answerField->selectAll();
    showProgress();
}

void PracticeWindow::showFeedback() {
    QColor colour = kHintColour;
    if (course_->lastReaction() == Reaction::right) colour = kRightColour;
    if (course_->lastReaction() == Reaction::wrong) colour = kWrongColour;
    feedback->setStyleSheet(QStringLiteral("color: %1; font-size: %2pt; font-weight: bold")
                                .arg(colour.name())
                                .arg(qRound(pointSize_ * 0.6)));
    const QString text = qtext(course_->feedback());
    if (text.isEmpty()) {
        feedback->clear();
        feedback->setAccessibleName(QString());
    } else {
        announce(feedback, text);
    }
}

void PracticeWindow::showSteps() {
    auto* grid = static_cast<QGridLayout*>(stepsPanel->layout());
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    try {
        int row = 0;
        for (const Step& step : workedSteps(course_->problem().equation)) {
            auto* line = new EquationView(stepsPanel);
            line->setPointSize(pointSize_ * 0.6);
            line->setEquation(step.equation);
            line->setAccessibleName(spoken(step.equation));
            auto* note = new QLabel(qtext(step.note), stepsPanel);
            note->setFont(withPoints(note->font(), pointSize_ * 0.4));
            grid->addWidget(line, row, 0);
            grid->addWidget(note, row, 1);
            ++row;
        }
    } catch (const std::invalid_argument& error) {
        grid->addWidget(new QLabel(QString::fromUtf8(error.what()), stepsPanel), 0, 0);
    }
    stepsPanel->show();
    fitToScreen();
    problemArea->ensureWidgetVisible(answerField);
    answerField->setFocus();
    // The answer read before the steps is typed over, not added to.
    if (course_->typedIsOld()) answerField->selectAll();
}

void PracticeWindow::showProgress() { progress->setText(qtext(course_->progressLine())); }

void PracticeWindow::showNotice() {
    const QString error = records_->error();
    notice->setFullText(error.isEmpty() ? QString()
                                        : error + QStringLiteral("（答えは記録されません）"));
    notice->setVisible(!error.isEmpty());
}

void PracticeWindow::zoom(qreal factor) {
    pointSize_ = std::clamp(pointSize_ * factor, kSmallestPoints, kLargestPoints);
    problemView->setPointSize(pointSize_);
    const QFont large = withPoints(font(), pointSize_ * 0.6);
    answerField->setFont(large);
    answerField->setMinimumWidth(QFontMetrics(large).horizontalAdvance(QLatin1Char('0')) * 8);
    xEquals_->setFont(large);
    for (auto* line : stepsPanel->findChildren<EquationView*>()) {
        line->setPointSize(pointSize_ * 0.6);
    }
    if (isVisible()) fitToScreen();
}

ProgressDialog* PracticeWindow::openProgress() {
    if (progressDialog_ == nullptr) {
        progressDialog_ = new ProgressDialog(*records_, this);
        connect(progressDialog_, &ProgressDialog::pupilDeleted, this,
                &PracticeWindow::reloadPupils);
        // Closing 成績 goes back to answering.
        connect(progressDialog_, &QDialog::finished, this, [this] {
            activateWindow();
            answerField->setFocus();
        });
    }
    progressDialog_->refresh();
    progressDialog_->show();
    progressDialog_->raise();
    progressDialog_->activateWindow();
    return progressDialog_;
}

bool PracticeWindow::exportRecords(const QString& path) {
    const QString error = exportAnswers(*records_, path);
    announce(exchangeStatus, error.isEmpty()
                                 ? QStringLiteral("記録を書き出しました: %1").arg(isolated(path))
                                 : error);
    return error.isEmpty();
}

// The merged answers count for passing at once: the names and the course are read again.
// A large file is merged a step at a time under a progress dialog that can stop it: the
// window repaints, another window on the same records writes between steps, and closing the
// window or the session's end (SIGTERM) stops the merge after the step it is in.
bool PracticeWindow::importRecords(const QString& path) {
    if (importing_) return false;
    QProgressDialog waiting(QStringLiteral("記録を読み込んでいます…"), QStringLiteral("やめる"), 0,
                            0, this);
    waiting.setWindowTitle(QStringLiteral("記録を読み込む"));
    waiting.setWindowModality(Qt::WindowModal);
    waiting.setMinimumDuration(500);
    waiting.setValue(0);  // from here it shows itself if the merge lasts
    stopImport_ = false;
    importing_ = true;
    qApp->installEventFilter(this);
    const ImportOutcome outcome = importAnswers(*records_, path, [&](int checked, int total) {
        waiting.setMaximum(total);
        waiting.setValue(checked);
        // The window repaints, やめる and closing are seen, between steps.
        QCoreApplication::processEvents();
        return !waiting.wasCanceled() && !stopImport_;
    });
    qApp->removeEventFilter(this);
    importing_ = false;
    waiting.reset();
    announce(exchangeStatus, describe(outcome));
    if (outcome.added > 0) {
        reloadPupils();
        if (progressDialog_ != nullptr) progressDialog_->refresh();
    }
    return outcome.error.isEmpty() && !outcome.cancelled;
}

// The end of the session asks the application to quit while a merge runs: the merge stops
// at its next step, so the process ends without waiting for it.
bool PracticeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (importing_ && watched == qApp && event->type() == QEvent::Quit) stopImport_ = true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace pelworth
