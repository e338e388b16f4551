#pragma once

// The practice records: one row per checked answer, in an SQLite file through Qt SQL, so that
// a teacher's own tools can read it too (the schema is in the README). Every answer is
// written at once, and a file that cannot be used is left exactly as it was: the records then
// say why in one line, and practice goes on without them.
//
// This is the desktop's store only: what the answers mean (成績, the CSV, the records' file)
// is worked out by the practice library from the answers read here, as the browser does from
// its own store, so the two never differ. Which two answers are the same is the schema's
// unique index over every column (isSameAnswer() in C++, the same index in IndexedDB).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "recorded_answer.h"

class QSqlDatabase;
class QSqlQuery;

namespace pelworth {

struct AnswerRow {
    QString pupil;
    int level = 0;
    QString equation;  // inlineText() of the problem
    QString typed;     // as typed
    bool right = false;
    double seconds = 0;  // from the problem's showing to this answer
    QDateTime answeredAt;
    // 1 for the answer that counts towards passing, 2 and on for tries after a wrong one.
    int attempt = 1;
};

class PracticeRecords {
  public:
    static constexpr int kSchemaVersion = 3;
    // How many answers a merge writes per transaction: the write lock is held this long at
    // most, so that another practice window on the same records gets its turn between steps.
    static constexpr int kMergeStep = 500;

    // Opens the records at `path`, making it and its folder when missing, and brings an
    // older schema up to date. A file that is no SQLite database of ours, one that cannot be
    // written, anything at the path that is no plain file (a FIFO would block), or a folder
    // that cannot be written leaves the records closed with error() saying why in Japanese,
    // and the file exactly as it was.
    explicit PracticeRecords(const QString& path);
    ~PracticeRecords();
    PracticeRecords(const PracticeRecords&) = delete;
    PracticeRecords& operator=(const PracticeRecords&) = delete;
    PracticeRecords(PracticeRecords&&) = delete;
    PracticeRecords& operator=(PracticeRecords&&) = delete;

    // The records' file in the user's data folder: …/practice.sqlite.
    static QString defaultPath();

    bool isOpen() const { return open_; }
    // What last went wrong, in one Japanese line; cleared by the next write that succeeds.
    QString error() const { return error_; }
    // How many reads have failed: a caller compares it before and after its reads.
    int readFailures() const { return readFailures_; }

    // Writes one answer and returns whether it is on disk (an answer alike in every field to
    // one stored is that one, and is not written twice); on failure error() says why.
    // answered_at is written as local time with its offset: 2025-04-10T09:15:02+09:00.
    bool add(const AnswerRow& row);
    // Moves every answer from the -wal file into the records' file itself, so that a copy of
    // practice.sqlite alone holds them all. Done when the records close, and by the window
    // when it closes.
    bool checkpoint();
    // SQLite's `synchronous` setting of the records' connection as it reads back: 2 (FULL),
    // so that each answer is on disk before add() returns. -1 when closed.
    int synchronous() const;

    // The reads below return nothing when a read fails, with error() saying why, and count
    // the failure in readFailures().

    // Every answer in the order answered: what 成績, the CSV and the records' file are made of
    // (records_summary.h, answers_csv.h, answers_file.h).
    std::optional<std::vector<RecordedAnswer>> answers() const;
    // The answers of one pupil, in the order answered.
    std::optional<std::vector<RecordedAnswer>> answersOf(const QString& pupil) const;
    // Every pupil with records, in order of their latest answer, most recent first.
    QStringList pupils() const;
    // The counted answers (attempt 1) of a pupil at a level, the last `count`, oldest first.
    std::vector<bool> recentCounted(const QString& pupil, int level, int count = 10) const;
    // Removes every answer of the pupil; returns whether it was done.
    bool deletePupil(const QString& pupil);

    struct Merged {
        int checked = 0;  // answers gone through, from the first
        int added = 0;    // of them, not already here
        bool cancelled = false;
        QString error;  // why the merge stopped, in one line; empty when it went through
    };
    // Adds the answers not already here, kMergeStep of them per transaction: a step that
    // fails adds none of its answers, and the steps before it stay (they are answers like any
    // other; reading the same file again adds the rest, none twice). After each step
    // `goOn(checked, total)` says whether to go on; the write lock is free while it runs.
    Merged merge(const std::vector<RecordedAnswer>& answers,
                 const std::function<bool(int checked, int total)>& goOn = {});

  private:
    bool fail(const QString& what, const QString& why) const;
    bool openFile(const QString& path);
    bool accept(QSqlDatabase& db, const QString& opening);
    bool migrate();
    QSqlQuery prepared(const QString& sql) const;
    bool read(QSqlQuery& query) const;
    std::optional<std::vector<RecordedAnswer>> readAnswers(QSqlQuery& query) const;
    bool run(const QString& sql, QString& why);

    QString connection_;
    bool open_ = false;
    mutable QString error_;
    mutable int readFailures_ = 0;
};

// Writes `text` as UTF-8 with a byte-order mark, so that spreadsheet programs read it as
// UTF-8, all at once or not at all. Returns an empty string, or why it failed in one line.
QString writeCsvFile(const QString& path, const QString& text);

// One CSV field, quoted when it holds a comma, a quote or a line break. A field that a
// spreadsheet would run as a formula (beginning with = + - @, a tab or CR) and that is no
// plain number gets a leading ' so that it stays text.
QString csvField(const QString& field);

// `text` between U+2068 and U+2069, so that a name or a file name in right-to-left script, or
// with U+202E in it, reverses nothing of the message around it.
QString isolated(const QString& text);

}  // namespace pelworth
