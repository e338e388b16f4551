// The practice window on the offscreen platform: a session by keyboard alone, the answers in
// the records as they are given, the worked steps, the records' notice, and the 成績 dialog.

#include "practice_window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QInputMethodEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

#include "answers_file.h"
#include "equation_reading.h"
#include "equation_text.h"
#include "form1.h"
#include "practice_modes.h"
#include "progress_dialog.h"
#include "settings.h"
#include "worked_steps.h"

using namespace pelworth;

namespace {

// Rows in the records' file, counted through a connection of the test's own, as another
// program or the next start would see them.
int rowsOnDisk(const QString& path) {
    // Stays -1 when the file does not open as a database or the count yields no row, as when there
    // is no answers table, so no expected count can match by accident.
    int rows = -1;
    {
        // A connection named "check", apart from the window's own, reads the file as a separate
        // reader would; the inner block ends `db` before the connection is removed, since Qt warns
        // when a connection still in use is removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT count(*) FROM answers"), db);
            if (query.next()) rows = query.value(0).toInt();
        }
    }
    // Freeing the name lets the next call add a "check" connection again without a duplicate-name
    // warning.
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return rows;
}

// An empty array when the file cannot be opened, so a comparison with expected bytes fails instead
// of stopping the test.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The current problem's x in decimal, the form in which the tests type a right answer.
QString rightAnswer(const PracticeWindow& window) {
    return QString::number(window.session().current().x);
}

// The current equation as one line of text; the tests compare it to tell whether the window has
// moved on to another problem.
QString shownEquation(const PracticeWindow& window) {
    return QString::fromStdString(inlineText(window.session().current().equation));
}

// Keys for what a keyboard types; full-width text comes committed by the input method.
void typeAndReturn(PracticeWindow& window, const QString& text) {
    // Selecting everything first makes the new text replace whatever the field holds, not add to
    // it.
    window.answerField->selectAll();
    // Text made only of code units below 0x80 goes in as key clicks; anything else, such as "ｘ＝"
    // or an ideographic space, goes in as one committed string.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QTest::keyClicks(window.answerField, text);
    } else {
        // An input-method event carrying only a commit string inserts the text at once and leaves
        // nothing being composed.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(window.answerField, &commit);
    }
    // Return then checks what the field holds.
    QTest::keyClick(window.answerField, Qt::Key_Return);
}

// The last answer in the records, as typed.
QString lastTyped(const QString& path) {
    // Stays empty when the file does not open or holds no answer.
    QString typed;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("typed"));
        db.setDatabaseName(path);
        if (db.open()) {
            // The row with the largest id is taken as the answer added last.
            QSqlQuery query(QStringLiteral("SELECT typed FROM answers ORDER BY id DESC LIMIT 1"),
                            db);
            if (query.next()) typed = query.value(0).toString();
        }
    }
    // Removed after the block has ended `db`, for the same reason as in rowsOnDisk.
    QSqlDatabase::removeDatabase(QStringLiteral("typed"));
    return typed;
}

// Adds answers to the records at `path` as another program would: `rows` of (pupil, level,
// right, attempt, day).
void addAnswers(const QString& path,
                const std::vector<std::tuple<QString, int, bool, int, QDate>>& rows) {
    // The same file the window under test opens afterwards, so the window starts with these rows
    // already in it.
    PracticeRecords records(path);
    // Each answer took its own time: rows alike in every column would be one answer.
    double seconds = 3;
    for (const auto& [pupil, level, right, attempt, day] : rows) {
        // Seconds rise by a thousandth for each row: the first row gets 3.001 and the second
        // 3.002.
        seconds += 0.001;
        // Every row has the equation "3x＝12", the typed answer "4" and a time of 10:00 on its day;
        // only pupil, level, right, attempt, day and seconds differ between rows.
        records.add({pupil, level, QStringLiteral("3x＝12"), QStringLiteral("4"), right, seconds,
                     QDateTime(day, QTime(10, 0)), attempt});
    }
}

// Whether `widget`'s window, frame and all, lies within its screen's available area.
bool onItsScreen(const QWidget& widget) {
    // The available area leaves out the screen's panels, and the frame geometry includes the
    // window's decorations, so the whole window has to fit.
    const QRect area = widget.screen()->availableGeometry();
    return area.contains(widget.frameGeometry());
}

// U+2068, Unicode's first strong isolate; messages are expected to open user text with it.
constexpr QChar kIsolateStart(0x2068);
// U+2069, the pop directional isolate that closes the isolated text.
constexpr QChar kIsolateEnd(0x2069);

// The level box's item for `level`.
void chooseLevel(PracticeWindow& window, int level) {
    // Looks the item up by its data, not by its position, so a change in the order of the box's
    // items does not change which level is chosen.
    window.levelBox->setCurrentIndex(window.levelBox->findData(level));
}

// The level box's item for ランダム or おまかせ, as the practice's modes number it.
void chooseMode(PracticeWindow& window, LevelMode::Kind kind) {
    // practiceModeChoice gives the item data the box stores for a mode, so the test finds the item
    // without knowing its index.
    window.levelBox->setCurrentIndex(window.levelBox->findData(practiceModeChoice({kind})));
}

}  // namespace

