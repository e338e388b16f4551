// The worksheet dialog on the offscreen platform: its fields give the worksheet, and what it
// saves is what pelworth-sheet makes from the same options and seed.

#include "worksheet_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

#include "form1.h"
#include "process.h"
#include "uniform_source.h"

using namespace pelworth;

Q_DECLARE_METATYPE(pelworth::worksheet::Key)
Q_DECLARE_METATYPE(pelworth::worksheet::Format)

namespace {

const std::string kSheet = PELWORTH_SHEET;

// The text of a PDF as pdftotext reads it.
std::string pdfText(const QString& path) {
    const auto folder = testing::scratchFolder("pdftotext");
    const testing::RunResult result =
        testing::run("pdftotext '" + path.toStdString() + "' -", folder);
    std::filesystem::remove_all(folder);
    return result.out;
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
    // Remembered choices go to a settings file of the test's own, never the user's.
    static void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
    }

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
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18} << false
            << 2 << ""
            << "1-18" << worksheet::Key::steps;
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
            dialog.seedEdit->setText(QStringLiteral("99"));
            QVERIFY(dialog.worksheet());
        }
        WorksheetDialog again;
        QVERIFY(again.levelBoxes[4]->isChecked() && again.levelBoxes[5]->isChecked());
        QVERIFY(!again.levelBoxes[0]->isChecked());
        QCOMPARE(again.countBox->value(), 12);
        QCOMPARE(again.keyBox->currentIndex(), 2);
        QCOMPARE(again.titleEdit->text(), QStringLiteral("二学期"));
        QVERIFY(again.seedEdit->text().isEmpty());
    }

    // The dialog draws through the same writer as the command line: the same text.
    static void savedPdfHasTheCommandLinesText() {
        QTemporaryDir folder;
        WorksheetDialog dialog;
        check(dialog, {2, 15, 17});
        dialog.randomBox->setChecked(false);
        dialog.countBox->setValue(3);
        dialog.versionsBox->setValue(2);
        dialog.keyBox->setCurrentIndex(1);
        dialog.columnsBox->setValue(2);
        dialog.titleEdit->clear();
        dialog.seedEdit->setText(QStringLiteral("31"));
        const QString fromDialog = folder.filePath(QStringLiteral("dialog.pdf"));
        QVERIFY(dialog.saveAs(fromDialog, worksheet::Format::pdf));

        const QString fromCli = folder.filePath(QStringLiteral("cli.pdf"));
        const auto scratch = testing::scratchFolder("cli");
        const testing::RunResult made = testing::run(
            kSheet +
                " --level 2,15,17 --count 3 --versions 2 --answers --columns 2 --seed 31 "
                "--format pdf --output '" +
                fromCli.toStdString() + "'",
            scratch);
        std::filesystem::remove_all(scratch);
        QCOMPARE(made.status, 0);
        const std::string text = pdfText(fromDialog);
        QVERIFY(text.find("(1)") != std::string::npos);
        QCOMPARE(text, pdfText(fromCli));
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
        const QString fromDialog = folder.filePath(QStringLiteral("dialog"));
        QVERIFY(dialog.saveAs(fromDialog, format));

        const QString fromCli = folder.filePath(QStringLiteral("cli"));
        const auto scratch = testing::scratchFolder("cli");
        const testing::RunResult made = testing::run(
            kSheet +
                " --level 3,16 --count 4 --versions 2 --steps --columns 2 --title 小テスト "
                "--seed 12 --format " +
                worksheet::formatName(format) + " --output '" + fromCli.toStdString() + "'",
            scratch);
        std::filesystem::remove_all(scratch);
        QCOMPARE(made.status, 0);
        QFile dialogFile(fromDialog);
        QFile cliFile(fromCli);
        QVERIFY(dialogFile.open(QIODevice::ReadOnly) && cliFile.open(QIODevice::ReadOnly));
        const QByteArray saved = dialogFile.readAll();
        QVERIFY(saved.contains("小テスト"));
        QCOMPARE(saved, cliFile.readAll());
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
            QVERIFY2(box->text().contains(
                         QStringLiteral("\u0F40\U00020000', which the sheet draws; install")),
                     qPrintable(box->text()));
            box->close();
        }
        QSettings().clear();  // the dialog remembers the title, which the tests after it lack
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
};

QTEST_MAIN(WorksheetDialogTest)

#include "worksheet_dialog_test.moc"
