// The worksheet dialog on the offscreen platform: its fields give the worksheet, and what it
// saves is what pelworth-sheet makes from the same options and seed.

#include "worksheet_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "form1.h"
#include "levels.h"
#include "pdf_text.h"
#include "process.h"
#include "settings.h"
#include "uniform_source.h"

using namespace pelworth;

Q_DECLARE_METATYPE(pelworth::worksheet::Key)
Q_DECLARE_METATYPE(pelworth::worksheet::Format)

namespace {

const std::string kSheet = PELWORTH_SHEET;

QList<int> everyLevel() {
    QList<int> levels;
    for (int level = 1; level <= kLevelCount; ++level) levels << level;
    return levels;
}

// The text of a PDF as pdftotext reads it.
std::string pdfText(const QString& path) {
    const auto folder = testing::scratchFolder("pdftotext");
    std::string text = testing::pdfText(path.toStdString(), folder);
    std::filesystem::remove_all(folder);
    return text;
}

// What pelworth-sheet saved, run in a folder of its own: its exit status, the bytes of the file
// of the one name it was given, and their text as pdftotext reads it, for a PDF.
struct Saved {
    int status = -1;
    std::string bytes;
    std::string pdfText;
};

// Runs pelworth-sheet with `args`, or a `command` for the shell (pelworth-sheet on its PATH),
// in a fresh folder, where the dialog's file, saved under the same name in a folder of its own,
// records the same command: the file's name without its folder.
Saved saveFromTheCommandLine(const std::string& args, const std::string& command = {}) {
    const auto scratch = testing::scratchFolder("cli");
    const auto made = scratch / "made";
    std::filesystem::create_directory(made);
    testing::writeFile(
        scratch / "run.sh",
        "cd " + made.string() + " && PATH=" + std::filesystem::path(kSheet).parent_path().string() +
            ":$PATH " + (command.empty() ? "pelworth-sheet " + args : command) + "\n");
    Saved saved;
    saved.status = testing::run("bash " + (scratch / "run.sh").string(), scratch).status;
    for (const auto& entry : std::filesystem::directory_iterator(made)) {
        saved.bytes = testing::readFile(entry.path());
        if (entry.path().extension() == ".pdf") {
            saved.pdfText = pdfText(QString::fromStdString(entry.path().string()));
        }
    }
    std::filesystem::remove_all(scratch);
    return saved;
}

void check(WorksheetDialog& dialog, std::initializer_list<int> levels) {
    for (QCheckBox* box : dialog.levelBoxes) box->setChecked(false);
    for (const int level : levels)
        dialog.levelBoxes[static_cast<std::size_t>(level - 1)]->setChecked(true);
}

}  // namespace

class WorksheetDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Remembered choices go to a settings folder of the test's own, never the user's.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", config_.path().toUtf8()); }

    static void fieldsGiveTheWorksheet_data() {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<bool>("random");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("levelList");
        QTest::addColumn<worksheet::Key>("chosenKey");
        QTest::newRow("one level, no key") << QList<int>{3} << false << 0 << ""
                                           << "3" << worksheet::Key::none;
        QTest::newRow("ranges and singles")
            << QList<int>{1, 2, 3, 7, 15, 16} << false << 1 << "小テスト"
            << "1-3,7,15-16" << worksheet::Key::answers;
        QTest::newRow("every level, worked solutions")
            << everyLevel() << false << 2 << ""
            << "1-" + QString::number(kLevelCount) << worksheet::Key::steps;
        QTest::newRow("random ignores the levels") << QList<int>{4} << true << 1 << ""
                                                   << "random" << worksheet::Key::answers;
    }
    static void fieldsGiveTheWorksheet() {
        QFETCH(QList<int>, levels);
        QFETCH(bool, random);
        QFETCH(int, key);
        QFETCH(QString, title);
        QFETCH(QString, levelList);
        QFETCH(worksheet::Key, chosenKey);
        WorksheetDialog dialog;
        for (QCheckBox* box : dialog.levelBoxes) box->setChecked(false);
        for (const int level : levels)
            dialog.levelBoxes[static_cast<std::size_t>(level - 1)]->setChecked(true);
        dialog.randomBox->setChecked(random);
        dialog.keyBox->setCurrentIndex(key);
        dialog.titleEdit->setText(title);
        dialog.countBox->setValue(7);
        dialog.versionsBox->setValue(3);
        dialog.columnsBox->setValue(4);
        dialog.spaceBox->setCurrentIndex(2);
        dialog.sizeBox->setCurrentIndex(1);
        dialog.seedEdit->setText(QStringLiteral("2026"));

        const auto chosen = dialog.worksheet();
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(chosen->levels.text()), levelList);
        QCOMPARE(chosen->levels.isRandom(), random);
        if (!random) {
            QCOMPARE(chosen->levels.levels(), std::vector<int>(levels.begin(), levels.end()));
        }
        QCOMPARE(chosen->count, 7);
        QCOMPARE(chosen->versions, 3);
        QCOMPARE(chosen->columns, std::optional<int>(4));
        QCOMPARE(chosen->space, worksheet::Space::large);
        QCOMPARE(chosen->size, worksheet::PrintSize::large);
        QCOMPARE(chosen->key, chosenKey);
        QCOMPARE(chosen->title.has_value(), !title.isEmpty());
        QCOMPARE(chosen->seed, std::optional<std::uint64_t>(2026));
    }

    // An empty seed field means a fresh sheet; the seed it got is shown, so that preview,
    // print and save make the same sheet, and it can be made again.
    static void anEmptySeedIsDrawnAndShown() {
        WorksheetDialog dialog;
        dialog.seedEdit->clear();
        const auto first = dialog.worksheet();
        QVERIFY(first && first->seed);
        QCOMPARE(dialog.seedEdit->text(), QString::number(*first->seed));
        QCOMPARE(dialog.worksheet()->seed, first->seed);
    }

    // The seed field takes exactly the seeds of --seed. Anything else, pasted or typed, is
    // refused with a note beside the field, and the seed already there stays.
    static void theSeedFieldTakesExactlyTheSeeds_data() {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("2^64 - 1") << "18446744073709551615" << true;
        QTest::newRow("2^64") << "18446744073709551616" << false;
        QTest::newRow("twenty nines") << "99999999999999999999" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("not digits") << "12a" << false;
        QTest::newRow("a space") << "42 " << false;
        QTest::newRow("full-width digits") << "４２" << false;
    }
    static void theSeedFieldTakesExactlyTheSeeds() {
        QFETCH(QString, seed);
        QFETCH(bool, taken);
        WorksheetDialog dialog;
        dialog.seedEdit->setText(QStringLiteral("7"));
        dialog.seedEdit->selectAll();
        QGuiApplication::clipboard()->setText(seed);
        dialog.seedEdit->paste();
        QCOMPARE(dialog.seedEdit->text(), taken ? seed : QStringLiteral("7"));
        QCOMPARE(dialog.seedNote->isVisibleTo(&dialog), !taken);
        const auto chosen = dialog.worksheet();
        QVERIFY(chosen);
        QCOMPARE(chosen->seed, std::optional<std::uint64_t>(taken ? seed.toULongLong() : 7));

        // Typed key by key (Qt Test types ASCII only): each key that would make no seed is
        // refused, and the field holds a seed throughout.
        if (std::ranges::any_of(seed, [](QChar c) { return c.unicode() > 0x7F; })) return;
        dialog.seedEdit->clear();
        QVERIFY(!dialog.seedNote->isVisibleTo(&dialog));
        const QSignalSpy refused(dialog.seedEdit, &QLineEdit::inputRejected);
        QTest::keyClicks(dialog.seedEdit, seed);
        QCOMPARE(dialog.seedEdit->text() == seed, taken);
        QCOMPARE(refused.isEmpty(), taken);
        QVERIFY(dialog.seedEdit->hasAcceptableInput());
    }

    // A seed set from outside the validator is not replaced by a fresh one: no sheet, a
    // message, and the field as it was.
    static void aSeedPastTheLimitIsNeverReplaced() {
        WorksheetDialog dialog;
        dialog.seedEdit->setText(QStringLiteral("18446744073709551616"));
        QVERIFY(!dialog.worksheet());
        QCOMPARE(dialog.seedEdit->text(), QStringLiteral("18446744073709551616"));
        QVERIFY(dialog.seedNote->isVisibleTo(&dialog));
        auto* box = dialog.findChild<QMessageBox*>();
        QVERIFY(box);
        QVERIFY(box->text().contains(QStringLiteral("18446744073709551615")));
    }

    static void noLevelNoSheet() {
        WorksheetDialog dialog;
        check(dialog, {});
        dialog.randomBox->setChecked(false);
        QVERIFY(!dialog.worksheet());
        QVERIFY(!dialog.saveButton->isEnabled());
        dialog.randomBox->setChecked(true);
        QVERIFY(dialog.saveButton->isEnabled());
    }

    static void choicesAreRememberedButNotTheSeed() {
        {
            WorksheetDialog dialog;
            check(dialog, {5, 6});
            dialog.countBox->setValue(12);
            dialog.keyBox->setCurrentIndex(2);
            dialog.titleEdit->setText(QStringLiteral("二学期"));
            dialog.spaceBox->setCurrentIndex(0);
            dialog.sizeBox->setCurrentIndex(1);
            dialog.seedEdit->setText(QStringLiteral("99"));
            QVERIFY(dialog.worksheet());
        }
        WorksheetDialog again;
        QVERIFY(again.levelBoxes[4]->isChecked() && again.levelBoxes[5]->isChecked());
        QVERIFY(!again.levelBoxes[0]->isChecked());
        QCOMPARE(again.countBox->value(), 12);
        QCOMPARE(again.keyBox->currentIndex(), 2);
        QCOMPARE(again.titleEdit->text(), QStringLiteral("二学期"));
        QCOMPARE(again.spaceBox->currentIndex(), 0);
        QCOMPARE(again.sizeBox->currentIndex(), 1);
        QVERIFY(again.seedEdit->text().isEmpty());
        // Kept by name, which means the same value however the lists grow.
        QCOMPARE(Settings().value(QStringLiteral("worksheet/key")).toString(),
                 QStringLiteral("steps"));
        QCOMPARE(Settings().value(QStringLiteral("worksheet/space")).toString(),
                 QStringLiteral("none"));
        QCOMPARE(Settings().value(QStringLiteral("worksheet/size")).toString(),
                 QStringLiteral("large"));
    }

    // Earlier versions kept each list's index, which was the value of its enumeration. Such a
    // number is read once, in the order the values had then, and kept again as the name.
    static void earlierIndicesAreKeptAgainAsNames_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("no key") << QStringLiteral("worksheet/key") << 0 << QStringLiteral("none");
        QTest::newRow("steps") << QStringLiteral("worksheet/key") << 2 << QStringLiteral("steps");
        QTest::newRow("past the list: the default")
            << QStringLiteral("worksheet/key") << 7 << QStringLiteral("answers");
        QTest::newRow("no room") << QStringLiteral("worksheet/space") << 0
                                 << QStringLiteral("none");
        QTest::newRow("large room")
            << QStringLiteral("worksheet/space") << 2 << QStringLiteral("large");
        QTest::newRow("large print")
            << QStringLiteral("worksheet/size") << 1 << QStringLiteral("large");
    }
    static void earlierIndicesAreKeptAgainAsNames() {
        QFETCH(QString, setting);
        QFETCH(int, index);
        QFETCH(QString, name);
        Settings().setValue(setting, index);
        {
            WorksheetDialog dialog;
            const QComboBox* box = setting.endsWith(QStringLiteral("key"))     ? dialog.keyBox
                                   : setting.endsWith(QStringLiteral("space")) ? dialog.spaceBox
                                                                               : dialog.sizeBox;
            QCOMPARE(box->currentData().toString(), name);
            QCOMPARE(Settings().value(setting).toString(), name);
        }
        // Read again as the name it now is.
        WorksheetDialog again;
        QCOMPARE(Settings().value(setting).toString(), name);
        Settings().clear();
    }

    // Each list shows the labels of the core's table, in its order.
    static void listsShowTheCoresLabels() {
        WorksheetDialog dialog;
        const auto expectLabels = [](const QComboBox* box, auto choices) {
            QCOMPARE(box->count(), qsizetype(choices.size()));
            for (std::size_t i = 0; i < choices.size(); ++i) {
                QCOMPARE(
                    box->itemText(int(i)),
                    QString::fromUtf8(choices[i].label.data(), qsizetype(choices[i].label.size())));
            }
        };
        expectLabels(dialog.keyBox, worksheet::keyListChoices());
        expectLabels(dialog.spaceBox, worksheet::spaceChoices());
        expectLabels(dialog.sizeBox, worksheet::sizeChoices());
    }

    // The dialog draws through the same writer as the command line: the same text, the room
    // to work and the size of print recorded in the footer's command.
    static void savedPdfHasTheCommandLinesText() {
        QTemporaryDir folder;
        WorksheetDialog dialog;
        check(dialog, {2, 15, 17});
        dialog.randomBox->setChecked(false);
        dialog.countBox->setValue(3);
        dialog.versionsBox->setValue(2);
        dialog.keyBox->setCurrentIndex(1);
        dialog.columnsBox->setValue(2);
        dialog.spaceBox->setCurrentIndex(0);
        dialog.sizeBox->setCurrentIndex(1);
        dialog.titleEdit->clear();
        dialog.seedEdit->setText(QStringLiteral("31"));
        const QString fromDialog = folder.filePath(QStringLiteral("sheet.pdf"));
        QVERIFY(dialog.saveAs(fromDialog, worksheet::Format::pdf));

        const auto cli = saveFromTheCommandLine(
            "--level 2,15,17 --count 3 --versions 2 --answers --columns 2 --seed 31 --space none "
            "--size large --format pdf --output sheet.pdf");
        QCOMPARE(cli.status, 0);
        const std::string text = pdfText(fromDialog);
        QVERIFY(text.find("(1)") != std::string::npos);
        QVERIFY(text.find("--space none") != std::string::npos);
        QCOMPARE(text, cli.pdfText);
    }

    // The command a saved PDF records makes the same sheet, run as written in a terminal: the
    // file of the name it was saved under, in the folder the command runs in.
    static void theRecordedCommandRunsAsWritten() {
        QTemporaryDir folder;
        WorksheetDialog dialog;
        check(dialog, {4});
        dialog.countBox->setValue(2);
        dialog.versionsBox->setValue(1);
        dialog.keyBox->setCurrentIndex(0);
        // Large print, more room and a title: the command goes on over two lines.
        dialog.spaceBox->setCurrentIndex(2);
        dialog.sizeBox->setCurrentIndex(1);
        dialog.titleEdit->setText(QStringLiteral("二学期 期末の復習 — １次方程式のすべての形"));
        dialog.seedEdit->setText(QStringLiteral("7"));
        const QString saved = folder.filePath(QStringLiteral("二学期 1.pdf"));
        QVERIFY(dialog.saveAs(saved, worksheet::Format::pdf));
        const std::string text = pdfText(saved);
        const std::string command = testing::footerCommand(text);
        QVERIFY2(command.find(" \\\n") != std::string::npos &&
                     command.ends_with("--output '二学期 1.pdf'"),
                 command.c_str());

        const auto cli = saveFromTheCommandLine("", command);
        QCOMPARE(cli.status, 0);
        QCOMPARE(cli.pdfText, text);
        Settings().clear();  // the choices of large print and a title, which later tests lack
    }

    // The pupil's page and every export from the dialog are the command line's, byte for
    // byte.
    static void savedFilesAreTheCommandLines_data() {
        QTest::addColumn<worksheet::Format>("format");
        QTest::newRow("html") << worksheet::Format::html;
        for (const WorksheetDialog::ExportFormat& format : WorksheetDialog::exportFormats()) {
            QTest::newRow(worksheet::formatName(format.format).c_str()) << format.format;
        }
    }
    static void savedFilesAreTheCommandLines() {
        QFETCH(worksheet::Format, format);
        QTemporaryDir folder;
        WorksheetDialog dialog;
        check(dialog, {3, 16});
        dialog.randomBox->setChecked(false);
        dialog.countBox->setValue(4);
        dialog.versionsBox->setValue(2);
        dialog.keyBox->setCurrentIndex(2);
        dialog.titleEdit->setText(QStringLiteral("小テスト"));
        dialog.seedEdit->setText(QStringLiteral("12"));
        const QString fromDialog = folder.filePath(QStringLiteral("sheet"));
        QVERIFY(dialog.saveAs(fromDialog, format));

        const auto cli = saveFromTheCommandLine(
            "--level 3,16 --count 4 --versions 2 --steps --columns 2 --title 小テスト --seed 12 "
            "--format " +
            worksheet::formatName(format) + " --output sheet");
        QCOMPARE(cli.status, 0);
        QFile dialogFile(fromDialog);
        QVERIFY(dialogFile.open(QIODevice::ReadOnly));
        const QByteArray saved = dialogFile.readAll();
        QVERIFY(saved.contains("小テスト"));
        QCOMPARE(saved.toStdString(), cli.bytes);
    }

    static void anUnwritablePathGivesTheReasonAndNoFile() {
        QTemporaryDir folder;
        WorksheetDialog dialog;
        check(dialog, {1});
        const QString path = folder.filePath(QStringLiteral("missing/sheet.pdf"));
        QVERIFY(!dialog.saveAs(path, worksheet::Format::pdf));
        QVERIFY(!QFile::exists(path));
        auto* box = dialog.findChild<QMessageBox*>();
        QVERIFY(box != nullptr);
        QVERIFY2(box->text().contains(QStringLiteral("No such file or directory")),
                 qPrintable(box->text()));
        box->close();
    }

    // A title that no installed font has is refused as pelworth-sheet refuses it, saved or
    // printed: the message names the characters, and no file is left.
    static void aTitleNoFontHasIsRefusedWithTheMessage() {
        if (std::system("fc-list :charset=f40 | grep -q . || fc-list :charset=20000 | grep -q .") ==
            0) {
            QSKIP("a font here has U+0F40 or U+20000");
        }
        QTemporaryDir folder;
        WorksheetDialog dialog;
        check(dialog, {1});
        dialog.titleEdit->setText(QStringLiteral("\u0F40 \U00020000"));
        const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
        QVERIFY(!dialog.saveAs(path, worksheet::Format::pdf));
        QVERIFY(!QFile::exists(path));
        QPrinter printer;
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        QVERIFY(!dialog.paintPages(printer));
        const QList<QMessageBox*> boxes = dialog.findChildren<QMessageBox*>();
        QCOMPARE(boxes.size(), 2);
        for (QMessageBox* box : boxes) {
            QVERIFY2(box->text().contains(QStringLiteral(
                         "no installed font has '\u0F40\U00020000', which the title")),
                     qPrintable(box->text()));
            box->close();
        }
        Settings().clear();  // the dialog remembers the title, which the tests after it lack
    }

    // The preview shows the pages the PDF has: problems of each version, then the keys.
    static void previewHasThePagesOfThePdf() {
        WorksheetDialog dialog;
        check(dialog, {1});
        dialog.countBox->setValue(10);
        dialog.versionsBox->setValue(3);
        dialog.keyBox->setCurrentIndex(1);
        dialog.seedEdit->setText(QStringLiteral("5"));
        QPrinter printer;
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
                         [&](QPrinter* device) { QVERIFY(dialog.paintPages(*device)); });
        preview.updatePreview();
        QCOMPARE(preview.pageCount(), 4);  // three sheets of one page, one page of keys
    }

    // Ctrl+P and the right-click menu open the dialog; the window keeps its layout.
    static void controlPOpensTheDialog() {
        SeededSource source(1);
        Form1 form(source);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
        auto* dialog = form.findChild<WorksheetDialog*>();
        QVERIFY(dialog != nullptr && dialog->isVisible());
        QCOMPARE(form.size(), QSize(347, 209));
        QCOMPARE(form.contextMenuPolicy(), Qt::ActionsContextMenu);
        const QList<QAction*> actions = form.actions();
        QVERIFY(std::any_of(actions.begin(), actions.end(), [](const QAction* action) {
            return action->text() == QStringLiteral("プリントを作る…") &&
                   action->shortcut() == QKeySequence::Print;
        }));
        dialog->close();
    }

  private:
    QTemporaryDir config_;
};

QTEST_MAIN(WorksheetDialogTest)

#include "worksheet_dialog_test.moc"
