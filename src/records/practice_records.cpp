#include "practice_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <cstdlib>

#include "answers_csv.h"
#include "escaping.h"
#include "records_summary.h"

namespace pelworth {

namespace {

// Marks the file as Pelworth's in its header ("PELW"), so that a database of another program
// that happens to lie at the same path is never changed.
constexpr int kApplicationId = 0x50454C57;

// The schema of each version, reached from the one before. A file is brought up one version
// at a time, each step in a transaction of its own, so that a file left by any older program
// ends at the current schema, and a failure leaves the version it had.
const std::vector<QStringList> kMigrations = {
    // 0 → 1
    {QStringLiteral("CREATE TABLE answers ("
                    " id INTEGER PRIMARY KEY,"
                    " pupil TEXT NOT NULL,"
                    " level INTEGER NOT NULL,"
                    " equation TEXT NOT NULL,"
                    " typed TEXT NOT NULL,"
                    " correct INTEGER NOT NULL,"
                    " seconds REAL NOT NULL,"
                    " answered_at TEXT NOT NULL)"),
     QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId)},
    // 1 → 2: which try an answer was, and an index for the per-pupil questions.
    {QStringLiteral("ALTER TABLE answers ADD COLUMN attempt INTEGER NOT NULL DEFAULT 1"),
     QStringLiteral("CREATE INDEX answers_by_pupil ON answers (pupil, level, id)")},
    // 2 → 3: the same answer is kept once, as a unique index over every column says, so that
    // a merge finds each answer with one lookup (isSameAnswer()). Rows alike in every column
    // are one answer by that rule, and go before the index can be made; the index leads with
    // the pupil, so it serves the per-pupil questions too.
    {QStringLiteral("DELETE FROM answers WHERE id NOT IN (SELECT min(id) FROM answers GROUP BY"
                    " pupil, level, equation, typed, correct, seconds, answered_at, attempt)"),
     QStringLiteral("CREATE UNIQUE INDEX answers_same ON answers"
                    " (pupil, level, equation, typed, correct, seconds, answered_at, attempt)"),
     QStringLiteral("DROP INDEX IF EXISTS answers_by_pupil")},
};
static_assert(PracticeRecords::kSchemaVersion == 3);

// Every column of an answer, in the order RecordedAnswer holds them.
constexpr auto kColumns = "pupil, level, equation, typed, correct, seconds, answered_at, attempt";

// An answer alike in every column to one stored is that one: nothing else is ignored (a
// NOT NULL refused stays an error, never an answer silently lost).
QString insertAnswer() {
    return QStringLiteral(
               "INSERT INTO answers (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
               " ON CONFLICT DO NOTHING")
        .arg(QLatin1String(kColumns));
}

QString oneLine(const QString& text) { return text.simplified(); }

// What SQLite's result code means, in the words the window shows: Qt's own text of the error
// is English and often names what Qt was doing rather than what went wrong.
QString reasonOf(const QSqlError& error) {
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    if (!known) {
        return error.type() == QSqlError::ConnectionError ? QStringLiteral("接続できません")
                                                          : QStringLiteral("SQLite のエラーです");
    }
    switch (code) {
        case 3:   // SQLITE_PERM
        case 23:  // SQLITE_AUTH
            return QStringLiteral("使う許可がありません");
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return QStringLiteral("ほかのプログラムが使っています");
        case 7:  // SQLITE_NOMEM
            return QStringLiteral("メモリが足りません");
        case 8:  // SQLITE_READONLY
            return QStringLiteral("書き込めません（読み取り専用です）");
        case 10:  // SQLITE_IOERR
            return QStringLiteral("ディスクの読み書きに失敗しました");
        case 11:  // SQLITE_CORRUPT
        case 26:  // SQLITE_NOTADB
            return QStringLiteral("ファイルが壊れています");
        case 13:  // SQLITE_FULL
            return QStringLiteral("ディスクがいっぱいです");
        case 14:  // SQLITE_CANTOPEN
            return QStringLiteral("ファイルを開けません");
        case 1:  // SQLITE_ERROR: a table or column that is not there
            return QStringLiteral("記録の表が見つからないか、形式がちがいます");
        default:
            return QStringLiteral("SQLite のエラーです（%1）").arg(code);
    }
}

// Whether something is at `path` that is no regular file: a FIFO, a device, a socket or a
// folder. Opening a FIFO waits for a writer, and reading a device may never end, so nothing at
// the records' paths is opened before this says it is a plain file or nothing at all.
bool isSpecial(const QString& path) {
    const QFileInfo info(path);
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

bool looksLikeSqlite(const QString& path, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("ファイルを読めません");
        return false;
    }
    const QByteArray header = file.read(16);
    // An empty file is what SQLite itself makes first; there is nothing in it to lose.
    if (header.isEmpty()) return true;
    if (header != QByteArray("SQLite format 3\0", 16)) {
        why = QStringLiteral("SQLite のデータベースではありません");
        return false;
    }
    return true;
}

QVariant single(QSqlDatabase& db, const QString& sql, QString& why) {
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        why = reasonOf(query.lastError());
        return {};
    }
    return query.value(0);
}

