#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <memory>

#include "elided_label.h"
#include "equation_view.h"
#include "practice_course.h"
#include "practice_records.h"
#include "uniform_source.h"

namespace pelworth {

class ProgressDialog;

// The answer field. An input method that is composing (かな to 漢字, full-width digits)
// takes Return to settle its text; that Return must not check the answer as well. Qt does
// not pass such a Return on to the field, but an input method that sends it anyway meets
// this guard.
class AnswerField : public QLineEdit {
    Q_OBJECT

  public:
    explicit AnswerField(QWidget* parent = nullptr) : QLineEdit(parent) {}
    bool isComposing() const { return composing_; }

  protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool composing_ = false;
};

// The practice window: the pupil answers, is told at once whether it is right, and every
// answer is kept. The course of the practice is PracticeCourse's and the records are
// PracticeRecords'; this class only shows them and passes keys on.
class PracticeWindow : public QWidget {
    Q_OBJECT

  public:
    // Problems are drawn from `source`; the records are kept in the SQLite file at
    // `recordsPath`.
    explicit PracticeWindow(UniformSource& source,
                            const QString& recordsPath = PracticeRecords::defaultPath(),
                            QWidget* parent = nullptr);
    ~PracticeWindow() override;
    PracticeWindow(const PracticeWindow&) = delete;
    PracticeWindow& operator=(const PracticeWindow&) = delete;
    PracticeWindow(PracticeWindow&&) = delete;
    PracticeWindow& operator=(PracticeWindow&&) = delete;

    const PracticeCourse& course() const { return *course_; }
    const PracticeSession& session() const { return course_->session(); }
    PracticeRecords& records() { return *records_; }
    // The name answers are recorded under.
    QString pupil() const;

    // The 成績 dialog, made at first use.
    ProgressDialog* openProgress();

    // 記録を書き出す and 記録を読み込む without their file dialogs: every answer to the
    // exchange file at `path`, or the file's answers merged into the records. Each says what
    // it did in exchangeStatus and returns whether it succeeded.
    bool exportRecords(const QString& path);
    bool importRecords(const QString& path);

    QComboBox* pupilBox;
    QComboBox* levelBox;  // 1–18, ランダム, おまかせ
    EquationView* problemView;
    AnswerField* answerField;
    QLabel* feedback;  // ○ 正解, × ちがいます, 整数で答えましょう
    QPushButton* stepsButton;
    QWidget* stepsPanel;
    QLabel* progress;  // streak, last ten, 合格
    QLabel* timeTaken;
    ElidedLabel* notice;  // why answers are not being recorded
    // The problem, the answer and the steps: they scroll when they do not fit the screen.
    QScrollArea* problemArea;
    QPushButton* progressButton;
    QPushButton* exportButton;
    QPushButton* importButton;
    QLabel* exchangeStatus;  // what the last export or import did

  protected:
    // The answers waiting in the -wal file go into the records' file itself.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void startSession();
    void choosePupil();
    void reloadPupils();
    void chooseLevel();
    void showProblem();
    void onReturn();
    void showSteps();
    void showFeedback();
    void showProgress();
    void showNotice();
    void zoom(qreal factor);
    // Grows the window to show what it holds, never past the screen it is on.
    void fitToScreen();
    LevelMode levelMode() const;

    UniformSource& source_;
    std::unique_ptr<PracticeRecords> records_;
    std::unique_ptr<PracticeCourse> course_;
    QString sessionPupil_;
    QElapsedTimer shownFor_;
    QLabel* xEquals_;
    qreal pointSize_;
    ProgressDialog* progressDialog_ = nullptr;
    bool importing_ = false;
    bool stopImport_ = false;  // a merge under way stops after its step
};

// Tells screen readers `text` at once, as the text of `label`.
void announce(QLabel* label, const QString& text);

}  // namespace pelworth