// Every test function starts from cleared settings and an empty temporary folder, set up in init,
// so no records or remembered names carry over from one test to the next.
class PracticeWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Remembered names and levels go to a settings folder of the test's own.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", config_.path().toUtf8()); }

    // Runs before each test function; resetting the pointer deletes the previous temporary folder
    // together with any records file left in it.
    void init() {
        Settings().clear();
        folder_.reset(new QTemporaryDir);
        // The file does not exist yet; the window creates it.
        path_ = folder_->filePath(QStringLiteral("practice.sqlite"));
    }

    // A fixed seed gives the same problems on every run, so a failure can be repeated.
    void keyboardOnlySession() {
        SeededSource source(1);
        PracticeWindow window(source, path_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus has to be in the answer field as soon as the window is active, so a pupil can type
        // at once.
        QCOMPARE(QApplication::focusWidget(), window.answerField);

        // Type, Return: checked; Return again: the next problem.
        const QString first = shownEquation(window);
        // Typing goes to whatever has the focus, so this step only works if the focus really is in
        // the answer field.
        QTest::keyClicks(QApplication::focusWidget(), rightAnswer(window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(window.feedback->text(), QStringLiteral("○ 正解"));
        QCOMPARE(window.feedback->accessibleName(), QStringLiteral("○ 正解"));
        // The answer is in the file as soon as it is checked, before the pupil moves on.
        QCOMPARE(rowsOnDisk(path_), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(window.feedback->text().isEmpty());
        QVERIFY(window.answerField->text().isEmpty());
        // Moving on to the next problem adds no row.
        QCOMPARE(rowsOnDisk(path_), 1);

        // A wrong answer, then a second try that is right: both recorded.
        const QString second = shownEquation(window);
        // x + 1 is never the answer, so this is always wrong.
        QTest::keyClicks(QApplication::focusWidget(),
                         QString::number(window.session().current().x + 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(window.feedback->text(), QStringLiteral("× ちがいます"));
        // 解き方 becomes available only after a wrong answer.
        QVERIFY(window.stepsButton->isEnabled());
        QCOMPARE(shownEquation(window), second);
        typeAndReturn(window, rightAnswer(window));
        QCOMPARE(window.feedback->text(), QStringLiteral("○ 正解"));
        // Three rows: the first right answer, the wrong one and the right second try.
        QCOMPARE(rowsOnDisk(path_), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // After a second try the next problem is either a new equation or the missed one coming
        // back as a repeat.
        QVERIFY(shownEquation(window) != second || window.session().isRepeat());
        Q_UNUSED(first);
    }

    // `rows` is the number of answers expected on disk after the one check.
    static void answerIsCheckedAndRecorded_data() {
        QTest::addColumn<QString>("typed");  // {x} stands for the answer
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<int>("rows");
        QTest::newRow("right") << "{x}"
                               << "○ 正解" << 1;
        // A full-width "ｘ＝" in front of the number still counts as right.
        QTest::newRow("rightFullWidth") << "ｘ＝{x}"
                                        << "○ 正解" << 1;
        QTest::newRow("wrong") << "{x}0"
                               << "× ちがいます" << 1;
        // A decimal or a fraction only gets a hint: no row is written.
        QTest::newRow("decimalIsAHint") << "0.5"
                                        << "整数で答えましょう" << 0;
        QTest::newRow("fractionIsAHint") << "1/3"
                                         << "整数で答えましょう" << 0;
        // An ideographic space alone gives no feedback at all and records nothing.
        QTest::newRow("emptyIsNothing") << "　"
                                        << "" << 0;
    }
    void answerIsCheckedAndRecorded() {
        QFETCH(QString, typed);
        QFETCH(QString, feedback);
        QFETCH(int, rows);
        // A loop skips problems whose x is 0, pressing Return on each, because "{x}0" would then
        // read as 0 and be right.
        SeededSource source(2);
        PracticeWindow window(source, path_);
        // x of 0 would make "{x}0" right.
        while (window.session().current().x == 0)
            QTest::keyClick(window.answerField, Qt::Key_Return);
        // Kept so the test can check that checking an answer never moves on to another problem.
        const QString problem = shownEquation(window);
        typeAndReturn(window, typed.replace(QStringLiteral("{x}"), rightAnswer(window)));
        QCOMPARE(window.feedback->text(), feedback);
        QCOMPARE(rowsOnDisk(path_), rows);
        // Right, wrong or a hint, checking leaves the same problem shown; moving on takes a second
        // Return.
        QCOMPARE(shownEquation(window), problem);
    }

    void hintReturnStaysOnTheProblem() {
        SeededSource source(3);
        PracticeWindow window(source, path_);
        const QString problem = shownEquation(window);
        typeAndReturn(window, QStringLiteral("2.5"));
        // A second Return with the hinted text still in the field checks again; it does not move
        // on.
        QTest::keyClick(window.answerField, Qt::Key_Return);
        QCOMPARE(shownEquation(window), problem);
        QCOMPARE(window.feedback->text(), QStringLiteral("整数で答えましょう"));
    }

    void returnWhileComposingDoesNotCheck() {
        SeededSource source(4);
        PracticeWindow window(source, path_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QString x = rightAnswer(window);
        // The answer is typed; then the input method composes more, not yet committed, and
        // takes the Return that settles it.
        QTest::keyClicks(window.answerField, x);
        // A preedit of "０" with no attributes puts the field into composing.
        QInputMethodEvent composing(QStringLiteral("０"), {});
        QApplication::sendEvent(window.answerField, &composing);
        QVERIFY(window.answerField->isComposing());
        // Here Return belongs to the input method: nothing is checked and nothing is recorded.
        QTest::keyClick(window.answerField, Qt::Key_Return);
        QVERIFY(window.feedback->text().isEmpty());
        QCOMPARE(rowsOnDisk(path_), 0);
        // Settled with nothing added: now Return checks.
        QInputMethodEvent commit;
        // An empty commit event ends composing without adding text.
        QApplication::sendEvent(window.answerField, &commit);
        QVERIFY(!window.answerField->isComposing());
        // Only x is left; the preedit went away with the composition.
        QCOMPARE(window.answerField->text(), x);
        QTest::keyClick(window.answerField, Qt::Key_Return);
        QCOMPARE(window.feedback->text(), QStringLiteral("○ 正解"));
        QCOMPARE(rowsOnDisk(path_), 1);
    }

    void wrongAnswerThenStepsShowsTypesetSteps() {
        SeededSource source(5);
        PracticeWindow window(source, path_);
        // Level 17 is chosen before the window is shown, so the problem checked further down has
        // fractions.
        chooseLevel(window, 17);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // 解き方 is off before any wrong answer.
        QVERIFY(!window.stepsButton->isEnabled());
        window.answerField->setFocus();
        // x + 3 is never the answer.
        typeAndReturn(window, QString::number(window.session().current().x + 3));
        QCOMPARE(window.feedback->text(), QStringLiteral("× ちがいます"));
        // By keyboard: Tab to 解き方, Space.
        QTest::keyClick(window.answerField, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.stepsButton);
        QTest::keyClick(window.stepsButton, Qt::Key_Space);
        QVERIFY(window.stepsPanel->isVisible());
        // The steps are worked out again from the current equation, and the panel must hold one
        // EquationView for each of them.
        const std::vector<Step> steps = workedSteps(window.session().current().equation);
        const auto lines = window.stepsPanel->findChildren<EquationView*>();
        QCOMPARE(lines.size(), static_cast<qsizetype>(steps.size()));
        QStringList notes;
        for (const QLabel* note : window.stepsPanel->findChildren<QLabel*>()) notes << note->text();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // `layout()` is optional: a value means the line has been laid out, and a width above
            // 0 means it has something to draw.
            QVERIFY(lines[static_cast<qsizetype>(i)]->layout().has_value());
            QVERIFY(lines[static_cast<qsizetype>(i)]->layout()->width() > 0);
            // Each line's accessible name is the spoken reading of its equation, the same form the
            // problem view uses.
            QCOMPARE(lines[static_cast<qsizetype>(i)]->accessibleName(),
                     QString::fromStdString(reading(steps[i].equation)));
            // The notes come from every QLabel in the panel, so each step's note only has to be
            // present; their order is not checked.
            QVERIFY(notes.contains(QString::fromStdString(steps[i].note)));
        }
        // Level 17's problem has fractions: the problem is typeset with bars.
        QVERIFY(!window.problemView->layout()->bars().empty());
        // Pressing 解き方 from the keyboard hands the focus back to the answer field.
        QCOMPARE(QApplication::focusWidget(), window.answerField);
        // Trying again is still open; the next problem hides the steps.
        typeAndReturn(window, rightAnswer(window));
        QCOMPARE(window.feedback->text(), QStringLiteral("○ 正解"));
        QTest::keyClick(window.answerField, Qt::Key_Return);
        // Moving on to the next problem hides the steps panel.
        QVERIFY(!window.stepsPanel->isVisible());
    }

    void wrongProblemComesBackThreeLater() {
        SeededSource source(6);
        PracticeWindow window(source, path_);
        chooseLevel(window, 5);
        const QString missed = shownEquation(window);
        typeAndReturn(window, QString::number(window.session().current().x + 1));
        QTest::keyClick(window.answerField, Qt::Key_Return);
        // After the miss and one Return, two more problems are answered and left behind; the third
        // problem after the missed one must be the repeat.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!window.session().isRepeat());
            typeAndReturn(window, rightAnswer(window));
            QTest::keyClick(window.answerField, Qt::Key_Return);
        }
        QVERIFY(window.session().isRepeat());
        QCOMPARE(shownEquation(window), missed);
    }

    void progressShowsStreakLastTenAndPassing() {
        SeededSource source(7);
        PracticeWindow window(source, path_);
        chooseLevel(window, 2);
        for (int i = 0; i < 8; ++i) {
            typeAndReturn(window, rightAnswer(window));
            QTest::keyClick(window.answerField, Qt::Key_Return);
        }
        // Eight right answers in a row at level 2 give a streak of 8, eight ○ among the last ten,
        // and 合格.
        QCOMPARE(window.progress->text(),
                 QStringLiteral("レベル 2　連続正解 8　最近の10問 ○○○○○○○○　合格"));
        // The time taken stays empty while the new problem is unchecked and is shown once it has
        // been answered.
        QVERIFY(window.timeTaken->text().isEmpty());
        typeAndReturn(window, rightAnswer(window));
        QVERIFY(window.timeTaken->text().startsWith(QStringLiteral("この問題 ")));
    }

    void automaticMovesUpWhenPassed() {
        SeededSource source(8);
        PracticeWindow window(source, path_);
        chooseMode(window, LevelMode::Kind::automatic);
        // In おまかせ the session starts at level 1, since these records hold no answers.
        QCOMPARE(window.session().current().level, 1);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(window.session().current().level, 1);
            typeAndReturn(window, rightAnswer(window));
            QTest::keyClick(window.answerField, Qt::Key_Return);
        }
        // Eight right answers, the same count that passes in the progress test, move the session
        // up to level 2.
        QCOMPARE(window.session().current().level, 2);
        // Another window of the same pupil goes on from the records.
        PracticeWindow again(source, path_);
        // Switching to ランダム and back changes the current item, so おまかせ is chosen afresh; the level
        // it starts at has to come from the records the first window wrote.
        chooseMode(again, LevelMode::Kind::random);
        chooseMode(again, LevelMode::Kind::automatic);
        QCOMPARE(again.session().current().level, 2);
    }

    void pupilIsRememberedAndOfferedFromTheRecords() {
        SeededSource source(9);
        {
            PracticeWindow window(source, path_);
            window.pupilBox->setEditText(QStringLiteral("さくら"));
            // Return in the box's line edit is what takes the typed name as the pupil.
            QTest::keyClick(window.pupilBox->lineEdit(), Qt::Key_Return);
            QCOMPARE(window.pupil(), QStringLiteral("さくら"));
            // One answer is recorded under the name, so the name is now in the records.
            typeAndReturn(window, rightAnswer(window));
        }
        PracticeWindow window(source, path_);
        QCOMPARE(window.pupilBox->currentText(), QStringLiteral("さくら"));
        // The remembered name is shown, and it is also the box's first item.
        QCOMPARE(window.pupilBox->findText(QStringLiteral("さくら")), 0);
    }

    void problemIsNamedForScreenReaders() {
        SeededSource source(10);
        PracticeWindow window(source, path_);
        QCOMPARE(window.problemView->accessibleName(),
                 QString::fromStdString(reading(window.session().current().equation)));
        // イコール is the reading of "＝", so the name is the spoken equation and not its symbols.
        QVERIFY(window.problemView->accessibleName().contains(QStringLiteral("イコール")));
    }

    void zoomChangesTheProblemSize() {
        SeededSource source(11);
        PracticeWindow window(source, path_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const qreal start = window.problemView->pointSize();
        // The problem starts at 24 points or more.
        QVERIFY(start >= 24);
        const qreal width = window.problemView->layout()->width();
        QTest::keySequence(&window, QKeySequence::ZoomIn);
        // One zoom in multiplies the point size by exactly 1.25, and the laid-out problem gets
        // wider with it.
        QCOMPARE(window.problemView->pointSize(), start * 1.25);
        QVERIFY(window.problemView->layout()->width() > width);
        QTest::keySequence(&window, QKeySequence::ZoomOut);
        QTest::keySequence(&window, QKeySequence::ZoomOut);
        // Two zooms out after one zoom in end below the starting size.
        QVERIFY(window.problemView->pointSize() < start);
    }

    // Each row gives the bytes written at the records' path before the window opens.
    static void unusableRecordsLeavepracticeWorking_data() {
        QTest::addColumn<QByteArray>("file");
        // A text file, such as a CSV, saved under the records' name.
        QTest::newRow("textFile") << QByteArray("名前,レベル\n");
        // The 16 bytes of SQLite's header, NUL included through the length argument, followed by
        // filler bytes: a file that starts like a database but cannot be read as one.
        QTest::newRow("corruptDatabase")
            << (QByteArray("SQLite format 3\0", 16) + QByteArray(2048, '\x13'));
    }
    void unusableRecordsLeavepracticeWorking() {
        QFETCH(QByteArray, file);
        {
            QFile out(path_);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        SeededSource source(12);
        PracticeWindow window(source, path_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window says once, on one line, that the records cannot be used, and practice goes
        // on.
        QVERIFY(window.notice->isVisible());
        QVERIFY(!window.notice->text().isEmpty());
        QVERIFY(!window.notice->text().contains('\n'));
        typeAndReturn(window, rightAnswer(window));
        QCOMPARE(window.feedback->text(), QStringLiteral("○ 正解"));
        QTest::keyClick(window.answerField, Qt::Key_Return);
        QVERIFY(window.feedback->text().isEmpty());
        // The file is left byte for byte as it was: the window writes nothing into records it
        // cannot use.
        QCOMPARE(contents(path_), file);
    }

    void recordsFolderThatCannotBeMadeLeavesPracticeWorking() {
        // A plain file named "plain" means a folder of that name cannot be made for the records'
        // file.
        QFile blocker(folder_->filePath(QStringLiteral("plain")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SeededSource source(13);
        PracticeWindow window(source, folder_->filePath(QStringLiteral("plain/practice.sqlite")));
        // The notice is set even though the window has not been shown.
        QVERIFY(!window.notice->text().isEmpty());
        typeAndReturn(window, rightAnswer(window));
        QCOMPARE(window.feedback->text(), QStringLiteral("○ 正解"));
    }

    void progressDialogTableAndCsv() {
        SeededSource source(14);
        PracticeWindow window(source, path_);
        // A comma and double quotes in the name test the CSV quoting further down.
        window.pupilBox->setEditText(QStringLiteral("山田, \"花\""));
        QTest::keyClick(window.pupilBox->lineEdit(), Qt::Key_Return);
        chooseLevel(window, 3);
        for (int i = 0; i < 3; ++i) {
            typeAndReturn(window, rightAnswer(window));
            QTest::keyClick(window.answerField, Qt::Key_Return);
        }
        QTest::mouseClick(window.progressButton, Qt::LeftButton);
        // The 成績 dialog is a child of the window, so findChild finds it.
        ProgressDialog* dialog = window.findChild<ProgressDialog*>();
        QVERIFY(dialog != nullptr && dialog->isVisible());
        // The columns are name, level, answers, share right, share right at the first try, passing
        // and last day; three answers do not pass, so the passing cell stays empty.
        QCOMPARE(dialog->table->rowCount(), 1);
        QCOMPARE(dialog->table->item(0, 0)->text(), QStringLiteral("山田, \"花\""));
        QCOMPARE(dialog->table->item(0, 1)->text(), QStringLiteral("3"));
        QCOMPARE(dialog->table->item(0, 2)->text(), QStringLiteral("3"));
        QCOMPARE(dialog->table->item(0, 3)->text(), QStringLiteral("100%"));
        QCOMPARE(dialog->table->item(0, 4)->text(), QStringLiteral("100%"));
        QCOMPARE(dialog->table->item(0, 5)->text(), QString());
        QCOMPARE(dialog->table->item(0, 6)->text(), QDate::currentDate().toString(Qt::ISODate));
        // Index 2 has to be the level answered here: the chart then has one day with three right.
        dialog->chartLevel->setCurrentIndex(2);
        QCOMPARE(dialog->chart->days().size(), 1U);
        QCOMPARE(dialog->chart->days()[0].right, 3);

        const QString csv = folder_->filePath(QStringLiteral("seiseki.csv"));
        // saveCsv returns whether the file was written.
        QVERIFY(dialog->saveCsv(csv));
        const QByteArray bytes = contents(csv);
        // The file starts with the UTF-8 byte order mark; mid(3) skips it before the lines are
        // split at CRLF.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One header line and one line for each of the three answers.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("名前,レベル,問題,答え,正解,秒,日時,回目"));
        // The name is quoted as one field and its quotes are doubled, so the comma inside it does
        // not split it.
        QVERIFY(lines[1].startsWith(QStringLiteral("\"山田, \"\"花\"\"\",3,")));
        // With no folder "none" the save fails, and the status line says so.
        QVERIFY(!dialog->saveCsv(folder_->filePath(QStringLiteral("none/seiseki.csv"))));
        QVERIFY(dialog->status->text().startsWith(QStringLiteral("保存できません")));
    }

    void deletingAPupilAsksOnce() {
        SeededSource source(15);
        PracticeWindow window(source, path_);
        window.pupilBox->setEditText(QStringLiteral("A"));
        QTest::keyClick(window.pupilBox->lineEdit(), Qt::Key_Return);
        typeAndReturn(window, rightAnswer(window));
        ProgressDialog* dialog = window.openProgress();
        for (const bool yes : {false, true}) {
            // deletePupil waits in the question box's own event loop; a zero timer runs inside
            // that loop and answers the box, No the first time round and Yes the second.
            QTimer::singleShot(0, this, [yes] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            // deletePupil returns true only when the teacher answers Yes.
            QCOMPARE(dialog->deletePupil(QStringLiteral("A")), yes);
            // No leaves the one answer on disk; Yes deletes it.
            QCOMPARE(rowsOnDisk(path_), yes ? 0 : 1);
        }
        // Once the pupil is deleted, the name is gone from the pupil box too.
        QCOMPARE(window.pupilBox->findText(QStringLiteral("A")), -1);
    }

    // After a hint or the worked steps the old answer is selected: what the pupil types next
    // replaces it, and the answer recorded is the one typed.
    static void oldAnswerIsTypedOver_data() {
        // `attempt` is the expected attempt number of the answer that is finally right.
        QTest::addColumn<QString>("first");  // {w} stands for a wrong answer
        QTest::addColumn<QString>("then");   // tab: 解き方 by keyboard; click: by mouse
        QTest::addColumn<QString>("attempt");
        // A hint does not count as a try, so the right answer is still the first attempt.
        QTest::newRow("afterAHint") << "0.5"
                                    << ""
                                    << "1";
        // The wrong answer was the first try, so the right one is the second.
        QTest::newRow("afterStepsByKeyboard") << "{w}"
                                              << "tab"
                                              << "2";
        QTest::newRow("afterStepsByMouse") << "{w}"
                                           << "click"
                                           << "2";
    }
    void oldAnswerIsTypedOver() {
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(QString, attempt);
        SeededSource source(18);
        PracticeWindow window(source, path_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QString x = rightAnswer(window);
        // {w} becomes x + 7, which is never the answer.
        QTest::keyClicks(window.answerField,
                         first.replace(QStringLiteral("{w}"), QString::number(x.toInt() + 7)));
        QTest::keyClick(window.answerField, Qt::Key_Return);
        if (then == QStringLiteral("tab")) {
            QTest::keyClick(window.answerField, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        } else if (then == QStringLiteral("click")) {
            QTest::mouseClick(window.stepsButton, Qt::LeftButton);
        }
        // In every case the focus is back in the answer field, ready for typing.
        QCOMPARE(QApplication::focusWidget(), window.answerField);
        // Typed as a pupil types: no selecting first.
        QTest::keyClicks(window.answerField, x);
        // The field holds only x, so the old text was selected and typed over, not added to.
        QCOMPARE(window.answerField->text(), x);
        QTest::keyClick(window.answerField, Qt::Key_Return);
        QCOMPARE(window.feedback->text(), QStringLiteral("○ 正解"));
        QCOMPARE(lastTyped(path_), x);
        // The attempt number of the answer just checked, compared as text with the row's value.
        QCOMPARE(QString::number(window.course().checked().attempt), attempt);
    }

    // Nothing a pupil types or a teacher opens makes a window wider or taller than the screen.
    void longNameWidensNoWindow() {
        // As long as the name field takes (the records' file holds no longer one).
        const QString name = QString(kMaxFieldLength, QChar(u'あ'));
        // A recorded answer under the long name makes 成績 list it.
        addAnswers(path_, {{name, 3, true, 1, QDate::currentDate()}});
        // The remembered pupil is the long name, so the window opens with it already in the box.
        Settings().setValue(QStringLiteral("practice/pupil"), name);
        SeededSource source(19);
        PracticeWindow window(source, path_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.pupil(), name);
        // The window's frame fits the screen's free area, however long the name is.
        QVERIFY(onItsScreen(window));
        QCOMPARE(window.pupilBox->toolTip(), name);
        ProgressDialog* dialog = window.openProgress();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(onItsScreen(*dialog));
        QCOMPARE(dialog->table->item(0, 0)->text(), name);
        QCOMPARE(dialog->table->item(0, 0)->toolTip(), name);
        // The name column takes less than half of the dialog's width; the full name is in the
        // cell's tooltip.
        QVERIFY(dialog->table->columnWidth(0) < dialog->width() / 2);
        QCOMPARE(dialog->chartPupil->toolTip(), name);
        // Deleting says the name, cut to fit, whole in the tooltip.
        QTimer::singleShot(0, this, [] {
            // Runs inside the question box's own loop, as in deletingAPupilAsksOnce, and also
            // checks that the box fits the screen's width.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            QVERIFY(box->width() <= box->screen()->availableGeometry().width());
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(dialog->deletePupil(name));
        // The full name is in the status line's tooltip, while its text is cut to under 200
        // characters.
        QVERIFY(dialog->status->toolTip().contains(name));
        QVERIFY(dialog->status->text().size() < 200);
        QVERIFY(onItsScreen(*dialog));
    }

    void recordsNoticeIsCutToTheWindow() {
        // A folder name of 80 い makes the path, and with it the notice, long.
        const QString folder = folder_->filePath(QString(80, QChar(u'い')));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/practice.sqlite");
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // Text rather than a database, so the window has to give its notice.
            out.write("not a database, and long enough to be read as no database at all");
        }
        SeededSource source(20);
        PracticeWindow window(source, path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.notice->isVisible());
        QVERIFY(onItsScreen(window));
        // The notice's full text is in its tooltip, and the same text is its accessible name, so
        // nothing is lost when the shown text is cut.
        QVERIFY(!window.notice->toolTip().isEmpty());
        QCOMPARE(window.notice->accessibleName(), window.notice->toolTip());
    }

    void largestStepsStayOnTheScreen() {
        SeededSource source(21);
        PracticeWindow window(source, path_);
        chooseLevel(window, 18);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Twelve zoom steps take the problem to 100 points or more.
        for (int i = 0; i < 12; ++i) QTest::keySequence(&window, QKeySequence::ZoomIn);
        QVERIFY(window.problemView->pointSize() >= 100);
        // x + 1 is never the answer, which opens 解き方.
        typeAndReturn(window, QString::number(window.session().current().x + 1));
        QTest::mouseClick(window.stepsButton, Qt::LeftButton);
        QVERIFY(window.stepsPanel->isVisible());
        // The steps and the problem together ask for more height than the screen has, so the
        // window has to fit without growing to its size hint.
        QVERIFY(window.stepsPanel->sizeHint().height() + window.problemView->sizeHint().height() >
                window.screen()->availableGeometry().height());
        QVERIFY(onItsScreen(window));
        // Opening the steps by mouse also hands the focus back to the answer field.
        QCOMPARE(QApplication::focusWidget(), window.answerField);
        // The next problem hides the steps; the window is still on the screen.
        typeAndReturn(window, rightAnswer(window));
        QTest::keyClick(window.answerField, Qt::Key_Return);
        QVERIFY(onItsScreen(window));
    }

    // A name or file name with U+202E reverses nothing around it in a message.
    void userTextIsIsolatedInMessages() {
        // U+202E, the right-to-left override, at the start of the name.
        const QString name = QStringLiteral("\u202Eabc");
        addAnswers(path_, {{name, 3, true, 1, QDate::currentDate()}});
        SeededSource source(22);
        PracticeWindow window(source, path_);
        ProgressDialog* dialog = window.openProgress();
        const QString isolatedName = kIsolateStart + name + kIsolateEnd;
        QString asked;
        // `asked` is captured by reference and filled in while deletePupil waits for the answer.
        QTimer::singleShot(0, this, [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(dialog->deletePupil(name));
        // The question quotes the name in 「」, with the isolate marks right inside the brackets.
        QVERIFY2(asked.contains(QStringLiteral("「") + isolatedName + QStringLiteral("」")),
                 qPrintable(asked));
        QVERIFY(dialog->status->toolTip().contains(QStringLiteral("「") + isolatedName));
        // A CSV file name that starts with the override; the saved path appears isolated in the
        // status tooltip.
        const QString csv = folder_->filePath(QStringLiteral("\u202Evsc.csv"));
        QVERIFY(dialog->saveCsv(csv));
        QVERIFY(dialog->status->toolTip().contains(kIsolateStart + csv + kIsolateEnd));

        const QString badPath = folder_->filePath(QStringLiteral("\u202Ebad.sqlite"));
        {
            QFile out(badPath);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("text, not a database");
        }
        // A window on an unreadable file whose name holds the override must isolate that name in
        // its notice's tooltip.
        PracticeWindow other(source, badPath);
        QVERIFY2(other.notice->toolTip().contains(kIsolateStart +
                                                  QStringLiteral("\u202Ebad.sqlite") + kIsolateEnd),
                 qPrintable(other.notice->toolTip()));
    }

    // Tab leaves the 成績 table as it leaves every other control, and closing 成績 goes back to
    // the answer.
    void progressDialogByKeyboard() {
        // Two pupils' answers, so the 成績 table has rows to move through.
        addAnswers(path_, {{QStringLiteral("A"), 1, true, 1, QDate::currentDate()},
                           {QStringLiteral("B"), 2, true, 1, QDate::currentDate()}});
        SeededSource source(23);
        PracticeWindow window(source, path_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // 解き方 is off until a wrong answer: Tab goes straight on to 成績.
        QTest::keyClick(window.answerField, Qt::Key_Tab);
        // 解き方 is off, so Tab goes straight from the answer to 成績.
        QCOMPARE(QApplication::focusWidget(), window.progressButton);
        QTest::keyClick(window.progressButton, Qt::Key_Space);
        auto* dialog = window.findChild<ProgressDialog*>();
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // The offscreen platform leaves the opener active; a window manager would not.
        dialog->activateWindow();
        // QTRY_VERIFY polls until activation comes through the event loop.
        QTRY_VERIFY(dialog->isActiveWindow());
        dialog->table->setFocus();
        // With a current cell, a QTableWidget by default moves between its cells on Tab; here Tab
        // and Shift+Tab must both take the focus out of the table.
        dialog->table->setCurrentCell(0, 0);
        QTest::keyClick(dialog->table, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != dialog->table);
        dialog->table->setFocus();
        QTest::keyClick(dialog->table, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != dialog->table);
        // Escape is sent to the control that now has the focus, and it closes the dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        // QTRY_COMPARE waits until the focus has come back to the answer field.
        QTRY_COMPARE(QApplication::focusWidget(), window.answerField);
    }

    // 成績 says what each number counts: second tries are in 解答数 and 正答率, not in
    // 1回目の正答率 and 合格.
    void progressSaysWhatPassingCounts() {
        const QDate today = QDate::currentDate();
        std::vector<std::tuple<QString, int, bool, int, QDate>> rows;
        // Ten problems: eight right at once, two wrong and then right at the second try.
        for (int i = 0; i < 8; ++i) rows.emplace_back(QStringLiteral("A"), 4, true, 1, today);
        // Each wrong first try is followed by a right second try, attempt 2.
        for (int i = 0; i < 2; ++i) {
            rows.emplace_back(QStringLiteral("A"), 4, false, 1, today);
            rows.emplace_back(QStringLiteral("A"), 4, true, 2, today);
        }
        addAnswers(path_, rows);
        SeededSource source(24);
        PracticeWindow window(source, path_);
        ProgressDialog* dialog = window.openProgress();
        const QStringList wanted = {QStringLiteral("解答数"), QStringLiteral("正答率"),
                                    QStringLiteral("1回目の正答率"), QStringLiteral("合格")};
        // Columns 2 to 5 have these headers, and each header explains itself in a tooltip.
        for (int column = 2; column < 6; ++column) {
            QCOMPARE(dialog->table->horizontalHeaderItem(column)->text(), wanted[column - 2]);
            QVERIFY(!dialog->table->horizontalHeaderItem(column)->toolTip().isEmpty());
        }
        // 8 + 2 × 2 = 12 answers in all.
        QCOMPARE(dialog->table->item(0, 2)->text(), QStringLiteral("12"));
        // 10 right out of 12 answers is 83 %.
        QCOMPARE(dialog->table->item(0, 3)->text(), QStringLiteral("83%"));
        // Counting first tries only, 8 right out of 10 is 80 %.
        QCOMPARE(dialog->table->item(0, 4)->text(), QStringLiteral("80%"));
        // Eight of ten first tries right is enough for 合格.
        QCOMPARE(dialog->table->item(0, 5)->text(), QStringLiteral("合格"));
        QVERIFY(dialog->legend->text().contains(QStringLiteral("やり直し")));
    }

    // The chart's days stand at their dates, each labelled where it fits.
    static void chartHasATimeAxis_data() {
        // `days` are offsets from the first day, `width` the chart's width in pixels,
        // `labelledAtLeast` the fewest labels allowed.
        QTest::addColumn<QList<int>>("days");  // days after the first
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("labelledAtLeast");
        // Eight days with no answers lie between the second day and the third.
        QTest::newRow("threeDaysWithAGap") << QList<int>{0, 1, 9} << 480 << 3;
        QTest::newRow("oneDay") << QList<int>{0} << 480 << 1;
        // Thirty days in a row, 0 to 29, whose labels cannot all fit in 480 pixels.
        QTest::newRow("aMonthOfDays") << [] {
            QList<int> all;
            for (int i = 0; i < 30; ++i) all << i;
            return all;
        }() << 480 << 5;
    }
    void chartHasATimeAxis() {
        QFETCH(QList<int>, days);
        QFETCH(int, width);
        QFETCH(int, labelledAtLeast);
        const QDate first(2025, 4, 1);
        std::vector<DayShare> shares;
        // Every day gets the same counts; only the dates differ.
        for (const int day : days) shares.push_back({first.addDays(day), 2, 1});
        ShareChart chart;
        chart.resize(width, 220);
        chart.setDays(shares);
        // The axis has one mark for each day given.
        const std::vector<ShareChart::AxisMark> axis = chart.axis();
        QCOMPARE(axis.size(), shares.size());
        const qreal span = axis.back().x - axis.front().x;
        QFontMetrics metrics(chart.font());
        // Starting far to the left lets the first label pass the overlap check.
        qreal lastRight = -1e9;
        int labelled = 0;
        for (std::size_t i = 0; i < axis.size(); ++i) {
            // A mark stands in proportion to its date: for {0, 1, 9} the second mark is 1/9 of the
            // span from the first. With one day the span is 0, so the check is skipped.
            if (days.size() > 1) {
                QVERIFY(qAbs((axis[i].x - axis.front().x) / span -
                             qreal(days[qsizetype(i)]) / qreal(days.back())) < 1e-6);
            }
            // A day without a label still has its mark, but takes no room for text.
            if (axis[i].label.isEmpty()) continue;
            ++labelled;
            QCOMPARE(axis[i].label, axis[i].day.toString(QStringLiteral("M/d")));
            // A label is centred on its mark, so its left edge is half its width before x; it must
            // start at or after the previous label's right edge.
            const qreal half = metrics.horizontalAdvance(axis[i].label) / 2.0;
            QVERIFY2(axis[i].x - half >= lastRight, "labels overlap");
            lastRight = axis[i].x + half;
        }
        QVERIFY(labelled >= labelledAtLeast);
        // The first and the last day always have labels.
        QVERIFY(!axis.front().label.isEmpty());
        QVERIFY(!axis.back().label.isEmpty());
    }

    void chartStartsAtALevelThePupilHas() {
        // The pupil's only answers are at level 18.
        addAnswers(path_, {{QStringLiteral("A"), 18, true, 1, QDate::currentDate()}});
        SeededSource source(25);
        PracticeWindow window(source, path_);
        ProgressDialog* dialog = window.openProgress();
        QCOMPARE(dialog->chartPupil->currentText(), QStringLiteral("A"));
        // The chart opens at level 18, a level the pupil has answers at.
        QCOMPARE(dialog->chartLevel->currentData().toInt(), 18);
        QCOMPARE(dialog->chart->days().size(), 1U);
    }

    // Records that cannot be read are said so, and no CSV of headers alone is saved.
    void recordsThatCannotBeReadSaveNoCsv() {
        SeededSource source(26);
        PracticeWindow window(source, path_);
        // One answer, so the window has created its table in the file.
        typeAndReturn(window, rightAnswer(window));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drop"));
            db.setDatabaseName(path_);
            QVERIFY(db.open());
            // The table is dropped behind the window's back, so the dialog's reading fails.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("DROP TABLE answers")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("drop"));
        ProgressDialog* dialog = window.openProgress();
        QVERIFY(dialog->status->toolTip().startsWith(QStringLiteral("記録を読めません")));
        const QString csv = folder_->filePath(QStringLiteral("seiseki.csv"));
        QVERIFY(!dialog->saveCsv(csv));
        // No file is left behind, not even one with headers alone.
        QVERIFY(!QFile::exists(csv));
        QVERIFY(dialog->status->toolTip().startsWith(QStringLiteral("保存できません")));
    }

    // A FIFO at the records' path is never opened (it would wait for a writer for ever): one
    // notice, and practice goes on.
    void fifoAtTheRecordsPathBlocksNothing() {
        // mkfifo makes a FIFO at the records' path, readable and writable by the owner only.
        QVERIFY(::mkfifo(QFile::encodeName(path_).constData(), 0600) == 0);
        // Atomic, because the watchdog thread reads and writes these flags while the main thread
        // runs.
        std::atomic<bool> constructed = false;
        std::atomic<bool> blocked = false;
        // Should the window's start block, this lets it go on so that the test ends.
        std::thread watchdog([&] {
            // Waits up to 100 × 100 ms, about ten seconds, for the window to be made.
            for (int i = 0; i < 100 && !constructed; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (constructed) return;
            blocked = true;
            // Opening the write end lets a blocked open for reading return; without a reader the
            // non-blocking open fails, and the descriptor is only closed when it was opened.
            const int writer = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        });
        SeededSource source(27);
        PracticeWindow window(source, path_);
        constructed = true;
        watchdog.join();
        // The constructor returned on its own, before the watchdog had to step in.
        QVERIFY(!blocked);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.notice->isVisible());
        typeAndReturn(window, rightAnswer(window));
        QCOMPARE(window.feedback->text(), QStringLiteral("○ 正解"));
        // The FIFO is still there: the window has not replaced it with a regular file.
        QVERIFY(!QFileInfo(path_).isFile());
    }

    // A copy of practice.sqlite alone, taken once the window is closed, holds every answer:
    // none is left behind in the -wal file.
    void closingTheWindowPutsEveryAnswerInTheFile() {
        SeededSource source(17);
        PracticeWindow window(source, path_);
        window.show();
        for (int i = 0; i < 3; ++i) {
            typeAndReturn(window, rightAnswer(window));
            QTest::keyClick(window.answerField, Qt::Key_Return);
        }
        // Closing the window must leave every answer in practice.sqlite itself.
        window.close();
        const QString copy = folder_->filePath(QStringLiteral("copy.sqlite"));
        QVERIFY(QFile::copy(path_, copy));
        // The copy alone, without any -wal file next to it, holds all three answers.
        QCOMPARE(rowsOnDisk(copy), 3);
    }

    void drillWindowOpensPracticeByCtrlR() {
        SeededSource source(16);
        Form1 form(source);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QList<QAction*> actions = form.actions();
        QVERIFY(std::any_of(actions.begin(), actions.end(), [](const QAction* action) {
            return action->text() == QStringLiteral("練習する…") &&
                   action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_R);
        }));
        // Ctrl+R is sent to the drill window itself, so the shortcut works from the whole window.
        QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
        auto* practice = form.findChild<PracticeWindow*>();
        QVERIFY(practice != nullptr && practice->isVisible());
        // The practice window is a child of the drill window, yet shown as a window of its own.
        QVERIFY(practice->isWindow());
        practice->close();
    }

    // 記録を書き出す on one machine, 記録を読み込む on another: the pupil's answers join the
    // records once, count for passing at once, and a bad file changes nothing.
    void recordsMoveBetweenWindowsWithoutDuplicates() {
        const QString file = folder_->filePath(QStringLiteral("records.jsonl"));
        const QString home = folder_->filePath(QStringLiteral("home.sqlite"));
        {
            // The school window is destroyed at the end of this block, before the home window
            // opens.
            SeededSource source(21);
            PracticeWindow school(source, path_);
            school.pupilBox->setCurrentText(QStringLiteral("ゆき"));
            school.levelBox->setCurrentIndex(school.levelBox->findData(2));
            // Emitting editingFinished takes the name set with setCurrentText as the pupil, as
            // leaving the field would.
            emit school.pupilBox->lineEdit()->editingFinished();
            for (int i = 0; i < 8; ++i) {
                typeAndReturn(school, rightAnswer(school));
                QTest::keyClick(school.answerField, Qt::Key_Return);
            }
            QVERIFY(school.exportRecords(file));
            QVERIFY(
                school.exchangeStatus->text().startsWith(QStringLiteral("記録を書き出しました")));
        }
        SeededSource source(22);
        PracticeWindow window(source, home);
        chooseLevel(window, 2);
        window.pupilBox->setCurrentText(QStringLiteral("ゆき"));
        QVERIFY(window.importRecords(file));
        // All 8 answers are added and none was there already.
        QCOMPARE(window.exchangeStatus->text(),
                 QStringLiteral(
                     "記録を読み込みました: 8 件のうち 8 件を加えました（0 件はもうありました）"));
        QCOMPARE(rowsOnDisk(home), 8);
        QVERIFY(window.pupilBox->findText(QStringLiteral("ゆき")) >= 0);
        QCOMPARE(window.pupilBox->currentText(), QStringLiteral("ゆき"));
        // The imported answers count towards passing at once, without another answer.
        QVERIFY(window.session().passed(2));
        // Reading the same file again adds nothing: still 8 rows.
        QVERIFY(window.importRecords(file));
        QCOMPARE(rowsOnDisk(home), 8);

        const QString bad = folder_->filePath(QStringLiteral("bad.jsonl"));
        QFile cut(bad);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The first half of the file's bytes, cut off in the middle.
        cut.write(contents(file).left(contents(file).size() / 2));
        cut.close();
        // A file cut short is refused as a whole: no rows are added from it.
        QVERIFY(!window.importRecords(bad));
        QVERIFY(window.exchangeStatus->text().contains(QStringLiteral("途中で切れて")));
        QCOMPARE(rowsOnDisk(home), 8);
    }

    // A large file is merged a step at a time under a dialog: やめる, or closing the window,
    // stops it after its step; what was added stays, and reading the file again adds the rest.
    void aLargeImportCanBeStopped() {
        std::vector<RecordedAnswer> answers;
        for (int i = 0; i < 1200; ++i) {
            // The levels run through 1 to 18 and each answer has its own seconds and typed text,
            // so no two answers are alike.
            answers.push_back({"ゆき", 1 + i % 18, "x＝" + std::to_string(i), "1", true, 0.5 + i,
                               "2025-05-01T08:00:00+09:00", 1});
        }
        const QString file = folder_->filePath(QStringLiteral("many.jsonl"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(writeExchange(answers).bytes));
        out.close();
        // The number of answers merged in one step.
        const int step = PracticeRecords::kMergeStep;
        // Stopped once by the dialog's cancel and once by closing the window, each time into a
        // database of its own.
        for (const bool byClosing : {false, true}) {
            const QString home = folder_->filePath(byClosing ? QStringLiteral("closed.sqlite")
                                                             : QStringLiteral("stopped.sqlite"));
            SeededSource source(23);
            PracticeWindow window(source, home);
            // A zero timer fires as soon as importRecords lets the event loop run, by which time
            // one step has been merged.
            QTimer::singleShot(0, &window, [&window, byClosing] {
                if (byClosing) {
                    window.close();
                } else {
                    auto* waiting = window.findChild<QProgressDialog*>();
                    QVERIFY(waiting != nullptr);
                    waiting->cancel();
                }
            });
            // A stopped import returns false.
            QVERIFY(!window.importRecords(file));
            QCOMPARE(window.exchangeStatus->text(),
                     QStringLiteral("記録の読み込みをやめました: 1200 件のうち %1 件を見て、%1 件を"
                                    "加えました")
                         .arg(step));
            // Exactly one step's answers stay in the file.
            QCOMPARE(rowsOnDisk(home), step);
            QVERIFY(window.importRecords(file));
            // Reading the file again adds the rest, with no answer twice: 1200 in all.
            QCOMPARE(rowsOnDisk(home), 1200);
        }
    }

    // Every name and answer typed can be recorded and read back: the fields take no more
    // than the records' file holds.
    void fieldsTakeNoMoreThanTheRecordsHold() {
        SeededSource source(24);
        PracticeWindow window(source, path_);
        for (QLineEdit* field :
             {static_cast<QLineEdit*>(window.answerField), window.pupilBox->lineEdit()}) {
            // 2000 あ are 6000 bytes in UTF-8; the field must keep some text, but no more than
            // kRecordedTextMaxBytes bytes of it.
            field->setText(QString(2000, QChar(u'あ')));
            QVERIFY(!field->text().isEmpty());
            QVERIFY(static_cast<std::size_t>(field->text().toUtf8().size()) <=
                    kRecordedTextMaxBytes);
        }
    }

  private:
    // Made once for the whole test case; initTestCase points XDG_CONFIG_HOME at it.
    QTemporaryDir config_;
    // A pointer, so init can replace the folder before each test.
    std::unique_ptr<QTemporaryDir> folder_;
    // The records' file in the current folder, set anew by init.
    QString path_;
};

// QTEST_MAIN makes the application and runs each private slot as a test, with init before each.
QTEST_MAIN(PracticeWindowTest)

#include "practice_window_test.moc"