// The columns each version's table has: a file that claims a version without them is not
// one this program can bring up to date, and is left as it is.
bool hasColumnsOf(QSqlDatabase& db, int version) {
    QStringList wanted = {QStringLiteral("id"),      QStringLiteral("pupil"),
                          QStringLiteral("level"),   QStringLiteral("equation"),
                          QStringLiteral("typed"),   QStringLiteral("correct"),
                          QStringLiteral("seconds"), QStringLiteral("answered_at")};
    if (version >= 2) wanted << QStringLiteral("attempt");
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM pragma_table_info('answers')"))) return false;
    QStringList columns;
    while (query.next()) columns << query.value(0).toString();
    return std::all_of(wanted.begin(), wanted.end(),
                       [&](const QString& column) { return columns.contains(column); });
}

// Local time with its offset from UTC, as ISO 8601 writes it: 2025-04-10T09:15:02+09:00. A
// time without its offset cannot be compared across a change of clocks or a move of school.
QString withOffset(const QDateTime& at) {
    const int offset = at.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return at.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? '-' : '+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString isolated(const QString& text) { return QChar(0x2068) + text + QChar(0x2069); }

// The core's rule, so that the browser's CSV is the same.
QString csvField(const QString& field) {
    return QString::fromStdString(text::spreadsheetField(field.toStdString()));
}

QString writeCsvFile(const QString& path, const QString& text) {
    // Qt's own reasons are English; the teacher is told in the window's language.
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) {
        return QStringLiteral("フォルダ %1 がありません").arg(isolated(folder.filePath()));
    }
    if (info.isDir()) return QStringLiteral("同じ名前のフォルダがあります");
    if (!folder.isWritable()) {
        return QStringLiteral("フォルダ %1 に書き込めません").arg(isolated(folder.filePath()));
    }
    if (info.exists() && !info.isFile()) return QStringLiteral("ふつうのファイルではありません");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("ファイルを作れません");
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    if (!file.commit()) return QStringLiteral("書き込めません（ディスクがいっぱいかもしれません）");
    return {};
}

PracticeRecords::PracticeRecords(const QString& path)
    : connection_(QStringLiteral("practice-") +
                  QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    open_ = openFile(path);
    if (!open_ && QSqlDatabase::contains(connection_)) QSqlDatabase::database(connection_).close();
}

PracticeRecords::~PracticeRecords() {
    checkpoint();
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

QString PracticeRecords::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/practice.sqlite");
}

bool PracticeRecords::fail(const QString& what, const QString& why) const {
    error_ = oneLine(what + QStringLiteral(": ") + why);
    return false;
}

bool PracticeRecords::openFile(const QString& path) {
    const QFileInfo info(path);
    const QString opening = QStringLiteral("記録 %1 を開けません").arg(isolated(info.fileName()));
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (isSpecial(path + QLatin1String(suffix))) {
            return fail(opening, QStringLiteral("%1 はふつうのファイルではありません")
                                     .arg(isolated(info.fileName() + QLatin1String(suffix))));
        }
    }
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        return fail(opening, QStringLiteral("フォルダ %1 を作れません").arg(isolated(folder)));
    }
    QString why;
    const bool existed = info.exists() && info.size() > 0;
    if (existed && !looksLikeSqlite(path, why)) return fail(opening, why);

    // Writing is checked now, not at the first answer: a pupil is told at once.
    if (existed && !QFileInfo(path).isWritable()) {
        return fail(opening, QStringLiteral("ファイルが読み取り専用です"));
    }
    if (!QFileInfo(folder).isWritable()) {
        return fail(opening, QStringLiteral("フォルダ %1 に書き込めません").arg(isolated(folder)));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid()) {
        return fail(opening,
                    QStringLiteral("Qt の SQLite ドライバがありません (libqt6sql6-sqlite)"));
    }
    db.setDatabaseName(path);

    // A file is read through a read-only connection until it is known to be ours, sound and
    // of a version this program can bring up to date: a file it refuses is never changed.
    if (existed) {
        // Reading a file in WAL mode makes its -wal and -shm files; those this read made go
        // with it, so that a refused file's folder is as it was.
        QStringList made;
        for (const char* suffix : {"-wal", "-shm"}) {
            if (!QFileInfo::exists(path + QLatin1String(suffix))) {
                made << path + QLatin1String(suffix);
            }
        }
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        const bool accepted =
            db.open() ? accept(db, opening) : fail(opening, reasonOf(db.lastError()));
        db.close();
        for (const QString& file : made) QFile::remove(file);
        if (!accepted) return false;
    }

    db.setConnectOptions();
    if (!db.open()) return fail(opening, reasonOf(db.lastError()));
    {
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            return fail(opening, reasonOf(probe.lastError()));
        }
        probe.exec(QStringLiteral("ROLLBACK"));
    }
    // Brought up to date before WAL is switched on: a step that fails is rolled back, and a
    // file left at its old version is as it was.
    if (!migrate()) return false;

    // WAL with full syncs: each answer is on disk when add() returns, and a power cut can
    // take at most a write that had not finished.
    const QVariant mode = single(db, QStringLiteral("PRAGMA journal_mode = WAL"), why);
    if (mode.toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        return fail(opening, why.isEmpty() ? QStringLiteral("WAL にできません") : why);
    }
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    if (synchronous() != 2) return fail(opening, QStringLiteral("確実に書き込む設定にできません"));
    return true;
}

