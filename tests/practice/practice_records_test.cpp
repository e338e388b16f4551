// The practice records against real SQLite files: written at once, read back, brought up from
// an older schema, and files that cannot be used left exactly as they were.

#include "practice_records.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QVariant>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "answers_csv.h"
#include "records_summary.h"
#include "row_name.h"

namespace pelworth {
namespace {

// Qt SQL loads its drivers through the application object.
void ensureApplication() {
    // QCoreApplication keeps references to argc and argv rather than copies, so both live in
    // statics that outlast it.
    static int argc = 1;
    static char name[] = "practice_tests";
    static char* argv[] = {name, nullptr};
    // A function-local static, so only the first SetUp in the process builds the application;
    // every later test finds it already made and reuses it.
    static const QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// equal in the before-and-after checks below.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper records a fatal failure and returns from this helper only; the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs SQL on a connection of the test's own, apart from the records' one.
std::vector<QVariantList> query(const QString& path, const QString& sql) {
    // The sql text is cut at every ';' and each piece runs as its own statement. Rows from all the
    // statements are gathered into one list, in the order they come.
    std::vector<QVariantList> rows;
    {
        // The connection is named "test" so that it does not take the place of the default one.
        // The inner block ends db before removeDatabase, which Qt requires while no QSqlDatabase
        // still refers to the connection.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test"));
        db.setDatabaseName(path);
        // EXPECT rather than ASSERT: if the open fails, each statement still runs and reports its
        // own failure.
        EXPECT_TRUE(db.open());
        for (const QString& statement : sql.split(';', Qt::SkipEmptyParts)) {
            QSqlQuery q(db);
            // The failing statement is printed with the failure, since one call can run several.
            EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
            while (q.next()) {
                QVariantList row;
                // Every column of the current row is copied in order, so callers index rows[r][c]
                // by the SELECT's column order.
                for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
                rows.push_back(row);
            }
        }
        db.close();
    }
    // Removing the name lets the next call add a connection called "test" again without a
    // duplicate-name warning.
    QSqlDatabase::removeDatabase(QStringLiteral("test"));
    return rows;
}

// Each answer a row of its own: rows alike in every column are one answer, so each takes its
// own time to the microsecond, as answers given one after another do.
AnswerRow row(const QString& pupil, int level, bool right, const QString& at = {},
              int attempt = 1) {
    // The counter is shared by every test in the process, so each row gets a different time taken:
    // the first call gives 12.500001, the second 12.500002. Two rows with the same pupil, level
    // and moment therefore still differ. The CSV tests below expect these times written as 12.5.
    // With no `at`, the answer is stamped with the current local time; otherwise the ISO text is
    // parsed together with its offset. A right answer is typed as "4", a wrong one as "5".
    static int made = 0;
    return {pupil,
            level,
            QStringLiteral("3x＝12"),
            right ? QStringLiteral("4") : QStringLiteral("5"),
            right,
            12.5 + 1e-6 * ++made,
            at.isEmpty() ? QDateTime::currentDateTime() : QDateTime::fromString(at, Qt::ISODate),
            attempt};
}

// A message for the window: one line, Japanese, with no English from SQLite or Qt. Names of
// files (isolated) and of SQLite, WAL and Pelworth may appear.
bool isJapaneseLine(QString message) {
    static const QRegularExpression names(
        QStringLiteral("\u2068[^\u2069]*\u2069|SQLite|WAL|"
                       "Pelworth|libqt6sql6-sqlite|Qt"));
    message.remove(names);
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    // A message that was nothing but allowed names ends up empty and is rejected, as is any
    // message spanning two lines.
    return !message.isEmpty() && !message.contains('\n') && !message.contains(latin);
}

// The CSV as 成績 saves it: the practice library's over the answers read back.
std::optional<QString> csvOf(const PracticeRecords& records) {
    // Returning nullopt when the read fails lets a test tell failed reading apart from an empty
    // CSV.
    const auto answers = records.answers();
    if (!answers) return std::nullopt;
    return QString::fromStdString(answersCsv(*answers));
}

// Each test gets a fresh temporary folder, which QTemporaryDir removes when the fixture is
// destroyed. path_ names a file that does not exist yet; SetUp does not create it.
class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureApplication();
        ASSERT_TRUE(folder_.isValid());
        // Tests that need other paths, such as a copy or a CSV, build them in the same folder so
        // they are removed with it.
        path_ = folder_.filePath(QStringLiteral("practice.sqlite"));
    }
    QTemporaryDir folder_;
    QString path_;
};

TEST_F(RecordsTest, AnAnswerIsOnDiskBeforeAddReturns) {
    PracticeRecords records(path_);
    ASSERT_TRUE(records.isOpen()) << records.error().toStdString();
    ASSERT_TRUE(records.add(row(QStringLiteral("さくら"), 3, true)));
    // Another connection, as another program or a restart after a power cut would read it.
    const auto rows = query(path_, QStringLiteral("SELECT pupil, level, correct FROM answers"));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("さくら"));
    EXPECT_EQ(rows[0][1].toInt(), 3);
    // The correct flag is stored as the integer 1, not as text.
    EXPECT_EQ(rows[0][2].toInt(), 1);
    // The journal mode is read through a second connection, so the test shows WAL is recorded in
    // the file itself, not just set on the records' own connection.
    EXPECT_EQ(query(path_, QStringLiteral("PRAGMA journal_mode"))[0][0].toString(),
              QStringLiteral("wal"));
}

