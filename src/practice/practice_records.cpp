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
#include "practice_session.h"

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
};
static_assert(PracticeRecords::kSchemaVersion == 2);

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

// A number as a spreadsheet reads it; anything else that begins as a formula does is made
// text.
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
    return true;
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
    query.prepare(QStringLiteral(
        "INSERT INTO answers (pupil, level, equation, typed, correct, seconds, answered_at,"
        " attempt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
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

QStringList PracticeRecords::pupils() const {
    QStringList names;
    QSqlQuery query =
        prepared(QStringLiteral("SELECT pupil FROM answers GROUP BY pupil ORDER BY max(id) DESC"));
    if (!read(query)) return names;
    while (query.next()) names << query.value(0).toString();
    return names;
}

std::vector<bool> PracticeRecords::recentCounted(const QString& pupil, int level, int count) const {
    std::vector<bool> recent;
    QSqlQuery query = prepared(QStringLiteral(
        "SELECT correct FROM (SELECT id, correct FROM answers"
        " WHERE pupil = ? AND level = ? AND attempt = 1 ORDER BY id DESC LIMIT ?) ORDER BY id"));
    query.addBindValue(pupil);
    query.addBindValue(level);
    query.addBindValue(count);
    if (!read(query)) return recent;
    while (query.next()) recent.push_back(query.value(0).toInt() != 0);
    return recent;
}

std::vector<LevelStats> PracticeRecords::stats() const {
    std::vector<LevelStats> all;
    QSqlQuery query =
        prepared(QStringLiteral("SELECT pupil, level, count(*), sum(correct), max(answered_at),"
                                " sum(attempt = 1), sum(attempt = 1 AND correct) FROM answers"
                                " GROUP BY pupil, level ORDER BY pupil, level"));
    if (!read(query)) return all;
    while (query.next()) {
        LevelStats stats;
        stats.pupil = query.value(0).toString();
        stats.level = query.value(1).toInt();
        stats.answers = query.value(2).toInt();
        stats.right = query.value(3).toInt();
        // The date as the pupil saw it: the first ten characters of the local time written.
        stats.lastPractised = QDate::fromString(query.value(4).toString().left(10), Qt::ISODate);
        stats.firstTries = query.value(5).toInt();
        stats.firstRight = query.value(6).toInt();
        all.push_back(stats);
    }
    const int failures = readFailures_;
    for (LevelStats& stats : all) {
        stats.passed = isPassing(recentCounted(stats.pupil, stats.level, PracticeSession::kWindow));
    }
    if (readFailures_ != failures) return {};
    return all;
}

std::vector<DayShare> PracticeRecords::daily(const QString& pupil, int level) const {
    std::vector<DayShare> days;
    QSqlQuery query = prepared(QStringLiteral(
        "SELECT substr(answered_at, 1, 10) AS day, count(*), sum(correct) FROM answers"
        " WHERE pupil = ? AND level = ? GROUP BY day ORDER BY day"));
    query.addBindValue(pupil);
    query.addBindValue(level);
    if (!read(query)) return days;
    while (query.next()) {
        days.push_back({QDate::fromString(query.value(0).toString(), Qt::ISODate),
                        query.value(1).toInt(), query.value(2).toInt()});
    }
    return days;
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

std::optional<QString> PracticeRecords::csv() const {
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = QStringLiteral("名前,レベル,問題,答え,正解,秒,日時,回目") + lineEnd;
    QSqlQuery query =
        prepared(QStringLiteral("SELECT pupil, level, equation, typed, correct, seconds,"
                                " answered_at, attempt FROM answers ORDER BY id"));
    if (!read(query)) return std::nullopt;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < 8; ++i) {
            const QVariant value = query.value(i);
            fields << csvField(i == 5 ? QString::fromStdString(secondsText(value.toDouble()))
                                      : value.toString());
        }
        text += fields.join(',') + lineEnd;
    }
    if (query.lastError().isValid()) {
        ++readFailures_;
        fail(QStringLiteral("記録を読めません"), reasonOf(query.lastError()));
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<RecordedAnswer>> PracticeRecords::answers() const {
    QSqlQuery query =
        prepared(QStringLiteral("SELECT pupil, level, equation, typed, correct, seconds,"
                                " answered_at, attempt FROM answers ORDER BY id"));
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

std::optional<int> PracticeRecords::merge(const std::vector<RecordedAnswer>& answers) {
    const QString merging = QStringLiteral("記録を読み込めません");
    if (!open_) {
        fail(merging, QStringLiteral("記録が開いていません"));
        return std::nullopt;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_);
    if (!db.transaction()) {
        fail(merging, reasonOf(db.lastError()));
        return std::nullopt;
    }
    // The same answer is the same pupil, equation, typed answer and moment: one already here,
    // or one earlier in the same file, is not added again.
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT INTO answers (pupil, level, equation, typed, correct, seconds, answered_at,"
        " attempt) SELECT ?, ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM answers"
        " WHERE pupil = ? AND equation = ? AND typed = ? AND answered_at = ?)"));
    int added = 0;
    for (const RecordedAnswer& answer : answers) {
        const QString pupil = QString::fromStdString(answer.pupil);
        const QString equation = QString::fromStdString(answer.equation);
        const QString typed = QString::fromStdString(answer.typed);
        const QString at = QString::fromStdString(answer.answeredAt);
        for (const QVariant& value :
             {QVariant(pupil), QVariant(answer.level), QVariant(equation), QVariant(typed),
              QVariant(answer.correct ? 1 : 0), QVariant(answer.seconds), QVariant(at),
              QVariant(answer.attempt), QVariant(pupil), QVariant(equation), QVariant(typed),
              QVariant(at)}) {
            query.addBindValue(value);
        }
        if (!query.exec()) {
            const QString why = reasonOf(query.lastError());
            db.rollback();
            fail(merging, why);
            return std::nullopt;
        }
        added += query.numRowsAffected();
    }
    if (!db.commit()) {
        const QString why = reasonOf(db.lastError());
        db.rollback();
        fail(merging, why);
        return std::nullopt;
    }
    error_.clear();
    return added;
}

}  // namespace pelworth