int PracticeRecords::synchronous() const {
    if (!QSqlDatabase::contains(connection_)) return -1;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.isOpen()) return -1;
    QString why;
    const QVariant value = single(db, QStringLiteral("PRAGMA synchronous"), why);
    return value.isValid() ? value.toInt() : -1;
}

bool PracticeRecords::accept(QSqlDatabase& db, const QString& opening) {
    QString why;
    const QVariant version = single(db, QStringLiteral("PRAGMA user_version"), why);
    const QVariant application = single(db, QStringLiteral("PRAGMA application_id"), why);
    const QVariant tables = single(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), why);
    if (!version.isValid() || !application.isValid() || !tables.isValid()) {
        return fail(opening, why);
    }
    const bool fresh = tables.toInt() == 0 && version.toInt() == 0 && application.toInt() == 0;
    if (fresh) return true;
    if (application.toInt() != kApplicationId) {
        return fail(opening, QStringLiteral("Pelworth の記録ではないデータベースです"));
    }
    if (version.toInt() > kSchemaVersion) {
        return fail(opening,
                    QStringLiteral("新しい版の Pelworth の記録です（版 %1）").arg(version.toInt()));
    }
    const QVariant check = single(db, QStringLiteral("PRAGMA quick_check"), why);
    if (check.toString() != QStringLiteral("ok")) {
        return fail(opening, why.isEmpty() ? QStringLiteral("ファイルが壊れています") : why);
    }
    if (version.toInt() >= 1 && !hasColumnsOf(db, version.toInt())) {
        return fail(opening,
                    QStringLiteral("版 %1 の記録の表の形がちがいます").arg(version.toInt()));
    }
    return true;
}

bool PracticeRecords::migrate() {
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QString why;
    int version = single(db, QStringLiteral("PRAGMA user_version"), why).toInt();
    const QString migrating = QStringLiteral("記録の形式を新しくできません");
    for (; version < kSchemaVersion; ++version) {
        if (!db.transaction()) return fail(migrating, reasonOf(db.lastError()));
        QStringList steps = kMigrations.at(static_cast<std::size_t>(version));
        steps << QStringLiteral("PRAGMA user_version = %1").arg(version + 1);
        for (const QString& sql : steps) {
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                why = reasonOf(query.lastError());
                db.rollback();
                return fail(migrating, why);
            }
        }
        if (!db.commit()) {
            why = reasonOf(db.lastError());
            db.rollback();
            return fail(migrating, why);
        }
    }
    return true;
}

