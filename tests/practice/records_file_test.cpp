// The records' exchange file between real SQLite records: written out, read into other
// records without duplicates, and every refused file leaving the records as they were.

#include "records_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "answers_file.h"
#include "records_summary.h"
#include "row_name.h"

namespace pelworth {
namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "practice_tests";
    static char* argv[] = {name, nullptr};
    static const QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
}

// Every row as another program reads it, through a connection of the test's own.
QStringList rowsOf(const QString& path, const QString& sql = QStringLiteral(
                                            "SELECT pupil, level, equation, typed, correct,"
                                            " seconds, answered_at, attempt FROM answers"
                                            " ORDER BY id")) {
    QStringList rows;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < 8; ++i) fields << query.value(i).toString();
            rows << fields.join('|');
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return rows;
}

void runSql(const QString& path, const QString& sql) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("run"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("run"));
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

AnswerRow answer(const QString& pupil, int level, const QString& typed, const QString& at,
                 bool right = true, int attempt = 1) {
    return {pupil,
            level,
            QStringLiteral("3x＝12"),
            typed,
            right,
            2.5,
            QDateTime::fromString(at, Qt::ISODate),
            attempt};
}

class ExchangeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureApplication();
        ASSERT_TRUE(folder_.isValid());
    }
    QString path(const QString& name) const { return folder_.filePath(name); }
    QTemporaryDir folder_;
};

TEST_F(ExchangeFileTest, ReadIntoOtherRecordsAsTheyWere) {
    const QString school = path(QStringLiteral("school.sqlite"));
    const QString home = path(QStringLiteral("home.sqlite"));
    const QString file = path(QStringLiteral("さくら.jsonl"));
    {
        PracticeRecords records(school);
        ASSERT_TRUE(records.isOpen()) << records.error().toStdString();
        records.add(answer(QStringLiteral("さくら"), 3, QStringLiteral("5"),
                           QStringLiteral("2025-04-10T09:15:02+09:00"), false));
        records.add(answer(QStringLiteral("さくら"), 3, QStringLiteral("４"),
                           QStringLiteral("2025-04-10T09:15:09+09:00"), true, 2));
        records.add(answer(QStringLiteral("=cmd|' /C calc'!A0"), 17, QStringLiteral("-3"),
                           QStringLiteral("2025-04-11T10:00:00-04:00")));
        ASSERT_EQ(exportAnswers(records, file), QString());
    }
    PracticeRecords records(home);
    const ImportOutcome outcome = importAnswers(records, file);
    ASSERT_EQ(outcome.error, QString());
    EXPECT_EQ(outcome.read, 3);
    EXPECT_EQ(outcome.added, 3);
    EXPECT_EQ(rowsOf(home), rowsOf(school));
    EXPECT_EQ(records.recentCounted(QStringLiteral("さくら"), 3), std::vector<bool>{false});
}

TEST_F(ExchangeFileTest, TheSameAnswersAreNotAddedTwice) {
    const QString tablet = path(QStringLiteral("tablet.sqlite"));
    const QString desktop = path(QStringLiteral("desktop.sqlite"));
    const QString there = path(QStringLiteral("there.jsonl"));
    const QString back = path(QStringLiteral("back.jsonl"));
    PracticeRecords fromTablet(tablet);
    fromTablet.add(answer(QStringLiteral("ゆき"), 1, QStringLiteral("4"),
                          QStringLiteral("2025-05-01T08:00:00+09:00")));
    fromTablet.add(answer(QStringLiteral("ゆき"), 2, QStringLiteral("4"),
                          QStringLiteral("2025-05-01T08:01:00+09:00")));
    ASSERT_EQ(exportAnswers(fromTablet, there), QString());

    PracticeRecords onDesktop(desktop);
    // One of them is there already, and one of the desktop's own differs only in its moment.
    onDesktop.add(answer(QStringLiteral("ゆき"), 1, QStringLiteral("4"),
                         QStringLiteral("2025-05-01T08:00:00+09:00")));
    onDesktop.add(answer(QStringLiteral("ゆき"), 1, QStringLiteral("4"),
                         QStringLiteral("2025-05-02T08:00:00+09:00")));
    ImportOutcome outcome = importAnswers(onDesktop, there);
    ASSERT_EQ(outcome.error, QString());
    EXPECT_EQ(outcome.added, 1);
    EXPECT_EQ(describe(outcome),
              QStringLiteral(
                  "記録を読み込みました: 2 件のうち 1 件を加えました（1 件はもうありました）"));
    EXPECT_EQ(rowsOf(desktop).size(), 3);
    outcome = importAnswers(onDesktop, there);
    EXPECT_EQ(outcome.added, 0);
    EXPECT_EQ(rowsOf(desktop).size(), 3);

    // And back: the tablet gains the desktop's own answer only.
    ASSERT_EQ(exportAnswers(onDesktop, back), QString());
    outcome = importAnswers(fromTablet, back);
    EXPECT_EQ(outcome.read, 3);
    EXPECT_EQ(outcome.added, 1);
    QStringList a = rowsOf(tablet);
    QStringList b = rowsOf(desktop);
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
}