TEST_F(RecordsTest, ReopenedRecordsReadBack) {
    {
        // The block closes the first object before the file is opened again, so everything read
        // afterwards comes from disk.
        PracticeRecords records(path_);
        records.add(
            row(QStringLiteral("たろう"), 1, true, QStringLiteral("2025-04-10T09:00:00+09:00")));
        records.add(
            row(QStringLiteral("たろう"), 1, false, QStringLiteral("2025-04-11T09:00:00+09:00")));
        records.add(
            row(QStringLiteral("たろう"), 1, true, QStringLiteral("2025-04-11T09:01:00+09:00"), 2));
        records.add(
            row(QStringLiteral("はなこ"), 2, true, QStringLiteral("2025-04-12T10:00:00+09:00")));
    }
    PracticeRecords records(path_);
    ASSERT_TRUE(records.isOpen()) << records.error().toStdString();
    // はなこ comes first even though た sorts before は by code point; her answer, on 04-12, is the
    // latest of the four.
    EXPECT_EQ(records.pupils(), (QStringList{QStringLiteral("はなこ"), QStringLiteral("たろう")}));
    // たろう's two first tries are given oldest first, 04-10 right and then 04-11 wrong. The
    // attempt-2 answer at 09:01 is not among them.
    EXPECT_EQ(records.recentCounted(QStringLiteral("たろう"), 1), (std::vector<bool>{true, false}));
    // The day summary does count the retry: 04-11 holds the wrong first try and the right second
    // one, so 2 answers and 1 right.
    const std::vector<DaySummary> days = byDay(*records.answers(), "たろう", 1);
    ASSERT_EQ(days.size(), 2U);
    EXPECT_EQ(days[0].day, "2025-04-10");
    EXPECT_EQ(days[1].answers, 2);
    EXPECT_EQ(days[1].right, 1);
}

// ---- Statistics per pupil and level ----

struct StatsCase {
    // Used by rowName to name each case, so it must be a valid test-name fragment.
    std::string name;
    std::vector<bool> counted;  // attempt-1 answers, oldest first
    int retries;                // right second tries added after them
    int answers;
    int right;
    bool passed;
};

class StatsTest : public RecordsTest, public ::testing::WithParamInterface<StatsCase> {};

// Pupil A's answers are all at level 7. The retries share a fixed 2030 time, and B's single wrong
// answer gives a second summary row to check.
TEST_P(StatsTest, AnswersShareAndPassing) {
    const StatsCase& c = GetParam();
    PracticeRecords records(path_);
    for (const bool right : c.counted) records.add(row(QStringLiteral("A"), 7, right));
    for (int i = 0; i < c.retries; ++i) {
        // Retries are attempt 2 and are stamped later than every first try.
        records.add(row(QStringLiteral("A"), 7, true, QStringLiteral("2030-01-02T08:00:00"), 2));
    }
    records.add(row(QStringLiteral("B"), 7, false));
    // 成績 as the window shows it: the practice library's over the answers read back.
    const std::vector<LevelSummary> stats = summarize(*records.answers());
    ASSERT_EQ(stats.size(), 2U);
    EXPECT_EQ(stats[0].pupil, "A");
    EXPECT_EQ(stats[0].level, 7);
    EXPECT_EQ(stats[0].answers, c.answers);
    EXPECT_EQ(stats[0].right, c.right);
    EXPECT_EQ(stats[0].passed, c.passed);
    // B answered once, wrongly, with row()'s default of now, so B has not passed and was last
    // practised today.
    EXPECT_FALSE(stats[1].passed);
    EXPECT_EQ(stats[1].lastPractised, QDate::currentDate().toString(Qt::ISODate).toStdString());
}

// With eight of eight right A passes, but seven of seven does not. Three right retries on top of
// seven right first tries still do not pass. In lastTenOnly the first of the eleven first tries
// falls outside the last ten, which then hold only seven right, so eight right overall do not
// pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatsTest,
    ::testing::Values(StatsCase{"eightRight", std::vector<bool>(8, true), 0, 8, 8, true},
                      StatsCase{"sevenRight", std::vector<bool>(7, true), 0, 7, 7, false},
                      StatsCase{"retriesDoNotPass", std::vector<bool>(7, true), 3, 10, 10, false},
                      StatsCase{
                          "lastTenOnly",
                          {true, true, true, true, true, true, true, true, false, false, false},
                          0,
                          11,
                          8,
                          false}),
    testing::rowName);

TEST_F(RecordsTest, DeletingAPupilKeepsTheOthers) {
    PracticeRecords records(path_);
    records.add(row(QStringLiteral("A"), 1, true));
    records.add(row(QStringLiteral("B"), 1, true));
    // Deleting a pupil removes every row of theirs; the returned flag reports success.
    ASSERT_TRUE(records.deletePupil(QStringLiteral("A")));
    EXPECT_EQ(records.pupils(), QStringList{QStringLiteral("B")});
}

TEST_F(RecordsTest, NamesAreDataNotSql) {
    // A quote followed by SQL: if names were pasted into statements, this add would drop the
    // table.
    const QString name = QStringLiteral("x'); DROP TABLE answers; --");
    PracticeRecords records(path_);
    ASSERT_TRUE(records.add(row(name, 1, true)));
    // '%' is the LIKE wildcard. The delete below must remove only the pupil named "%", not every
    // pupil.
    ASSERT_TRUE(records.add(row(QStringLiteral("%"), 1, true)));
    EXPECT_EQ(records.pupils(), (QStringList{QStringLiteral("%"), name}));
    ASSERT_TRUE(records.deletePupil(QStringLiteral("%")));
    EXPECT_EQ(records.pupils(), QStringList{name});
}

// ---- CSV ----

struct CsvFieldCase {
    std::string name;
    QString field;
    QString written;
};

// Only csvField is tested here, so this fixture needs no records file or application.
class CsvFieldTest : public ::testing::TestWithParam<CsvFieldCase> {};

TEST_P(CsvFieldTest, QuotedWhereNeeded) {
    // Each case gives a field and the exact text it must come out as.
    EXPECT_EQ(csvField(GetParam().field), GetParam().written);
}