bool PracticeRecords::checkpoint() {
    if (!open_) return false;
    QSqlQuery query(QSqlDatabase::database(connection_));
    return query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

bool PracticeRecords::add(const AnswerRow& row) {
    if (!open_) return false;
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(insertAnswer());
    query.addBindValue(row.pupil);
    query.addBindValue(row.level);
    query.addBindValue(row.equation);
    query.addBindValue(row.typed);
    query.addBindValue(row.right ? 1 : 0);
    query.addBindValue(row.seconds);
    query.addBindValue(withOffset(row.answeredAt));
    query.addBindValue(row.attempt);
    if (!query.exec())
        return fail(QStringLiteral("答えを記録できません"), reasonOf(query.lastError()));
    error_.clear();
    return true;
}

bool PracticeRecords::run(const QString& sql, QString& why) {
    // Through a query rather than QSqlDatabase::commit(), whose error carries no SQLite code:
    // a disk that is full says so here as it does in add().
    QSqlQuery query(QSqlDatabase::database(connection_));
    if (query.exec(sql)) return true;
    why = reasonOf(query.lastError());
    return false;
}

// Runs a read; a failure (a table gone, a damaged page, a disk error) is an error that says
// so, never an empty answer that looks like no records.
bool PracticeRecords::read(QSqlQuery& query) const {
    const QString reading = QStringLiteral("記録を読めません");
    // Records that never opened keep saying why they did not.
    if (!open_) {
        ++readFailures_;
        return false;
    }
    if (!query.exec()) {
        ++readFailures_;
        return fail(reading, reasonOf(query.lastError()));
    }
    return true;
}

QSqlQuery PracticeRecords::prepared(const QString& sql) const {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (open_) query.prepare(sql);
    return query;
}

std::optional<std::vector<RecordedAnswer>> PracticeRecords::readAnswers(QSqlQuery& query) const {
    query.setForwardOnly(true);
    if (!read(query)) return std::nullopt;
    std::vector<RecordedAnswer> all;
    while (query.next()) {
        all.push_back({query.value(0).toString().toStdString(), query.value(1).toInt(),
                       query.value(2).toString().toStdString(),
                       query.value(3).toString().toStdString(), query.value(4).toInt() != 0,
                       query.value(5).toDouble(), query.value(6).toString().toStdString(),
                       query.value(7).toInt()});
    }
    if (query.lastError().isValid()) {
        ++readFailures_;
        fail(QStringLiteral("記録を読めません"), reasonOf(query.lastError()));
        return std::nullopt;
    }
    return all;
}

std::optional<std::vector<RecordedAnswer>> PracticeRecords::answers() const {
    QSqlQuery query =
        prepared(QStringLiteral("SELECT %1 FROM answers ORDER BY id").arg(QLatin1String(kColumns)));
    return readAnswers(query);
}

std::optional<std::vector<RecordedAnswer>> PracticeRecords::answersOf(const QString& pupil) const {
    QSqlQuery query = prepared(QStringLiteral("SELECT %1 FROM answers WHERE pupil = ? ORDER BY id")
                                   .arg(QLatin1String(kColumns)));
    query.addBindValue(pupil);
    return readAnswers(query);
}

QStringList PracticeRecords::pupils() const {
    QStringList names;
    const auto all = answers();
    if (!all) return names;
    for (const std::string& pupil : pupilsOf(*all)) names << QString::fromStdString(pupil);
    return names;
}

std::vector<bool> PracticeRecords::recentCounted(const QString& pupil, int level, int count) const {
    const auto own = answersOf(pupil);
    if (!own) return {};
    return pelworth::recentCounted(*own, pupil.toStdString(), level, count);
}

bool PracticeRecords::deletePupil(const QString& pupil) {
    if (!open_) return false;
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("DELETE FROM answers WHERE pupil = ?"));
    query.addBindValue(pupil);
    if (!query.exec()) return fail(QStringLiteral("記録を消せません"), reasonOf(query.lastError()));
    error_.clear();
    return true;
}

PracticeRecords::Merged PracticeRecords::merge(const std::vector<RecordedAnswer>& answers,
                                               const std::function<bool(int, int)>& goOn) {
    const QString merging = QStringLiteral("記録を読み込めません");
    Merged merged;
    if (!open_) {
        merged.error = oneLine(merging + QStringLiteral(": 記録が開いていません"));
        error_ = merged.error;
        return merged;
    }
    QSqlQuery insert(QSqlDatabase::database(connection_));
    insert.prepare(insertAnswer());
    const auto total = static_cast<int>(answers.size());
    QString why;
    while (merged.checked < total) {
        const int end = std::min(total, merged.checked + kMergeStep);
        // IMMEDIATE takes the write lock at once, so a step never fails half-way for a lock.
        if (!run(QStringLiteral("BEGIN IMMEDIATE"), why)) break;
        int added = 0;
        bool written = true;
        for (int i = merged.checked; i < end && written; ++i) {
            const RecordedAnswer& answer = answers[static_cast<std::size_t>(i)];
            insert.addBindValue(QString::fromStdString(answer.pupil));
            insert.addBindValue(answer.level);
            insert.addBindValue(QString::fromStdString(answer.equation));
            insert.addBindValue(QString::fromStdString(answer.typed));
            insert.addBindValue(answer.correct ? 1 : 0);
            insert.addBindValue(answer.seconds);
            insert.addBindValue(QString::fromStdString(answer.answeredAt));
            insert.addBindValue(answer.attempt);
            written = insert.exec();
            if (written) {
                added += insert.numRowsAffected();
            } else {
                why = reasonOf(insert.lastError());
            }
        }
        if (!written || !run(QStringLiteral("COMMIT"), why)) {
            QString ignored;
            run(QStringLiteral("ROLLBACK"), ignored);
            break;
        }
        merged.checked = end;
        merged.added += added;
        if (merged.checked < total && goOn && !goOn(merged.checked, total)) {
            merged.cancelled = true;
            break;
        }
    }
    if (merged.checked < total && !merged.cancelled) {
        merged.error = oneLine(merging + QStringLiteral(": ") + why);
        error_ = merged.error;
    } else {
        error_.clear();
    }
    return merged;
}

}  // namespace pelworth