TEST_F(ExchangeFileTest, AFileWithTheSameAnswerTwiceAddsItOnce) {
    RecordedAnswer one{"ゆき", 1, "3x＝12", "4", true, 1, "2025-05-01T08:00:00+09:00", 1};
    // The same equation answered alike in the same second once more: another answer.
    RecordedAnswer next = one;
    next.seconds = 1.75;
    writeFile(path(QStringLiteral("twice.jsonl")),
              QByteArray::fromStdString(writeExchange({one, next, one}).bytes));
    PracticeRecords records(path(QStringLiteral("r.sqlite")));
    const ImportOutcome outcome = importAnswers(records, path(QStringLiteral("twice.jsonl")));
    EXPECT_EQ(outcome.read, 3);
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(rowsOf(path(QStringLiteral("r.sqlite"))).size(), 2);
}

// Seconds as the browser measures them (to the microsecond, 16 or 17 digits) come back from
// the file as the same double: read otherwise, an answer would come back as another one and
// be stored twice.
TEST_F(ExchangeFileTest, SecondsReadBackExactlyAsWritten) {
    std::vector<RecordedAnswer> answers;
    for (int i = 1; i <= 200; ++i) {
        answers.push_back({"ゆき", 1, "x＝1", "1", true, 4.0 + i / 7.0 + i * 1e-9,
                           "2025-05-01T08:00:00+09:00", 1});
    }
    const std::string file = writeExchange(answers).bytes;
    const ExchangeRead read = readExchange(file);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.answers, answers);
    EXPECT_EQ(writeExchange(read.answers).bytes, file);
}

// Year 0000 is no day a calendar shows: refused, as every other impossible date is.
TEST_F(ExchangeFileTest, YearZeroIsRefused) {
    EXPECT_FALSE(isAnsweredAt("0000-01-01T00:00:00+09:00"));
    EXPECT_TRUE(isAnsweredAt("0001-01-01T00:00:00+09:00"));
    // The writer leaves such an answer out, and the reader refuses a file that has one.
    const ExchangeWrite left =
        writeExchange({{"ゆき", 1, "x＝1", "1", true, 1, "0000-05-01T08:00:00+09:00", 1}});
    EXPECT_EQ(left.leftOut, 1U);
    std::string file =
        writeExchange({{"ゆき", 1, "x＝1", "1", true, 1, "0001-05-01T08:00:00+09:00", 1}}).bytes;
    file.replace(file.find("0001-05-01"), 4, "0000");
    EXPECT_FALSE(readExchange(file).ok());
}

