#pragma once

// One answer as the records keep it, and the rules every answer in the records obeys: the
// desktop's and the browser's stores, the records file's writer and its reader all take them
// from here, so that nothing is stored that the file cannot carry, and nothing is written that
// the reader refuses. Plain C++ without Qt: the browser's core builds it as it is.

#include <cstddef>
#include <string>
#include <string_view>

namespace pelworth {

struct RecordedAnswer {
    std::string pupil;
    int level = 0;
    std::string equation;  // one line: "3x－5＝－x＋7"
    std::string typed;     // exactly as typed
    bool correct = false;
    double seconds = 0;
    // Local time and offset: 2025-04-10T09:15:02+09:00; answers recorded by earlier releases
    // of the desktop have the local time alone: 2025-04-10T09:15:02.
    std::string answeredAt;
    int attempt = 1;

    friend bool operator==(const RecordedAnswer&, const RecordedAnswer&) = default;
};

// Two records are of the same answer when every field the records' file carries is alike
// (the seconds it took, read back exactly as written, tell apart two answers typed alike in
// the same second): merging keeps one of them. Each store says the same in its schema, a
// unique index over every column: SQLite's on the desktop, IndexedDB's in the browser.
bool isSameAnswer(const RecordedAnswer& a, const RecordedAnswer& b);

// The longest name, equation or typed answer the records hold, in UTF-8 bytes: no text a
// pupil types is longer. The stores and the input fields keep to it too (a field may count it
// as characters of up to three bytes: kRecordedTextMaxBytes / 3 of them always fit).
inline constexpr std::size_t kRecordedTextMaxBytes = 1000;
// The most characters (UTF-16 units, as a text field counts them) a field may take so that
// whatever is typed stays within kRecordedTextMaxBytes: three bytes at most for each.
inline constexpr int kMaxFieldLength = static_cast<int>(kRecordedTextMaxBytes / 3);
inline constexpr int kRecordedMaxAttempt = 1000000;
inline constexpr double kRecordedMaxSeconds = 1e9;

// Why `text` cannot be the `field` of an answer (empty when it can): longer than
// kRecordedTextMaxBytes, not UTF-8, or holding a character that a store cannot give back as
// it was given: NUL, U+FEFF (dropped from the start of a text by Qt), U+FFFE or U+FFFF (made
// U+FFFD by SQLite). A pupil and an equation are never empty. In one Japanese line naming the
// field and the rule broken.
std::string textFault(std::string_view field, std::string_view text);

// Why `text` cannot be an answer's time (empty when it can): not 2025-04-10T09:15:02+09:00
// (or without the offset, as earlier releases wrote it), no such day, or the year 0000.
std::string answeredAtFault(std::string_view text);

// Whether `text` is a time as the records write it (answeredAtFault() is empty).
inline bool isAnsweredAt(std::string_view text) { return answeredAtFault(text).empty(); }

// Why the numbers cannot be an answer's (empty when they can); `whole` says whether the value
// was written as a whole number. Each message names the rule broken, the floor or the ceiling.
std::string levelFault(double level, bool whole);
std::string correctFault(double correct, bool whole);
std::string attemptFault(double attempt, bool whole);
std::string secondsFault(double seconds);

// The first rule of the records that `answer` breaks, in one Japanese line; empty when the
// records and their file can hold it.
std::string answerFault(const RecordedAnswer& answer);

}  // namespace pelworth
