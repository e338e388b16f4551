// Qt's own dialogs speak Japanese under any locale once the program has loaded Qt's
// translations (run under LANG=C).

#include "qt_translations.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelworth;

class QtTranslationsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Qt's file dialog keeps its state in a settings file of its own: in a folder of the
        // test's, not the user's.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        QVERIFY(QLocale().language() != QLocale::Japanese);
        QVERIFY(installQtTranslations(*QCoreApplication::instance()));
    }

    static void standardButtons_data() {
        QTest::addColumn<QDialogButtonBox::StandardButton>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancel") << QDialogButtonBox::Cancel << QStringLiteral("キャンセル");
        QTest::newRow("close") << QDialogButtonBox::Close << QStringLiteral("閉じる");
        QTest::newRow("yes") << QDialogButtonBox::Yes << QStringLiteral("はい(Y)");
    }
    // The mnemonic stays in the text, in brackets, as Japanese programs write it.
    static void standardButtons() {
        QFETCH(QDialogButtonBox::StandardButton, button);
        QFETCH(QString, text);
        QDialogButtonBox box(button);
        QCOMPARE(box.button(button)->text().remove('&'), text);
    }

    static void fileDialogIsJapanese() {
        QFileDialog dialog(nullptr, QStringLiteral("CSV で保存"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList texts;
        for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
            texts << button->text().remove('&');
        }
        QVERIFY2(texts.contains(QStringLiteral("キャンセル")), qPrintable(texts.join(',')));
        QVERIFY2(texts.contains(QStringLiteral("保存(S)")), qPrintable(texts.join(',')));
    }

    static void printPreviewIsJapanese() {
        QPrintPreviewDialog dialog;
        QStringList texts;
        for (const QAction* action : dialog.findChildren<QAction*>()) texts << action->text();
        QVERIFY2(texts.contains(QStringLiteral("印刷")), qPrintable(texts.join(',')));
        QVERIFY(!texts.contains(QStringLiteral("Print")));
    }

  private:
    QTemporaryDir config_;
};

QTEST_MAIN(QtTranslationsTest)

#include "qt_translations_test.moc"