// A step of a merge that fails half-way (here a trigger refuses one row) adds nothing of it.
TEST_F(ExchangeFileTest, AStepOfAMergeIsOneTransaction) {
    const QString file = path(QStringLiteral("r.sqlite"));
    {
        PracticeRecords records(file);
        records.add(answer(QStringLiteral("ゆき"), 1, QStringLiteral("4"),
                           QStringLiteral("2025-05-01T08:00:00+09:00")));
    }
    runSql(file, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON answers"
                                " WHEN NEW.pupil = 'だめ' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    const QStringList before = rowsOf(file);
    PracticeRecords records(file);
    ASSERT_TRUE(records.isOpen()) << records.error().toStdString();
    const PracticeRecords::Merged merged = records.merge({
        {"ゆき", 2, "x＝1", "1", true, 1, "2025-05-03T08:00:00+09:00", 1},
        {"だめ", 2, "x＝1", "1", true, 1, "2025-05-03T08:00:00+09:00", 1},
    });
    EXPECT_EQ(merged.added, 0);
    EXPECT_EQ(merged.checked, 0);
    EXPECT_EQ(merged.error, records.error());
    EXPECT_FALSE(records.error().isEmpty());
    EXPECT_FALSE(records.error().contains('\n'));
    EXPECT_EQ(rowsOf(file), before);
}

struct BadFileCase {
    std::string name;
    QByteArray bytes;
    QString says;
};

class BadFileTest : public ExchangeFileTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileTest, ChangesNothingAndSaysWhyInOneLine) {
    const QString records = path(QStringLiteral("r.sqlite"));
    const QString file = path(QStringLiteral("bad.jsonl"));
    {
        PracticeRecords open(records);
        open.add(answer(QStringLiteral("ゆき"), 1, QStringLiteral("4"),
                        QStringLiteral("2025-05-01T08:00:00+09:00")));
    }
    writeFile(file, GetParam().bytes);
    const QStringList before = rowsOf(records);
    PracticeRecords open(records);
    const ImportOutcome outcome = importAnswers(open, file);
    EXPECT_EQ(outcome.added, 0);
    EXPECT_TRUE(outcome.error.contains(GetParam().says)) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.error.contains('\n'));
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("bad.jsonl")));
    EXPECT_EQ(rowsOf(records), before);
    EXPECT_EQ(contents(file), GetParam().bytes) << "the file read is left as it was";
}

QByteArray good() {
    return QByteArray::fromStdString(
        writeExchange({
                          {"ゆき", 1, "3x＝12", "4", true, 1, "2025-05-01T08:00:00+09:00", 1},
                          {"ゆき", 2, "x＝1", "1", true, 1, "2025-05-03T08:00:00+09:00", 1},
                      })
            .bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileTest,
    ::testing::Values(
        BadFileCase{"Truncated", good().left(good().size() - 20), QStringLiteral("途中で切れて")},
        BadFileCase{"LastAnswerCut",
                    good().left(good().indexOf('\n', good().indexOf('\n') + 1) + 1),
                    QStringLiteral("2 件のはずが 1 件")},
        BadFileCase{"NewerVersion", good().replace("\"version\":1", "\"version\":7"),
                    QStringLiteral("新しい版")},
        BadFileCase{"Hostile",
                    good().replace("\"level\":2", "\"level\":2,\"id\":1); DROP TABLE answers;--"),
                    QStringLiteral("3 行目")},
        BadFileCase{"Csv", QByteArray("\xEF\xBB\xBF名前,レベル\r\n"),
                    QStringLiteral("Pelworth の記録のファイルではありません")},
        BadFileCase{"Empty", QByteArray(), QStringLiteral("空のファイル")}),
    testing::rowName);

TEST_F(ExchangeFileTest, WhatIsNoPlainFileIsNeverOpened) {
    PracticeRecords records(path(QStringLiteral("r.sqlite")));
    const QString fifo = path(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString notPlain = QStringLiteral("ふつうのファイルではありません");
    for (const auto& [bad, says] : {std::pair{fifo, notPlain}, std::pair{folder_.path(), notPlain},
                                    std::pair{path(QStringLiteral("missing.jsonl")),
                                              QStringLiteral("ファイルがありません")}}) {
        const ImportOutcome outcome = importAnswers(records, bad);
        EXPECT_TRUE(outcome.error.contains(says)) << outcome.error.toStdString();
    }
    EXPECT_TRUE(rowsOf(path(QStringLiteral("r.sqlite"))).isEmpty());
}

TEST_F(ExchangeFileTest, AnExportThatCannotBeWrittenLeavesNoFile) {
    PracticeRecords records(path(QStringLiteral("r.sqlite")));
    records.add(answer(QStringLiteral("ゆき"), 1, QStringLiteral("4"),
                       QStringLiteral("2025-05-01T08:00:00+09:00")));
    const QString target = path(QStringLiteral("no-folder/out.jsonl"));
    const QString error = exportAnswers(records, target);
    EXPECT_TRUE(error.startsWith(QStringLiteral("記録を書き出せません"))) << error.toStdString();
    EXPECT_FALSE(error.contains('\n'));
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
}  // namespace pelworth
