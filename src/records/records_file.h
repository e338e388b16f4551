#pragma once

// The records' exchange file (answers_file.h) on disk: every answer written out, and a
// file read in and merged into the records. A file that is refused leaves the records as
// they were, and a file written is complete or not there.

#include <QString>
#include <functional>

#include "practice_records.h"

namespace pelworth {

// Writes every answer to `path`. Returns an empty string, or why it failed in one line.
QString exportAnswers(const PracticeRecords& records, const QString& path);

struct ImportOutcome {
    int read = 0;     // answers in the file
    int checked = 0;  // of them, gone through before the merge ended
    int added = 0;    // of those, not already in the records
    bool cancelled = false;
    QString error;  // why the merge stopped, in one line; empty when it went through
};

// Reads the file at `path` and merges its answers into the records, without duplicates, a
// step at a time (PracticeRecords::merge(), which calls `goOn` between steps).
ImportOutcome importAnswers(PracticeRecords& records, const QString& path,
                            const std::function<bool(int checked, int total)>& goOn = {});

// What the window says of an import or an export, in one line.
QString describe(const ImportOutcome& outcome);

}  // namespace pelworth
