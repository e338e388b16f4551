/*
 * Builds the records' CSV as one string. It writes a fixed header row, then one row per answer
 * with its eight fields in the header's order. Each field goes through text::spreadsheetField,
 * fields are joined by commas, and every row, the header too, ends with CRLF.
 */
#include "answers_csv.h"

#include <array>
#include <charconv>

#include "escaping.h"

namespace pelworth {

std::string secondsText(double seconds) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds,
                                            std::chars_format::fixed, 1);
    // The seconds are written in fixed notation with one decimal, so 4.5 gives "4.5" and 12 gives
    // "12.0". A value whose fixed form needs more than 64 characters, such as 1e300, fails
    // to_chars and is written as "0.0".
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0.0");
}

std::string answersCsv(const std::vector<RecordedAnswer>& answers) {
    std::string csv = "名前,レベル,問題,答え,正解,秒,日時,回目\r\n";
    for (const RecordedAnswer& answer : answers) {
        // Same order as the header row; correct becomes "1" or "0", the level and attempt become
        // plain decimal integers.
        const std::array<std::string, 8> fields = {
            answer.pupil,      std::to_string(answer.level),  answer.equation,
            answer.typed,      answer.correct ? "1" : "0",    secondsText(answer.seconds),
            answer.answeredAt, std::to_string(answer.attempt)};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) csv += ',';
            csv += text::spreadsheetField(fields.at(i));
        }
        csv += "\r\n";
    }
    return csv;
}

}  // namespace pelworth
