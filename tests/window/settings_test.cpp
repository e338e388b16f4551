// Where the window keeps its remembered choices: under the program's own name in the user's
// configuration folder, with the choices an earlier version kept elsewhere read once.

#include "settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "worksheet_dialog.h"

using namespace pelworth;

namespace {

const QString kTitle = QStringLiteral("worksheet/title");
const QString kEarlier = QStringLiteral("Unknown Organization/Pelworth.conf");

void writeTitle(const QString& path, const QString& title) {
    QSettings(path, QSettings::IniFormat).setValue(kTitle, title);
}

QString titleIn(const QString& path) {
    return QSettings(path, QSettings::IniFormat).value(kTitle).toString();
}

// The title a new worksheet dialog recalls; the dialog then makes a sheet titled `next`,
// which it remembers.
QString recalledTitle(const QString& next) {
    WorksheetDialog dialog;
    const QString recalled = dialog.titleEdit->text();
    dialog.titleEdit->setText(next);
    dialog.seedEdit->setText(QStringLiteral("1"));
    if (!dialog.worksheet()) return QStringLiteral("no worksheet");
    return recalled;
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row in a home folder of its own.
    void init() {
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("HOME", home_->path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }

    static void theChoicesAreKeptUnderTheProgramsName_data() {
        QTest::addColumn<QString>("xdgConfigHome");  // below the home folder; empty: unset
        QTest::addColumn<QString>("earlierTitle");   // empty: no earlier file
        QTest::addColumn<QString>("title");          // in the new file; empty: none yet
        QTest::addColumn<QString>("recalled");
        QTest::newRow("first run") << ""
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("XDG_CONFIG_HOME") << "xdg"
                                         << ""
                                         << ""
                                         << "";
        QTest::newRow("an earlier version's choices") << ""
                                                      << "一学期"
                                                      << ""
                                                      << "一学期";
        QTest::newRow("an earlier version's, XDG_CONFIG_HOME") << "xdg"
                                                               << "一学期"
                                                               << ""
                                                               << "一学期";
        QTest::newRow("the new file wins") << ""
                                           << "一学期"
                                           << "二学期"
                                           << "二学期";
    }
    void theChoicesAreKeptUnderTheProgramsName() const {
        QFETCH(QString, xdgConfigHome);
        QFETCH(QString, earlierTitle);
        QFETCH(QString, title);
        QFETCH(QString, recalled);
        const QDir config(
            home_->filePath(xdgConfigHome.isEmpty() ? QStringLiteral(".config") : xdgConfigHome));
        if (!xdgConfigHome.isEmpty()) qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString path = config.filePath(QStringLiteral("pelworth/pelworth.conf"));
        const QString earlier = config.filePath(kEarlier);
        QCOMPARE(Settings::path(), path);
        if (!earlierTitle.isEmpty()) writeTitle(earlier, earlierTitle);
        if (!title.isEmpty()) writeTitle(path, title);

        QCOMPARE(recalledTitle(QStringLiteral("三学期")), recalled);
        QCOMPARE(titleIn(path), QStringLiteral("三学期"));
        // The earlier file stays as it was, and is read no more.
        const QStringList expected =
            earlierTitle.isEmpty()
                ? QStringList{QStringLiteral("pelworth")}
                : QStringList{QStringLiteral("Unknown Organization"), QStringLiteral("pelworth")};
        QCOMPARE(config.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), expected);
        if (earlierTitle.isEmpty()) return;
        QCOMPARE(titleIn(earlier), earlierTitle);
        writeTitle(earlier, QStringLiteral("また一学期"));
        QCOMPARE(recalledTitle(QStringLiteral("四学期")), QStringLiteral("三学期"));
    }

  private:
    std::unique_ptr<QTemporaryDir> home_;
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
