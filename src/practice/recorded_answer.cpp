/*
 * Checks each field of a recorded answer against the records' rules, returning a one-line Japanese
 * reason for the first rule broken, or an empty string when it holds. Unnamed helpers read
 * fixed-width digit runs and match a pattern of digits, signs and literal characters.
 * answerFault() runs the text checks for pupil, equation and typed, then the time, level, attempt
 * and seconds checks, and stops at the first fault.
 */
#include "recorded_answer.h"

#include <array>
#include <cmath>

#include "levels.h"
#include "utf8.h"

namespace pelworth {

namespace {

// True only when every character in the run is a digit and the value lies in [low, high]: "07"
// checked against 1 to 31 reads 7 and is true.
bool isDigits(std::string_view text, std::size_t from, std::size_t count, int low, int high) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return value >= low && value <= high;
}

// Makes no digit check, because it is called only after hasShape() has matched digits at these
// places.
int number(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// Whether `text` has the shape `shape`, where d is a digit and + a sign.
bool hasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char want = shape[i];
        const char c = text[i];
        if (want == 'd' ? (c < '0' || c > '9') : want == '+' ? (c != '+' && c != '-') : c != want) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isSameAnswer(const RecordedAnswer& a, const RecordedAnswer& b) { return a == b; }

std::string textFault(std::string_view field, std::string_view text) {
    const std::string name(field);
    // Only the typed answer may be empty.
    if (text.empty() && field != "typed") return name + " は空にできません";
    // The limit counts bytes, not characters.
    if (text.size() > kRecordedTextMaxBytes) {
        return name + " が長すぎます（" + std::to_string(kRecordedTextMaxBytes) + " バイトまで）";
    }
    if (!text::isUtf8(text)) return name + " が UTF-8 ではありません";
    if (text.find('\0') != std::string_view::npos) return name + " に NUL は使えません";
    for (const std::string_view refused : {"\uFEFF", "\uFFFE", "\uFFFF"}) {
        if (text.find(refused) != std::string_view::npos) {
            const std::string code = refused == "\uFEFF"   ? "FEFF"
                                     : refused == "\uFFFE" ? "FFFE"
                                                           : "FFFF";
            return name + " に U+" + code + " は使えません";
        }
    }
    return {};
}

std::string answeredAtFault(std::string_view text) {
    constexpr std::string_view kShapeMessage =
        "answered_at は 2025-04-10T09:15:02+09:00 の形の日時です";
    // Earlier releases wrote the local time alone; it is read as written, so that the same
    // answer is still the same when both come back.
    const bool offset = hasShape(text, "dddd-dd-ddTdd:dd:dd+dd:dd");
    // Two shapes are accepted, 25 characters with an offset or 19 without; anything else fails
    // before any number is read.
    if (!offset && !hasShape(text, "dddd-dd-ddTdd:dd:dd")) return std::string(kShapeMessage);
    const int year = number(text, 0, 4);
    if (year == 0) return "answered_at の年は 0001 から 9999 です（0000 年はありません）";
    const int month = number(text, 5, 2);
    if (month < 1 || month > 12) return std::string(kShapeMessage);
    // Gregorian leap years: 2024 and 2000 are leap years and 1900 is not, so February gets 29 days
    // only in the first two.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int days = kDays.at(static_cast<std::size_t>(month - 1)) + (month == 2 && leap ? 1 : 0);
    // Fields sit at fixed places: the day at 8, the hour at 11, the minute at 14, the second at
    // 17, the offset hours at 20 (0 to 14, either sign) and the offset minutes at 23. A second of
    // 60 is refused.
    const bool fits = isDigits(text, 8, 2, 1, days) && isDigits(text, 11, 2, 0, 23) &&
                      isDigits(text, 14, 2, 0, 59) && isDigits(text, 17, 2, 0, 59) &&
                      (!offset || (isDigits(text, 20, 2, 0, 14) && isDigits(text, 23, 2, 0, 59)));
    return fits ? std::string() : std::string(kShapeMessage);
}

std::string levelFault(double level, bool whole) {
    // A NaN level fails both comparisons and so gets the message.
    if (whole && level >= 1 && level <= kLevelCount) return {};
    return "level は 1 から " + std::to_string(kLevelCount) + " の整数です";
}

std::string correctFault(double correct, bool whole) {
    return whole && (correct == 0 || correct == 1) ? std::string() : "correct は 0 か 1 です";
}

std::string attemptFault(double attempt, bool whole) {
    if (!whole || attempt < 1) return "attempt は 1 以上の整数です";
    if (attempt > kRecordedMaxAttempt) {
        return "attempt は " + std::to_string(kRecordedMaxAttempt) + " までです";
    }
    return {};
}

std::string secondsFault(double seconds) {
    // NaN is tested on its own because it compares false with 0; infinity is caught by the
    // ceiling.
    if (std::isnan(seconds) || seconds < 0) return "seconds は 0 以上の数です";
    if (seconds > kRecordedMaxSeconds) return "seconds は 1000000000 までです";
    return {};
}

std::string answerFault(const RecordedAnswer& answer) {
    for (const auto& [field, text] :
         {std::pair<std::string_view, std::string_view>{"pupil", answer.pupil},
          {"equation", answer.equation},
          {"typed", answer.typed}}) {
        if (std::string fault = textFault(field, text); !fault.empty()) return fault;
    }
    // level and attempt are ints here, so they are always passed as whole.
    for (std::string fault : {answeredAtFault(answer.answeredAt), levelFault(answer.level, true),
                              attemptFault(answer.attempt, true), secondsFault(answer.seconds)}) {
        if (!fault.empty()) return fault;
    }
    return {};
}

}  // namespace pelworth
