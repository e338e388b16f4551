#pragma once

// The records' exchange file (answers_file.h) on disk: every answer written out, and a
// file read in and merged into the records. A file that is refused leaves the records as
// they were, and a file written is complete or not there.

#include <QString>

#include "practice_records.h"

namespace pelworth {

// Writes every answer to `path`. Returns an empty string, or why it failed in one line.
QString exportAnswers(const PracticeRecords& records, const QString& path);

struct ImportOutcome {
    int read = 0;   // answers in the file
    int added = 0;  // of them, not already in the records
    QString error;  // why nothing was added, in one line; empty when merged
};

// Reads the file at `path` and merges its answers into the records, without duplicates.
ImportOutcome importAnswers(PracticeRecords& records, const QString& path);

// What the window says of an import or an export, in one line.
QString describe(const ImportOutcome& outcome);

}  // namespace pelworth