// A field is quoted when it holds a comma, a quote, CR or LF, and quotes inside it are doubled.
// The full-width comma and full-width minus are ordinary text. A leading =, +, -, @, tab or CR
// gets a ' in front, and quoting is applied after that, so "\r=1" becomes "'\r=1" in quotes. Plain
// signed numbers such as -3, +3 and -12.5 keep their sign unmarked, and '=' inside a field changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFieldTest,
    ::testing::Values(
        CsvFieldCase{"plain", QStringLiteral("さくら"), QStringLiteral("さくら")},
        CsvFieldCase{"comma", QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
        CsvFieldCase{"quote", QStringLiteral("a\"b"), QStringLiteral("\"a\"\"b\"")},
        CsvFieldCase{"lineBreak", QStringLiteral("a\nb"), QStringLiteral("\"a\nb\"")},
        CsvFieldCase{"carriageReturn", QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")},
        CsvFieldCase{"fullWidthCommaIsText", QStringLiteral("a，b"), QStringLiteral("a，b")},
        CsvFieldCase{"empty", QString(), QString()},
        // What a spreadsheet would run as a formula is made text with a leading '.
        CsvFieldCase{"equals", QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
        CsvFieldCase{"plus", QStringLiteral("+cmd"), QStringLiteral("'+cmd")},
        CsvFieldCase{"minus", QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        CsvFieldCase{"at", QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        CsvFieldCase{"tab", QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
        CsvFieldCase{"carriageReturnFirst", QStringLiteral("\r=1"), QStringLiteral("\"'\r=1\"")},
        CsvFieldCase{"formulaWithComma", QStringLiteral("=HYPERLINK(\"x\",\"y\")"),
                     QStringLiteral("\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"")},
        CsvFieldCase{"negativeNumberStays", QStringLiteral("-3"), QStringLiteral("-3")},
        CsvFieldCase{"positiveNumberStays", QStringLiteral("+3"), QStringLiteral("+3")},
        CsvFieldCase{"decimalStays", QStringLiteral("-12.5"), QStringLiteral("-12.5")},
        CsvFieldCase{"fullWidthMinusIsText", QStringLiteral("－3"), QStringLiteral("－3")},
        CsvFieldCase{"equalsInside", QStringLiteral("x=3"), QStringLiteral("x=3")}),
    testing::rowName);

// The header is followed by one row per answer, each ending in CRLF. The name with a comma and
// quotes is quoted and its quotes doubled. The flag is written 1/0, the time taken as 12.5 despite
// row()'s microsecond additions, and the time with the offset it was given.
TEST_F(RecordsTest, CsvHasHeaderAndOneRowPerAnswer) {
    PracticeRecords records(path_);
    records.add(
        row(QStringLiteral("山田, \"花\""), 4, true, QStringLiteral("2025-05-01T10:00:00+09:00")));
    records.add(row(QStringLiteral("B"), 5, false, QStringLiteral("2025-05-02T10:00:00+09:00"), 2));
    EXPECT_EQ(
        csvOf(records),
        QStringLiteral("名前,レベル,問題,答え,正解,秒,日時,回目\r\n"
                       "\"山田, \"\"花\"\"\",4,3x＝12,4,1,12.5,2025-05-01T10:00:00+09:00,1\r\n"
                       "B,5,3x＝12,5,0,12.5,2025-05-02T10:00:00+09:00,2\r\n"));
}

// The formula name gets its ' and, since it holds quotes, is also quoted with those quotes
// doubled. "@A" gets a ' but needs no quotes.
TEST_F(RecordsTest, CsvNamesAreInertInSpreadsheets) {
    PracticeRecords records(path_);
    records.add(row(QStringLiteral("=HYPERLINK(\"http://x\")"), 4, true,
                    QStringLiteral("2025-05-01T10:00:00+09:00")));
    records.add(row(QStringLiteral("@A"), 4, false, QStringLiteral("2025-05-01T10:01:00+09:00")));
    EXPECT_EQ(csvOf(records),
              QStringLiteral("名前,レベル,問題,答え,正解,秒,日時,回目\r\n"
                             "\"'=HYPERLINK(\"\"http://x\"\")\",4,3x＝12,4,1,12.5,"
                             "2025-05-01T10:00:00+09:00,1\r\n"
                             "'@A,4,3x＝12,5,0,12.5,2025-05-01T10:01:00+09:00,1\r\n"));
}

// An empty returned string means success. The file starts with the UTF-8 byte order mark, EF BB
// BF, and the text follows as UTF-8.
TEST_F(RecordsTest, CsvFileHasByteOrderMarkAndUtf8) {
    const QString csv = folder_.filePath(QStringLiteral("seiseki.csv"));
    EXPECT_EQ(writeCsvFile(csv, QStringLiteral("名前\r\n")), QString());
    EXPECT_EQ(contents(csv), QByteArray("\xEF\xBB\xBF") + QStringLiteral("名前\r\n").toUtf8());
}

// A missing folder is not made for a CSV: the reason comes back as one Japanese line and no file
// is left behind.
TEST_F(RecordsTest, CsvFileThatCannotBeWrittenSaysWhy) {
    const QString csv = folder_.filePath(QStringLiteral("no/such/folder/seiseki.csv"));
    const QString why = writeCsvFile(csv, QStringLiteral("名前\r\n"));
    EXPECT_TRUE(isJapaneseLine(why)) << why.toStdString();
    EXPECT_FALSE(QFile::exists(csv));
}

// ---- When an answer was given: local time with its offset ----

struct TimeCase {
    std::string name;
    QDateTime at;
    QString written;
};

class AnsweredAtTest : public RecordsTest, public ::testing::WithParamInterface<TimeCase> {};

// The answer is written, read back through csvOf, and then read again from the raw column after
// the records are closed. Both must show the same text.
TEST_P(AnsweredAtTest, WrittenWithItsOffset) {
    {
        PracticeRecords records(path_);
        AnswerRow answer = row(QStringLiteral("A"), 1, true);
        answer.answeredAt = GetParam().at;
        ASSERT_TRUE(records.add(answer));
        const std::optional<QString> csv = csvOf(records);
        ASSERT_TRUE(csv.has_value());
        // The commas on both sides make the match a whole CSV field, not part of a longer one.
        EXPECT_TRUE(csv->contains(',' + GetParam().written + ',')) << csv->toStdString();
    }
    EXPECT_EQ(query(path_, QStringLiteral("SELECT answered_at FROM answers"))[0][0].toString(),
              GetParam().written);
}

const QDate kDay(2025, 4, 10);
const QTime kTime(9, 15, 2);

// UTC is written as +00:00 rather than Z, and a half-hour zone west of UTC as -03:30. A named zone
// is written as its offset on that date, +09:00 for Asia/Tokyo.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsweredAtTest,
    ::testing::Values(TimeCase{"tokyo", QDateTime(kDay, kTime, QTimeZone(9 * 3600)),
                               QStringLiteral("2025-04-10T09:15:02+09:00")},
                      TimeCase{"utcIsAnOffsetToo", QDateTime(kDay, kTime, QTimeZone::utc()),
                               QStringLiteral("2025-04-10T09:15:02+00:00")},
                      TimeCase{"halfHourWest",
                               QDateTime(kDay, kTime, QTimeZone(-(3 * 3600 + 1800))),
                               QStringLiteral("2025-04-10T09:15:02-03:30")},
                      TimeCase{"namedZone", QDateTime(kDay, kTime, QTimeZone("Asia/Tokyo")),
                               QStringLiteral("2025-04-10T09:15:02+09:00")}),
    testing::rowName);

// With no time given, row() uses the machine's local time. The stored text must still carry an
// explicit ±hh:mm offset, with no Z and no bare local time.
TEST_F(RecordsTest, LocalTimeIsWrittenWithTheMachinesOffset) {
    {
        PracticeRecords records(path_);
        ASSERT_TRUE(records.add(row(QStringLiteral("A"), 1, true)));
    }
    const QString at =
        query(path_, QStringLiteral("SELECT answered_at FROM answers"))[0][0].toString();
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"))
                    .match(at)
                    .hasMatch())
        << at.toStdString();
}

// ---- A copy of the records' file alone holds every answer after a checkpoint ----

TEST_F(RecordsTest, CheckpointMovesEveryAnswerIntoTheFile) {
    PracticeRecords records(path_);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(records.add(row(QStringLiteral("A"), 1, true)));
    // After the checkpoint, the answers still in the WAL are in the main file, so copying that
    // file alone is enough to hold all five.
    ASSERT_TRUE(records.checkpoint());
    // Only practice.sqlite is copied, as a teacher copying "the records" would.
    const QString copy = folder_.filePath(QStringLiteral("copy.sqlite"));
    ASSERT_TRUE(QFile::copy(path_, copy));
    EXPECT_EQ(query(copy, QStringLiteral("SELECT count(*) FROM answers"))[0][0].toInt(), 5);
}

// ---- Reads that fail are errors, not empty records ----

TEST_F(RecordsTest, ReadsOfATableGoneAreErrors) {
    PracticeRecords records(path_);
    ASSERT_TRUE(records.add(row(QStringLiteral("A"), 1, true)));
    // The table is dropped through the test's own connection while the records stay open, so their
    // next reads fail.
    query(path_, QStringLiteral("DROP TABLE answers"));
    EXPECT_FALSE(records.answers().has_value());
    // The message starts with 記録を読めません and must be a single Japanese line.
    EXPECT_TRUE(records.error().startsWith(QStringLiteral("記録を読めません")))
        << records.error().toStdString();
    EXPECT_TRUE(isJapaneseLine(records.error())) << records.error().toStdString();
    // Each failing read sets the error again, which is why it is checked after every call.
    EXPECT_FALSE(records.answersOf(QStringLiteral("A")).has_value());
    EXPECT_FALSE(records.error().isEmpty());
    // pupils() returns an empty list on failure, just as for records with no pupils. Only the
    // error tells the two apart.
    EXPECT_TRUE(records.pupils().isEmpty());
    EXPECT_FALSE(records.error().isEmpty());
}

TEST_F(RecordsTest, ClosedRecordsGiveNoCsv) {
    // A text file where the records should be keeps them closed, so there is nothing to build a
    // CSV from.
    writeFile(path_, "名前,レベル\n");
    const PracticeRecords records(path_);
    ASSERT_FALSE(records.isOpen());
    EXPECT_FALSE(records.answers().has_value());
}

// ---- Nothing at the records' paths that could block is opened ----

struct BlockingCase {
    std::string name;
    // An empty suffix puts the FIFO or folder at the records' path itself. "-wal" and "-journal"
    // put it at the side files SQLite opens next to the database.
    QString suffix;  // of the path where the FIFO or the folder lies
    bool fifo;       // else a folder
};

class BlockingPathTest : public RecordsTest, public ::testing::WithParamInterface<BlockingCase> {};

TEST_P(BlockingPathTest, RefusedAtOnceAndLeftAlone) {
    // With a suffix, a valid records file is made first, so that only the side file is out of
    // place.
    if (!GetParam().suffix.isEmpty()) {
        PracticeRecords records(path_);
        ASSERT_TRUE(records.add(row(QStringLiteral("A"), 1, true)));
    }
    const QString at = path_ + GetParam().suffix;
    if (GetParam().fifo) {
        // 0600 limits the FIFO to the test's own user.
        ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
    } else {
        ASSERT_TRUE(QDir().mkpath(at));
    }
    // The open runs on another thread so that the test thread can give up after a time. On POSIX,
    // opening a FIFO to read blocks until some writer opens it.
    auto opening = std::async(std::launch::async, [this] {
        const PracticeRecords records(path_);
        return std::make_pair(records.isOpen(), records.error());
    });
    if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the blocked open go on, so that the test ends with its failure.
        const int writer = ::open(QFile::encodeName(at).constData(), O_WRONLY | O_NONBLOCK);
        ADD_FAILURE() << "opening the records blocked";
        // The lambda captures this, so the fixture must not end before the open does; waiting here
        // keeps path_ alive.
        opening.wait();
        if (writer >= 0) ::close(writer);
        return;
    }
    const auto [isOpen, error] = opening.get();
    EXPECT_FALSE(isOpen);
    EXPECT_TRUE(isJapaneseLine(error)) << error.toStdString();
    // The FIFO or folder must still be there and must not have been replaced by a regular file.
    const QFileInfo info(at);
    EXPECT_FALSE(info.isFile());
    EXPECT_TRUE(info.exists());
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockingPathTest,
                         ::testing::Values(BlockingCase{"fifo", QString(), true},
                                           BlockingCase{"fifoAsWal", QStringLiteral("-wal"), true},
                                           BlockingCase{"fifoAsJournal", QStringLiteral("-journal"),
                                                        true},
                                           BlockingCase{"folder", QString(), false}),
                         testing::rowName);

// ---- Migration ----

// The schema as the first version of the records wrote it.
const QString kVersionOneFile = QStringLiteral(
    "CREATE TABLE answers (id INTEGER PRIMARY KEY, pupil TEXT NOT NULL, level INTEGER NOT NULL,"
    " equation TEXT NOT NULL, typed TEXT NOT NULL, correct INTEGER NOT NULL,"
    " seconds REAL NOT NULL, answered_at TEXT NOT NULL);"
    "PRAGMA application_id = 1346718807;"
    "PRAGMA user_version = 1;"
    "INSERT INTO answers (pupil, level, equation, typed, correct, seconds, answered_at)"
    " VALUES ('ゆき', 2, '2x＝8', '4', 1, 3.0, '2024-12-01T10:00:00+09:00');"
    "INSERT INTO answers (pupil, level, equation, typed, correct, seconds, answered_at)"
    " VALUES ('ゆき', 2, '2x＝6', '4', 0, 5.0, '2024-12-01T10:01:00+09:00')");

TEST_F(RecordsTest, VersionOneIsBroughtUpToDate) {
    // Building the first-version file through the test's connection creates it with that schema
    // and two answers.
    query(path_, kVersionOneFile);
    {
        PracticeRecords records(path_);
        ASSERT_TRUE(records.isOpen()) << records.error().toStdString();
        // Old answers have no attempt column, yet they are read as first tries.
        EXPECT_EQ(records.recentCounted(QStringLiteral("ゆき"), 2),
                  (std::vector<bool>{true, false}));
        // After the upgrade a second try can be stored.
        EXPECT_TRUE(records.add(row(QStringLiteral("ゆき"), 2, true, {}, 2)));
    }
    EXPECT_EQ(query(path_, QStringLiteral("PRAGMA user_version"))[0][0].toInt(),
              PracticeRecords::kSchemaVersion);
    const auto rows =
        query(path_, QStringLiteral("SELECT equation, attempt FROM answers ORDER BY id"));
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("2x＝8"));
    EXPECT_EQ(rows[0][1].toInt(), 1);
    EXPECT_EQ(rows[1][1].toInt(), 1);
    EXPECT_EQ(rows[2][1].toInt(), 2);
    // After the upgrade, answers_same is the only index in the file.
    EXPECT_EQ(query(path_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")),
              std::vector<QVariantList>{{QStringLiteral("answers_same")}});
}

// The schema as the second version wrote it, with answers that version kept: one twice
// alike in every column, and answers alike but for their level or for the time they took,
// in the same second.
const QString kVersionTwoFile = QStringLiteral(
    "CREATE TABLE answers (id INTEGER PRIMARY KEY, pupil TEXT NOT NULL, level INTEGER NOT NULL,"
    " equation TEXT NOT NULL, typed TEXT NOT NULL, correct INTEGER NOT NULL,"
    " seconds REAL NOT NULL, answered_at TEXT NOT NULL, attempt INTEGER NOT NULL DEFAULT 1);"
    "CREATE INDEX answers_by_pupil ON answers (pupil, level, id);"
    "PRAGMA application_id = 1346718807;"
    "PRAGMA user_version = 2;"
    "INSERT INTO answers (pupil, level, equation, typed, correct, seconds, answered_at, attempt)"
    " VALUES ('ゆき', 2, 'x＋1＝5', '4', 1, 3.0, '2024-12-01T10:00:00+09:00', 1),"
    " ('ゆき', 2, 'x＋1＝5', '4', 1, 3.0, '2024-12-01T10:00:00+09:00', 1),"
    " ('ゆき', 2, 'x＋1＝5', '4', 1, 3.25, '2024-12-01T10:00:00+09:00', 1),"
    " ('ゆき', 3, 'x＋1＝5', '4', 1, 3.0, '2024-12-01T10:00:00+09:00', 1),"
    " ('ゆき', 2, 'x＋1＝5', '4', 1, 3.0, '2024-12-01T10:00:00', 2)");

// The version-two file holds five rows, two of them alike in every column. Reading it after the
// upgrade gives four answers.
TEST_F(RecordsTest, VersionTwoIsBroughtUpToDateKeepingEveryDistinctAnswer) {
    query(path_, kVersionTwoFile);
    std::vector<RecordedAnswer> before;
    {
        PracticeRecords records(path_);
        ASSERT_TRUE(records.isOpen()) << records.error().toStdString();
        ASSERT_TRUE(records.answers());
        before = *records.answers();
        // The answer that was there twice is there once; the rest as they were, in order.
        ASSERT_EQ(before.size(), 4U);
        // Order is kept: a row differing only in time taken (3.25) stays apart from the first.
        EXPECT_EQ(before[1].seconds, 3.25);
        EXPECT_EQ(before[2].level, 3);
        // A time stored without an offset is read back as written, not converted.
        EXPECT_EQ(before[3].answeredAt, "2024-12-01T10:00:00");
        // Read again, none of them is added twice.
        EXPECT_EQ(records.merge(before).added, 0);
    }
    // Here the expected version is the literal 3, not kSchemaVersion.
    EXPECT_EQ(query(path_, QStringLiteral("PRAGMA user_version"))[0][0].toInt(), 3);
    const PracticeRecords reopened(path_);
    // Opening again changes nothing: the second upgrade step is not repeated, and the same four
    // answers come back.
    EXPECT_EQ(reopened.answers(), before);
}

// Which two answers are one: the core's rule (isSameAnswer), kept by the schema.
struct SamenessCase {
    std::string name;
    // Alters the copy of the first answer that becomes the second.
    std::function<void(RecordedAnswer&)> change;
};

class SamenessTest : public RecordsTest, public ::testing::WithParamInterface<SamenessCase> {};

TEST_P(SamenessTest, TheStoreKeepsWhatTheRuleSaysIsDistinct) {
    const RecordedAnswer first{"ゆき", 1, "x＋2＝5", "3", true, 1.234, "2025-05-01T08:00:00+09:00",
                               1};
    RecordedAnswer second = first;
    GetParam().change(second);
    // The expected count comes from isSameAnswer itself, so the test checks that the store agrees
    // with the rule, whatever the rule says.
    const std::size_t distinct = isSameAnswer(first, second) ? 1 : 2;
    PracticeRecords records(path_);
    ASSERT_TRUE(records.isOpen()) << records.error().toStdString();
    // In one merge, as two lines of one file, and again, as the same file read twice.
    for (int pass = 0; pass < 2; ++pass) {
        const PracticeRecords::Merged merged = records.merge({first, second});
        EXPECT_EQ(merged.error, QString());
        EXPECT_EQ(merged.added, pass == 0 ? static_cast<int>(distinct) : 0);
    }
    EXPECT_EQ(records.answers()->size(), distinct);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SamenessTest,
    ::testing::Values(
        SamenessCase{"alike", [](RecordedAnswer&) {}},
        // Typed alike in the same second, after a different time: two answers.
        SamenessCase{"sameSecondOtherTimeTaken", [](RecordedAnswer& a) { a.seconds = 1.235; }},
        SamenessCase{"sameSecondOtherLevel", [](RecordedAnswer& a) { a.level = 2; }},
        SamenessCase{"sameSecondNextTry", [](RecordedAnswer& a) { a.attempt = 2; }},
        SamenessCase{"otherPupil", [](RecordedAnswer& a) { a.pupil = "ゆきの"; }},
        SamenessCase{"otherMoment",
                     [](RecordedAnswer& a) { a.answeredAt = "2025-05-01T08:00:01+09:00"; }}),
    testing::rowName);

TEST_F(RecordsTest, TwoAnswersInTheSameSecondAreBothKept) {
    PracticeRecords records(path_);
    const QString at = QStringLiteral("2025-05-01T08:00:00+09:00");
    ASSERT_TRUE(records.add(row(QStringLiteral("A"), 1, true, at)));
    // The same pupil, level and moment, but row() gives the two different times taken, so both
    // rows are kept.
    ASSERT_TRUE(records.add(row(QStringLiteral("A"), 1, true, at)));
    EXPECT_EQ(records.answers()->size(), 2U);
}

// Each answer is on disk when add() returns: FULL, as SQLite reads its setting back.
TEST_F(RecordsTest, WritesAreSynchronousFull) {
    { PracticeRecords records(path_); }
    // Opened twice after the file exists, so the setting is checked both on a file that was just
    // made and on a reopened one.
    for (int pass = 0; pass < 2; ++pass) {
        const PracticeRecords records(path_);
        ASSERT_TRUE(records.isOpen()) << records.error().toStdString();
        // 2 is SQLite's numeric value for synchronous FULL.
        EXPECT_EQ(records.synchronous(), 2);
    }
}

// Each answer gets its own equation "x＝i", so no two are alike. Levels cycle 1 to 18, every third
// answer is wrong, and the time taken is 0.5 + i. For example, i = 0 gives level 1, wrong, 0.5 s,
// and i = 18 gives level 1 again. Each あ is three bytes in UTF-8, so typedLength 100 adds about
// 300 bytes per answer.
std::vector<RecordedAnswer> manyAnswers(int count, std::size_t typedLength = 1) {
    std::vector<RecordedAnswer> answers;
    for (int i = 0; i < count; ++i) {
        std::string typed;
        for (std::size_t k = 0; k < typedLength; ++k) typed += "あ";
        answers.push_back({"ゆき", 1 + i % 18, "x＝" + std::to_string(i), typed, i % 3 != 0,
                           0.5 + i, "2025-05-01T08:00:00+09:00", 1});
    }
    return answers;
}

// A large merge holds the write lock a step at a time: another practice window on the same
// records writes its answers between the steps, at once.
TEST_F(RecordsTest, AMergeLeavesTheRecordsFreeBetweenItsSteps) {
    // The progress callback is called between steps, at 500 and 1000 answers checked, and not
    // after the last step at 1200. The other window's add inside it succeeds only if the write
    // lock is free at that moment.
    const std::vector<RecordedAnswer> answers = manyAnswers(1200);
    PracticeRecords records(path_);
    PracticeRecords otherWindow(path_);
    ASSERT_TRUE(otherWindow.isOpen()) << otherWindow.error().toStdString();
    std::vector<int> steps;
    const PracticeRecords::Merged merged = records.merge(answers, [&](int checked, int total) {
        steps.push_back(checked);
        EXPECT_EQ(total, 1200);
        EXPECT_TRUE(otherWindow.add(row(QStringLiteral("ほかの窓"), 1, true)))
            << otherWindow.error().toStdString();
        return true;
    });
    EXPECT_EQ(merged.error, QString());
    EXPECT_EQ(merged.checked, 1200);
    EXPECT_EQ(merged.added, 1200);
    EXPECT_EQ(steps, (std::vector<int>{500, 1000}));
    // 1200 merged answers plus the two added by the other window.
    EXPECT_EQ(records.answers()->size(), 1202U);
}

TEST_F(RecordsTest, AMergeStoppedKeepsItsStepsAndReadingAgainAddsTheRest) {
    const std::vector<RecordedAnswer> answers = manyAnswers(1200);
    PracticeRecords records(path_);
    // Returning false from the first progress call stops the merge after its first step.
    PracticeRecords::Merged merged = records.merge(answers, [](int, int) { return false; });
    EXPECT_TRUE(merged.cancelled);
    EXPECT_EQ(merged.error, QString());
    // That step's answers are kept, not rolled back: checked and added both equal one step.
    EXPECT_EQ(merged.checked, PracticeRecords::kMergeStep);
    EXPECT_EQ(merged.added, PracticeRecords::kMergeStep);
    merged = records.merge(answers);
    EXPECT_FALSE(merged.cancelled);
    // Merging the same list again skips the step already stored and adds only the rest; with steps
    // of 500, that is 700.
    EXPECT_EQ(merged.added, 1200 - PracticeRecords::kMergeStep);
    // The stored answers equal the input in order, so the stopped and resumed merge neither
    // dropped nor doubled any.
    EXPECT_EQ(records.answers(), answers);
}

TEST_F(RecordsTest, NewFileIsMadeAtTheCurrentVersionAndReopensUnchanged) {
    { PracticeRecords records(path_); }
    {
        PracticeRecords records(path_);
        EXPECT_TRUE(records.isOpen());
    }
    EXPECT_EQ(query(path_, QStringLiteral("PRAGMA user_version"))[0][0].toInt(),
              PracticeRecords::kSchemaVersion);
}

TEST_F(RecordsTest, MissingFolderIsMade) {
    const QString deep = folder_.filePath(QStringLiteral("a/b/practice.sqlite"));
    // Both a and b are missing and both are made.
    PracticeRecords records(deep);
    EXPECT_TRUE(records.isOpen()) << records.error().toStdString();
    EXPECT_TRUE(records.add(row(QStringLiteral("A"), 1, true)));
}

// ---- Files that cannot be used are left alone ----

struct UnusableCase {
    std::string name;
    std::function<void(const QString& path)> make;  // makes the file at `path`
};

class UnusableFileTest : public RecordsTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFileTest, StaysClosedSaysWhyAndKeepsTheFile) {
    // make may assert; a fatal failure inside it returns only from the lambda, and this test still
    // goes on.
    GetParam().make(path_);
    const QByteArray before = contents(path_);
    // The folder's file list is taken too, so that a -wal or -journal file left behind would show.
    const QStringList filesBefore = QDir(folder_.path()).entryList(QDir::Files);
    {
        PracticeRecords records(path_);
        EXPECT_FALSE(records.isOpen());
        EXPECT_FALSE(records.error().isEmpty());
        EXPECT_TRUE(isJapaneseLine(records.error())) << records.error().toStdString();
        // A closed records object refuses adds and gives empty or absent reads.
        EXPECT_FALSE(records.add(row(QStringLiteral("A"), 1, true)));
        EXPECT_TRUE(records.pupils().isEmpty());
        EXPECT_FALSE(records.answers().has_value());
    }
    EXPECT_EQ(contents(path_), before);
    // Not one byte changed and no file added.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), filesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableFileTest,
    ::testing::Values(
        UnusableCase{"textFile", [](const QString& path) { writeFile(path, "名前,レベル\n"); }},
        UnusableCase{"sqliteHeaderThenGarbage",
                     [](const QString& path) {
                         // The 16-byte SQLite header text followed by 4080 filler bytes, for 4096
                         // bytes in all.
                         writeFile(path,
                                   QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x5a'));
                     }},
        UnusableCase{"truncatedRecords",
                     [](const QString& path) {
                         { PracticeRecords records(path); }
                         // A valid records file is made first and then cut to 100 bytes, which is
                         // the length of SQLite's database header.
                         QFile file(path);
                         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                         ASSERT_TRUE(file.resize(100));
                     }},
        UnusableCase{"anotherProgramsDatabase",
                     [](const QString& path) {
                         // A valid SQLite file, but not one made by the records.
                         query(path, QStringLiteral("CREATE TABLE notes (text TEXT);"
                                                    "INSERT INTO notes VALUES ('大事')"));
                     }},
        // A first-version file that is not what the first version wrote is
        // neither brought up to date nor switched to WAL.
        UnusableCase{"versionOneWithoutItsColumns",
                     [](const QString& path) {
                         // Marked as a first-version file, but its answers table lacks most of
                         // that version's columns.
                         query(path, QStringLiteral("CREATE TABLE answers (id INTEGER PRIMARY"
                                                    " KEY, pupil TEXT);"
                                                    "PRAGMA application_id = 1346718807;"
                                                    "PRAGMA user_version = 1"));
                     }},
        UnusableCase{"versionOneThatCannotBeBroughtUp",
                     [](const QString& path) {
                         query(path, kVersionOneFile);
                         // A real first-version file that already holds an index named
                         // answers_by_pupil, the name the version-two schema above uses.
                         query(path, QStringLiteral("CREATE INDEX answers_by_pupil"
                                                    " ON answers (pupil)"));
                     }},
        UnusableCase{"newerRecords",
                     [](const QString& path) {
                         { PracticeRecords records(path); }
                         // A user_version above any the records know.
                         query(path, QStringLiteral("PRAGMA user_version = 99"));
                     }}),
    testing::rowName);

TEST_F(RecordsTest, FolderThatCannotBeMadeSaysWhy) {
    // A regular file named "file" stands where a folder would have to be made.
    writeFile(folder_.filePath(QStringLiteral("file")), "x");
    PracticeRecords records(folder_.filePath(QStringLiteral("file/practice.sqlite")));
    EXPECT_FALSE(records.isOpen());
    // The message mentions フォルダ (folder).
    EXPECT_TRUE(records.error().contains(QStringLiteral("フォルダ")));
}

// A tmpfs of the test's own, unmounted at the end; only root may mount one.
class Tmpfs {
  public:
    // Mounting needs root; when it fails mounted_ stays false and the destructor does nothing.
    explicit Tmpfs(const QString& at, const char* options) : at_(at.toStdString()) {
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, options) == 0;
    }
    ~Tmpfs() {
        if (mounted_) ::umount(at_.c_str());
    }
    // Not copyable or movable, so the unmount happens exactly once, in the one destructor.
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;
    Tmpfs(Tmpfs&&) = delete;
    Tmpfs& operator=(Tmpfs&&) = delete;
    bool mounted() const { return mounted_; }
    bool makeReadOnly() {
        // MS_REMOUNT changes the flags of the tmpfs already mounted at at_, keeping its contents.
        return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    std::string at_;
    bool mounted_ = false;
};

TEST_F(RecordsTest, ReadOnlyFolderKeepsTheFileAndSaysWhy) {
    const QString mountPoint = folder_.filePath(QStringLiteral("ro"));
    QDir().mkpath(mountPoint);
    const QString path = mountPoint + QStringLiteral("/practice.sqlite");
    // As root, permissions do not stop a write: a read-only mount does.
    std::optional<Tmpfs> tmpfs;
    if (::geteuid() == 0) {
        tmpfs.emplace(mountPoint, "size=1m");
        // Root without the right to mount, as in some containers, cannot run this test.
        if (!tmpfs->mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    {
        PracticeRecords records(path);
        // The file is made, holding one answer, while the folder can still be written.
        ASSERT_TRUE(records.add(row(QStringLiteral("A"), 1, true)));
    }
    const QByteArray before = contents(path);
    if (tmpfs) {
        ASSERT_TRUE(tmpfs->makeReadOnly());
    } else {
        // Without write permission on the folder, SQLite cannot create its side files there.
        QFile::setPermissions(mountPoint, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    {
        // Found at the start, before any answer is lost, and said in Japanese.
        PracticeRecords records(path);
        EXPECT_FALSE(records.isOpen());
        EXPECT_TRUE(isJapaneseLine(records.error())) << records.error().toStdString();
        // Either 読み取り専用 (read-only) or 書き込めません (cannot write) is accepted.
        EXPECT_TRUE(records.error().contains(QStringLiteral("読み取り専用")) ||
                    records.error().contains(QStringLiteral("書き込めません")))
            << records.error().toStdString();
    }
    EXPECT_EQ(contents(path), before);
    // Write permission is given back so that QTemporaryDir can remove the folder. The tmpfs, if
    // any, is unmounted when the test returns.
    QFile::setPermissions(mountPoint,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(RecordsTest, FullDiskLosesNoAnswerThatWasWritten) {
    const QString mountPoint = folder_.filePath(QStringLiteral("small"));
    QDir().mkpath(mountPoint);
    // At 128 KiB, the thousand answers below cannot all fit: each has 500 あ, about 1500 bytes in
    // UTF-8, or about 1.5 MB in all.
    const Tmpfs tmpfs(mountPoint, "size=128k");
    if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (not root)";
    const QString path = mountPoint + QStringLiteral("/practice.sqlite");
    int written = 0;
    {
        PracticeRecords records(path);
        ASSERT_TRUE(records.isOpen()) << records.error().toStdString();
        // Each a new answer (row() gives each its own time taken).
        const auto big = [] {
            AnswerRow answer = row(QStringLiteral("A"), 1, true);
            answer.typed = QString(500, QChar(u'あ'));
            return answer;
        };
        // written counts only adds that returned true; the loop stops at the first one that fails.
        for (int i = 0; i < 1000 && records.add(big()); ++i) ++written;
        EXPECT_GT(written, 0) << records.error().toStdString();
        EXPECT_LT(written, 1000);
        // The failure of that last add leaves a Japanese message behind.
        EXPECT_TRUE(isJapaneseLine(records.error())) << records.error().toStdString();
    }
    PracticeRecords reopened(path);
    if (reopened.isOpen()) {
        // Every add that succeeded is read back, and not one more.
        EXPECT_EQ(reopened.answers()->size(), static_cast<std::size_t>(written));
    } else {
        // With no room even to open, what was written is still read by another connection.
        EXPECT_EQ(query(path, QStringLiteral("SELECT count(*) FROM answers"))[0][0].toInt(),
                  written);
    }
}

// A disk that fills during a merge is said as it is when an answer is added: one cause, one
// message.
TEST_F(RecordsTest, AFullDiskIsSaidAlikeInAMergeAndInAnAnswer) {
    const QString mountPoint = folder_.filePath(QStringLiteral("small"));
    QDir().mkpath(mountPoint);
    const Tmpfs tmpfs(mountPoint, "size=128k");
    if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (not root)";
    PracticeRecords records(mountPoint + QStringLiteral("/practice.sqlite"));
    ASSERT_TRUE(records.isOpen()) << records.error().toStdString();
    // The typed text alone comes to 400 × 300 = 120,000 bytes, close to the 131,072 the mount
    // holds, and the test expects the merge to stop before checking all 400.
    const PracticeRecords::Merged merged = records.merge(manyAnswers(400, 100));
    EXPECT_LT(merged.checked, 400);
    // The merge's message names the full disk with the same words an add uses below.
    EXPECT_TRUE(merged.error.contains(QStringLiteral("ディスクがいっぱいです")))
        << merged.error.toStdString();
    EXPECT_TRUE(isJapaneseLine(merged.error)) << merged.error.toStdString();
    const auto big = [] {
        AnswerRow answer = row(QStringLiteral("A"), 1, true);
        answer.typed = QString(300, QChar(u'あ'));
        return answer;
    };
    // The step that failed was rolled back, and its room is free again until answers fill it.
    int added = 0;
    // Adds of about 900 bytes each go on until the disk is full again.
    for (; added < 1000 && records.add(big()); ++added) {
    }
    EXPECT_LT(added, 1000);
    // The error from the failed add carries the same full-disk words as the merge's.
    EXPECT_TRUE(records.error().contains(QStringLiteral("ディスクがいっぱいです")))
        << records.error().toStdString();
}

}  // namespace
}  // namespace pelworth
