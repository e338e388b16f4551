#pragma once

// The pupil's records as one file that moves between the desktop and the browser: JSON Lines,
// a first line naming the format, its version and how many answers follow, then one object
// per answer with the records' column names:
//
//   {"format":"pelworth-answers","version":1,"answers":2}
//   {"pupil":"さくら","level":3,"equation":"3x＝12","typed":"4","correct":1,"seconds":4.5,"answered_at":"2025-04-10T09:15:02+09:00","attempt":1}
//   …
//
// The reader is strict: a file that is not exactly this, cut short, or of another version is
// refused whole with one line saying why, so that nothing of it reaches the records. The CSV
// of the same answers is here too, so that the desktop and the browser write the same bytes.
// Plain C++ without Qt: the browser's core builds it as it is.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelworth {

// One answer as the records keep it.
struct RecordedAnswer {
    std::string pupil;
    int level = 0;
    std::string equation;  // one line: "3x－5＝－x＋7"
    std::string typed;     // exactly as typed
    bool correct = false;
    double seconds = 0;
    std::string answeredAt;  // local time and offset: 2025-04-10T09:15:02+09:00
    int attempt = 1;

    friend bool operator==(const RecordedAnswer&, const RecordedAnswer&) = default;
};

// Two records are of the same answer when every field the records' file carries is alike
// (the seconds it took, read back exactly as written, tell apart two answers typed alike in
// the same second): merging keeps one of them. Each store says the same in its schema, a
// unique index over every column: SQLite's on the desktop, IndexedDB's in the browser.
bool isSameAnswer(const RecordedAnswer& a, const RecordedAnswer& b);

// The longest name, equation or typed answer a record holds, in UTF-8 bytes: the records'
// file refuses a longer one.
inline constexpr std::size_t kMaxRecordedText = 1000;
// The most characters (UTF-16 units, as a text field counts them) a field may take so that
// whatever is typed stays within kMaxRecordedText: three bytes at most for each.
inline constexpr int kMaxFieldLength = static_cast<int>(kMaxRecordedText / 3);

inline constexpr std::string_view kExchangeFormat = "pelworth-answers";
inline constexpr int kExchangeVersion = 1;
// A larger file is refused before it is read: about 200,000 answers.
inline constexpr std::size_t kExchangeMaxBytes = std::size_t{64} * 1024 * 1024;

// The file of `answers`, in their order.
std::string writeExchange(const std::vector<RecordedAnswer>& answers);

struct ExchangeRead {
    std::vector<RecordedAnswer> answers;
    std::string error;  // why the file was refused, in one Japanese line; empty when read
    bool ok() const { return error.empty(); }
};

// Reads a whole file; on any fault nothing is returned but the error.
ExchangeRead readExchange(std::string_view bytes);
// Reads answer lines alone, without the first line (the browser hands its stored answers
// over this way): the same rules for each line.
ExchangeRead readAnswerLines(std::string_view bytes);

// Whether `text` is a time as the records write it: 2025-04-10T09:15:02+09:00.
bool isAnsweredAt(std::string_view text);

// The CSV of the answers: a header row (名前,レベル,問題,答え,正解,秒,日時,回目) and one row
// per answer, CRLF line ends, RFC 4180 quoting, formulas made text; UTF-8 without the
// byte-order mark, which the file writer puts first.
std::string answersCsv(const std::vector<RecordedAnswer>& answers);
// Seconds as the CSV shows them: one decimal, "12.5".
std::string secondsText(double seconds);

}  // namespace pelworth
