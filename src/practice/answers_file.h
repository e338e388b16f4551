#pragma once

// The records file: the pupil's answers as one file that moves between the desktop and the
// browser. JSON Lines: a first line naming the format, its version and how many answers follow,
// then one object per answer with the records' column names:
//
//   {"format":"pelworth-answers","version":1,"answers":2}
//   {"pupil":"さくら","level":3,"equation":"3x＝12","typed":"4","correct":1,"seconds":4.5,"answered_at":"2025-04-10T09:15:02+09:00","attempt":1}
//   …
//
// The reader is strict: a file that is not exactly this, cut short, or of another version is
// refused whole with one line saying why, so that nothing of it reaches the records. It takes
// what editors add without asking, a UTF-8 byte-order mark before the first line and a last
// line without its line end; the count in the first line still tells a cut file. The writer
// writes only answers that the reader takes. Plain C++ without Qt: the browser's core builds
// it as it is.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "recorded_answer.h"

namespace pelworth {

inline constexpr std::string_view kExchangeFormat = "pelworth-answers";
inline constexpr int kExchangeVersion = 1;
// A larger file is refused before it is read: about 200,000 answers.
inline constexpr std::size_t kExchangeMaxBytes = std::size_t{64} * 1024 * 1024;

struct ExchangeWrite {
    std::string bytes;         // the file
    std::size_t leftOut = 0;   // answers the reader would refuse, not written
    std::string firstLeftOut;  // which was the first of them, and why, in one Japanese line
};

// The file of the answers the records may hold (answerFault() is empty), in their order; the
// others are left out and counted, so that the exporter can say so and never writes a file
// that its own reader refuses.
ExchangeWrite writeExchange(const std::vector<RecordedAnswer>& answers);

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

}  // namespace pelworth
