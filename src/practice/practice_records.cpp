#include "practice_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>
#include <algorithm>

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

bool looksLikeSqlite(const QString& path, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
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
        why = oneLine(query.lastError().text());
        return {};
    }
    return query.value(0);
}

}  // namespace

QString csvField(const QString& field) {
    static const QRegularExpression needsQuotes(QStringLiteral("[\",\r\n]"));
    if (!field.contains(needsQuotes)) return field;
    QString quoted = field;
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

QString writeCsvFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return oneLine(file.errorString());
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    if (!file.commit()) return oneLine(file.errorString());
    return {};
}

PracticeRecords::PracticeRecords(const QString& path)
    : connection_(QStringLiteral("practice-") +
                  QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    open_ = openFile(path);
    if (!open_ && QSqlDatabase::contains(connection_)) QSqlDatabase::database(connection_).close();
}

PracticeRecords::~PracticeRecords() {
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

QString PracticeRecords::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/practice.sqlite");
}

bool PracticeRecords::fail(const QString& what, const QString& why) {
    error_ = oneLine(what + QStringLiteral(": ") + why);
    return false;
}

bool PracticeRecords::openFile(const QString& path) {
    const QFileInfo info(path);
    const QString opening = QStringLiteral("記録 %1 を開けません").arg(info.fileName());
    if (!QDir().mkpath(info.absolutePath())) {
        return fail(opening, QStringLiteral("フォルダ %1 を作れません").arg(info.absolutePath()));
    }
    QString why;
    const bool existed = info.exists();
    if (existed && !looksLikeSqlite(path, why)) return fail(opening, why);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid()) {
        return fail(opening,
                    QStringLiteral("Qt の SQLite ドライバがありません (libqt6sql6-sqlite)"));
    }
    db.setDatabaseName(path);
    if (!db.open()) return fail(opening, db.lastError().text());

    // Nothing is written before the file is known to be ours, or new, and sound.
    const QVariant version = single(db, QStringLiteral("PRAGMA user_version"), why);
    const QVariant application = single(db, QStringLiteral("PRAGMA application_id"), why);
    const QVariant tables = single(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), why);
    if (!version.isValid() || !application.isValid() || !tables.isValid()) {
        return fail(opening, why);
    }
    const bool fresh = tables.toInt() == 0 && version.toInt() == 0 && application.toInt() == 0;
    if (!fresh && application.toInt() != kApplicationId) {
        return fail(opening, QStringLiteral("Pelworth の記録ではないデータベースです"));
    }
    if (version.toInt() > kSchemaVersion) {
        return fail(opening,
                    QStringLiteral("新しい版の Pelworth の記録です（版 %1）").arg(version.toInt()));
    }
    if (existed && !fresh) {
        const QVariant check = single(db, QStringLiteral("PRAGMA quick_check"), why);
        if (check.toString() != QStringLiteral("ok")) {
            return fail(opening, why.isEmpty() ? QStringLiteral("ファイルが壊れています") : why);
        }
    }

    // WAL with full syncs: each answer is on disk when add() returns, and a power cut can
    // take at most a write that had not finished.
    const QVariant mode = single(db, QStringLiteral("PRAGMA journal_mode = WAL"), why);
    if (mode.toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        return fail(opening, why.isEmpty() ? QStringLiteral("WAL にできません") : why);
    }
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    return migrate();
}

bool PracticeRecords::migrate() {
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QString why;
    int version = single(db, QStringLiteral("PRAGMA user_version"), why).toInt();
    const QString migrating = QStringLiteral("記録の形式を新しくできません");
    for (; version < kSchemaVersion; ++version) {
        if (!db.transaction()) return fail(migrating, db.lastError().text());
        QStringList steps = kMigrations.at(static_cast<std::size_t>(version));
        steps << QStringLiteral("PRAGMA user_version = %1").arg(version + 1);
        for (const QString& sql : steps) {
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                why = query.lastError().text();
                db.rollback();
                return fail(migrating, why);
            }
        }
        if (!db.commit()) return fail(migrating, db.lastError().text());
    }
    return true;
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
    query.addBindValue(row.answeredAt.toString(Qt::ISODate));
    query.addBindValue(row.attempt);
    if (!query.exec())
        return fail(QStringLiteral("答えを記録できません"), query.lastError().text());
    error_.clear();
    return true;
}

QStringList PracticeRecords::pupils() const {
    QStringList names;
    if (!open_) return names;
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.exec(QStringLiteral("SELECT pupil FROM answers GROUP BY pupil ORDER BY max(id) DESC"));
    while (query.next()) names << query.value(0).toString();
    return names;
}

std::vector<bool> PracticeRecords::recentCounted(const QString& pupil, int level, int count) const {
    std::vector<bool> recent;
    if (!open_) return recent;
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral(
        "SELECT correct FROM (SELECT id, correct FROM answers"
        " WHERE pupil = ? AND level = ? AND attempt = 1 ORDER BY id DESC LIMIT ?) ORDER BY id"));
    query.addBindValue(pupil);
    query.addBindValue(level);
    query.addBindValue(count);
    query.exec();
    while (query.next()) recent.push_back(query.value(0).toInt() != 0);
    return recent;
}

std::vector<LevelStats> PracticeRecords::stats() const {
    std::vector<LevelStats> all;
    if (!open_) return all;
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.exec(
        QStringLiteral("SELECT pupil, level, count(*), sum(correct), max(answered_at) FROM answers"
                       " GROUP BY pupil, level ORDER BY pupil, level"));
    while (query.next()) {
        LevelStats stats;
        stats.pupil = query.value(0).toString();
        stats.level = query.value(1).toInt();
        stats.answers = query.value(2).toInt();
        stats.right = query.value(3).toInt();
        // The date as the pupil saw it: the first ten characters of the local time written.
        stats.lastPractised = QDate::fromString(query.value(4).toString().left(10), Qt::ISODate);
        all.push_back(stats);
    }
    for (LevelStats& stats : all) {
        stats.passed = isPassing(recentCounted(stats.pupil, stats.level, PracticeSession::kWindow));
    }
    return all;
}

std::vector<DayShare> PracticeRecords::daily(const QString& pupil, int level) const {
    std::vector<DayShare> days;
    if (!open_) return days;
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral(
        "SELECT substr(answered_at, 1, 10) AS day, count(*), sum(correct) FROM answers"
        " WHERE pupil = ? AND level = ? GROUP BY day ORDER BY day"));
    query.addBindValue(pupil);
    query.addBindValue(level);
    query.exec();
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
    if (!query.exec()) return fail(QStringLiteral("記録を消せません"), query.lastError().text());
    error_.clear();
    return true;
}

QString PracticeRecords::csv() const {
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = QStringLiteral("名前,レベル,問題,答え,正解,秒,日時,回目") + lineEnd;
    if (!open_) return text;
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.exec(QStringLiteral(
        "SELECT pupil, level, equation, typed, correct, seconds, answered_at, attempt"
        " FROM answers ORDER BY id"));
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < 8; ++i) {
            const QVariant value = query.value(i);
            fields << csvField(i == 5 ? QString::number(value.toDouble(), 'f', 1)
                                      : value.toString());
        }
        text += fields.join(',') + lineEnd;
    }
    return text;
}

}  // namespace pelworth
