/*
 * Turns recorded answers into the exchange file and its CSV, and reads the file back.
 * writeExchange writes a header line with the answer count, then one flat JSON object per answer.
 * readExchange checks the whole buffer: size, emptiness, UTF-8 and the final newline. It then
 * checks the header's format, version, keys and count before readLines sends each later line
 * through LineParser and answerOf. The first bad line refuses everything. decimalValue reads
 * numbers so that the shortest text numberText writes yields the same double, which keeps
 * isSameAnswer exact for seconds across a round trip.
 */
#include "answer_exchange.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <variant>
#include <version>

#include "escaping.h"

namespace pelworth {

namespace {

// Texts longer than this are no name, equation or answer a pupil typed.
constexpr std::size_t kMaxText = kMaxRecordedText;
// Upper bound for the attempt field as wholeOf checks it. A larger whole number refuses the line.
constexpr int kMaxAttempt = 1000000;
// Seconds above this are refused, along with negative ones.
constexpr double kMaxSeconds = 1e9;

// ---- Writing ------------------------------------------------------------------------------

void appendJsonString(std::string& out, std::string_view text) { out += text::jsonString(text); }

// The shortest text that reads back as the same double.
std::string numberText(double value) {
    std::array<char, 32> buffer{};
    // Without a format argument to_chars writes the shortest text that round-trips. If it reports
    // an error, the field is written as 0.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// ---- Reading ------------------------------------------------------------------------------

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead bytes 0xc0 and 0xc1 fall through to the refusal because they can only start
        // overlong two-byte forms.
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
            code = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            code = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused rather than read past the buffer.
        if (i + static_cast<std::size_t>(length) > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Three-byte forms below 0x800 are overlong. Those in 0xd800–0xdfff are surrogates. For
        // example, E0 80 80 decodes to 0 and is refused.
        if ((length == 3 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff))) ||
            (length == 4 && (code < 0x10000 || code > 0x10ffff))) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Encodes one code point as one to four UTF-8 bytes. string() passes only values up to 0x10ffff
// and never a lone surrogate, so the four branches cover every input it gets.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// The value of a number that has the JSON form, correctly rounded, so that every double the
// writer writes (the shortest text that reads back as it) reads back as the same double: the
// stores tell answers apart by their seconds too, and an answer that came back a bit off
// would be stored twice. Never strtod on the desktop, which reads by the user's locale (in a
// locale with a decimal comma it would stop at the point): from_chars where the library has
// it for doubles; the browser's C library (musl's) reads every locale alike.
std::optional<double> decimalValue(std::string_view text) {
    double value = 0;
    bool outOfRange = false;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    // When from_chars reports result_out_of_range it leaves value untouched, so the outOfRange
    // flag, not the value, carries that case.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument) return std::nullopt;
    outOfRange = error == std::errc::result_out_of_range;
#else
    const std::string copy(text);
    value = std::strtod(copy.c_str(), nullptr);
#endif
    // A magnitude past a double's is refused; one too small to show is zero.
    if (outOfRange || !std::isfinite(value)) {
        // The text has already passed number()'s JSON pattern. "2e-400" therefore becomes 0, while
        // "2e400" is refused and the line with it.
        const bool tiny =
            text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        return tiny ? std::optional<double>(0.0) : std::nullopt;
    }
    return value;
}

// A JSON number as written: its value, and whether it was written as a whole number.
struct Number {
    double value = 0;
    bool whole = false;
};
using Value = std::variant<std::string, Number>;
// A line's fields in the order written: a handful, so a search beats a map's allocations.
using Fields = std::vector<std::pair<std::string, Value>>;

// Linear search over the parsed fields, returning end() when the key is absent. Keys are unique
// because object() refuses a repeated key.
Fields::iterator fieldOf(Fields& fields, std::string_view key) {
    return std::find_if(fields.begin(), fields.end(),
                        [&](const auto& field) { return field.first == key; });
}

// A JSON object of strings and numbers only, on one line: what each line of the file is.
// Anything else (nesting, true, null, a key twice, text after the object) is no line of ours.
class LineParser {
  public:
    // Only a view is kept, so the line's bytes must outlive the parser.
    explicit LineParser(std::string_view line) : text_(line) {}

    std::optional<Fields> object() {
        Fields fields;
        // Eight is the number of columns an answer line carries, so a valid line never
        // reallocates.
        fields.reserve(8);
        space();
        if (!take('{')) return std::nullopt;
        space();
        // An empty object "{}" is accepted here. answerOf then refuses it for its missing fields.
        if (take('}')) return finish(fields);
        do {
            space();
            // A trailing comma fails here, since string() requires an opening quote.
            auto key = string();
            if (!key) return std::nullopt;
            space();
            if (!take(':')) return std::nullopt;
            space();
            std::optional<Value> value;
            if (peek() == '"') {
                if (auto text = string()) value = std::move(*text);
            } else {
                // Anything that is neither a string nor a number (true, null, an array) fails
                // number() and leaves value empty.
                value = number();
            }
            // A failed value or a key seen before refuses the whole line.
            if (!value || fieldOf(fields, *key) != fields.end()) return std::nullopt;
            fields.emplace_back(std::move(*key), std::move(*value));
            space();
        } while (take(','));
        if (!take('}')) return std::nullopt;
        return finish(fields);
    }

  private:
    std::optional<Fields> finish(Fields& fields) {
        space();
        // Only spaces may follow the closing brace. Any other trailing text makes the line no
        // object.
        if (at_ != text_.size()) return std::nullopt;
        return std::move(fields);
    }

    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool take(char c) {
        // The bounds check keeps take('\0') from matching the '\0' that peek() returns at the end
        // of the text.
        if (peek() != c || at_ >= text_.size()) return false;
        ++at_;
        return true;
    }
    void space() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    std::optional<unsigned> hex4() {
        if (at_ + 4 > text_.size()) return std::nullopt;
        unsigned code = 0;
        const auto [end, error] =
            std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
        // All four characters must be hex digits. A shorter run such as "12g4" stops early and is
        // refused.
        if (error != std::errc() || end != text_.data() + at_ + 4) return std::nullopt;
        at_ += 4;
        return code;
    }

    std::optional<std::string> string() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (true) {
            // A string with no closing quote before the end of the line is refused.
            if (at_ >= text_.size()) return std::nullopt;
            const char c = text_[at_++];
            if (c == '"') return out;
            // Raw control bytes must be escaped in JSON. Bytes of 0x80 and above are copied
            // unchanged, because both readers check UTF-8 first.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            const char escaped = text_[at_++];
            switch (escaped) {
                case '"':
                case '\\':
                case '/':
                    out += escaped;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    auto code = hex4();
                    if (!code) return std::nullopt;
                    char32_t point = *code;
                    // A low surrogate with no high one before it is refused.
                    if (point >= 0xdc00 && point <= 0xdfff) return std::nullopt;
                    if (point >= 0xd800 && point <= 0xdbff) {
                        if (!take('\\') || !take('u')) return std::nullopt;
                        auto low = hex4();
                        if (!low || *low < 0xdc00 || *low > 0xdfff) return std::nullopt;
                        // Example: D83D followed by DE00 gives 0x10000 + (0x3d << 10) + 0x200 =
                        // 0x1f600.
                        point = 0x10000 + ((point - 0xd800) << 10) + (*low - 0xdc00);
                    }
                    appendUtf8(out, point);
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    std::optional<Value> number() {
        const std::size_t start = at_;
        take('-');
        if (!digits(true)) return std::nullopt;
        bool whole = true;
        if (take('.')) {
            // A fraction or exponent marks the number as not whole, so "2.0" or "1e0" is refused
            // where wholeOf wants an integer. seconds accepts either form.
            whole = false;
            if (!digits(false)) return std::nullopt;
        }
        if (peek() == 'e' || peek() == 'E') {
            whole = false;
            ++at_;
            // The exponent sign is optional and may be '+' or '-'.
            if (!take('+')) take('-');
            if (!digits(false)) return std::nullopt;
        }
        // The substring includes the leading minus, so decimalValue sees the signed text.
        const auto value = decimalValue(text_.substr(start, at_ - start));
        if (!value) return std::nullopt;
        return Number{*value, whole};
    }

    // Reads a run of at least one digit. With integerPart set it refuses leading zeros, such as
    // "007", while "0.05" and "1e05" pass.
    bool digits(bool integerPart) {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        if (at_ == start) return false;
        // JSON writes no leading zeros.
        return !(integerPart && at_ - start > 1 && text_[start] == '0');
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Returns null when the key is absent or its value is a number, so a number where a string is due
// counts as missing.
std::string* textOf(Fields& fields, std::string_view key) {
    const auto found = fieldOf(fields, key);
    return found == fields.end() ? nullptr : std::get_if<std::string>(&found->second);
}

// A whole number within [low, high].
std::optional<int> wholeOf(Fields& fields, std::string_view key, int low, int high) {
    const auto found = fieldOf(fields, key);
    if (found == fields.end()) return std::nullopt;
    const Number* number = std::get_if<Number>(&found->second);
    // The bounds are compared as doubles before the cast, so the int conversion is always in
    // range. For example, 19 for level or 2 for correct is refused.
    if (number == nullptr || !number->whole || number->value < low || number->value > high) {
        return std::nullopt;
    }
    return static_cast<int>(number->value);
}

std::string lineError(std::size_t line, const std::string& why) {
    return std::to_string(line) + " 行目: " + why;
}

// The only keys an answer line may carry. Unknown keys are refused first, and missing ones are
// caught field by field below.
const std::array<std::string, 8> kColumns = {"pupil",   "level",       "equation", "typed",
                                             "correct", "answered_at", "seconds",  "attempt"};

// One answer line, or why it is none.
std::variant<RecordedAnswer, std::string> answerOf(std::string_view line, std::size_t number) {
    auto fields = LineParser(line).object();
    if (!fields) return lineError(number, "JSON の形がちがいます");
    for (const auto& [key, value] : *fields) {
        if (std::find(kColumns.begin(), kColumns.end(), key) == kColumns.end()) {
            return lineError(number, "知らない項目があります");
        }
    }
    RecordedAnswer answer;
    // Each pair points at the member that receives the string, so the four text fields share one
    // set of checks.
    for (const auto& [key, target] :
         {std::pair{"pupil", &answer.pupil}, std::pair{"equation", &answer.equation},
          std::pair{"typed", &answer.typed}, std::pair{"answered_at", &answer.answeredAt}}) {
        std::string* text = textOf(*fields, key);
        if (text == nullptr) return lineError(number, std::string(key) + " の文字列がありません");
        // The limit counts UTF-8 bytes, and an embedded NUL byte is refused as well.
        if (text->size() > kMaxText || text->find('\0') != std::string::npos) {
            return lineError(number, std::string(key) + " が長すぎるか、使えない文字があります");
        }
        *target = std::move(*text);
    }
    // typed may be empty, while pupil and equation may not.
    if (answer.pupil.empty() || answer.equation.empty()) {
        return lineError(number, "pupil と equation は空にできません");
    }
    if (!isAnsweredAt(answer.answeredAt)) {
        return lineError(number, "answered_at は 2025-04-10T09:15:02+09:00 の形の日時です");
    }
    const auto level = wholeOf(*fields, "level", 1, 18);
    if (!level) return lineError(number, "level は 1 から 18 の整数です");
    const auto correct = wholeOf(*fields, "correct", 0, 1);
    if (!correct) return lineError(number, "correct は 0 か 1 です");
    const auto attempt = wholeOf(*fields, "attempt", 1, kMaxAttempt);
    if (!attempt) return lineError(number, "attempt は 1 以上の整数です");
    const auto seconds = fieldOf(*fields, "seconds");
    // seconds may be written whole or with a fraction. A string in its place gives a null pointer
    // and the same refusal.
    const Number* time = seconds == fields->end() ? nullptr : std::get_if<Number>(&seconds->second);
    if (time == nullptr || time->value < 0 || time->value > kMaxSeconds) {
        return lineError(number, "seconds は 0 以上の数です");
    }
    answer.level = *level;
    answer.correct = *correct == 1;
    answer.attempt = *attempt;
    answer.seconds = time->value;
    return answer;
}

// The lines of `bytes`, each without its '\n'; the text must end with one.
std::optional<std::vector<std::string_view>> linesOf(std::string_view bytes) {
    // Splits on '\n' and keeps views into bytes. Empty input gives no lines, and "a\nb" gives
    // nullopt. "a\n\n" gives "a" and an empty line, which answerOf then refuses.
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

// A refusal carries no answers, only the reason.
ExchangeRead refused(std::string why) { return {{}, std::move(why)}; }

ExchangeRead readLines(const std::vector<std::string_view>& lines, std::size_t first) {
    ExchangeRead read;
    // first is at most lines.size() here: readExchange passes 1 only after checking there is a
    // first line.
    read.answers.reserve(lines.size() - first);
    for (std::size_t i = first; i < lines.size(); ++i) {
        auto answer = answerOf(lines[i], i + 1);
        // The first bad line discards every answer read so far, so a file is taken whole or not at
        // all.
        if (auto* why = std::get_if<std::string>(&answer)) return refused(std::move(*why));
        read.answers.push_back(std::move(std::get<RecordedAnswer>(answer)));
    }
    return read;
}

// Checks count digits starting at from and whether their value lies within [low, high]. For
// example, day "31" passes for January but not for April.
bool isDigits(std::string_view text, std::size_t from, std::size_t count, int low, int high) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return value >= low && value <= high;
}

// Reads digits without checking them. isAnsweredAt calls it only after its shape loop has
// confirmed these positions are digits.
int number(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

// The defaulted == compares all eight fields, seconds by exact double equality.
bool isSameAnswer(const RecordedAnswer& a, const RecordedAnswer& b) { return a == b; }

std::string writeExchange(const std::vector<RecordedAnswer>& answers) {
    std::string out = "{\"format\":";
    appendJsonString(out, kExchangeFormat);
    // The header carries exactly three keys, which readExchange requires.
    out += ",\"version\":" + std::to_string(kExchangeVersion) +
           ",\"answers\":" + std::to_string(answers.size()) + "}\n";
    for (const RecordedAnswer& answer : answers) {
        out += "{\"pupil\":";
        appendJsonString(out, answer.pupil);
        out += ",\"level\":" + std::to_string(answer.level) + ",\"equation\":";
        appendJsonString(out, answer.equation);
        out += ",\"typed\":";
        appendJsonString(out, answer.typed);
        out += ",\"correct\":";
        out += answer.correct ? '1' : '0';
        // numberText writes the shortest round-trip form, so decimalValue reads back the same
        // double.
        out += ",\"seconds\":" + numberText(answer.seconds) + ",\"answered_at\":";
        appendJsonString(out, answer.answeredAt);
        out += ",\"attempt\":" + std::to_string(answer.attempt) + "}\n";
    }
    return out;
}

ExchangeRead readExchange(std::string_view bytes) {
    // The size check comes before the UTF-8 scan, so an oversized buffer is refused without being
    // walked.
    if (bytes.size() > kExchangeMaxBytes) return refused("ファイルが大きすぎます（64 MB まで）");
    if (bytes.empty()) return refused("空のファイルです");
    if (!isUtf8(bytes)) return refused("UTF-8 のテキストではありません");
    const auto lines = linesOf(bytes);
    if (!lines) return refused("ファイルが途中で切れています（最後の行が終わっていません）");
    // The text is non-empty and linesOf succeeded, so there is at least one line and front() is
    // valid.
    auto header = LineParser(lines->front()).object();
    const std::string* format = header ? textOf(*header, "format") : nullptr;
    if (format == nullptr || *format != kExchangeFormat) {
        return refused("Pelworth の記録のファイルではありません");
    }
    const auto version = wholeOf(*header, "version", 0, 1000000);
    if (!version) return refused("記録のファイルの版がわかりません");
    // A newer version gets its own message naming the version. An older one is refused just below
    // as a malformed header.
    if (*version > kExchangeVersion) {
        return refused("新しい版の Pelworth の記録のファイルです（版 " + std::to_string(*version) +
                       "）");
    }
    const auto count = wholeOf(*header, "answers", 0, static_cast<int>(kExchangeMaxBytes));
    // The header must have exactly format, version and answers. An extra key refuses the file even
    // when the other three are right.
    if (*version != kExchangeVersion || !count || header->size() != 3) {
        return refused("記録のファイルの 1 行目の形がちがいます");
    }
    const std::size_t found = lines->size() - 1;
    // For example, a header saying 2 followed by three answer lines is refused, as is one followed
    // by a single line.
    if (found != static_cast<std::size_t>(*count)) {
        return refused("答えの数が合いません（" + std::to_string(*count) + " 件のはずが " +
                       std::to_string(found) +
                       " 件）: ファイルが途中で切れているか、書き足されています");
    }
    return readLines(*lines, 1);
}

// There is no size or emptiness check here. Empty bytes give zero answers and no error.
ExchangeRead readAnswerLines(std::string_view bytes) {
    if (!isUtf8(bytes)) return refused("UTF-8 のテキストではありません");
    const auto lines = linesOf(bytes);
    if (!lines) return refused("最後の行が終わっていません");
    return readLines(*lines, 0);
}

bool isAnsweredAt(std::string_view text) {
    // 2025-04-10T09:15:02+09:00
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd+dd:dd";
    if (text.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const char want = kShape[i];
        const char c = text[i];
        // 'd' requires a digit, '+' accepts either sign, and every other character must match
        // exactly.
        if (want == 'd' ? (c < '0' || c > '9') : want == '+' ? (c != '+' && c != '-') : c != want) {
            return false;
        }
    }
    const int year = number(text, 0, 4);
    const int month = number(text, 5, 2);
    // Year 0000 is no date a calendar (or QDate) shows.
    if (year < 1 || month < 1 || month > 12) return false;
    // Gregorian rule: 1900 is not a leap year, 2000 and 2024 are.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int days = kDays.at(static_cast<std::size_t>(month - 1)) + (month == 2 && leap ? 1 : 0);
    // The checks cover the day against the month's length, the hour 0–23, the minutes and seconds
    // 0–59, and the offset hours 0–14 with offset minutes 0–59.
    return isDigits(text, 8, 2, 1, days) && isDigits(text, 11, 2, 0, 23) &&
           isDigits(text, 14, 2, 0, 59) && isDigits(text, 17, 2, 0, 59) &&
           isDigits(text, 20, 2, 0, 14) && isDigits(text, 23, 2, 0, 59);
}

std::string secondsText(double seconds) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds,
                                            std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0.0");
}

std::string answersCsv(const std::vector<RecordedAnswer>& answers) {
    // The header row's labels follow the order of the fields array below, which differs from the
    // exchange file's key order.
    std::string csv = "名前,レベル,問題,答え,正解,秒,日時,回目\r\n";
    for (const RecordedAnswer& answer : answers) {
        const std::array<std::string, 8> fields = {
            answer.pupil,      std::to_string(answer.level),  answer.equation,
            answer.typed,      answer.correct ? "1" : "0",    secondsText(answer.seconds),
            answer.answeredAt, std::to_string(answer.attempt)};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) csv += ',';
            // Every field, numbers included, goes through spreadsheetField before it is joined
            // with commas.
            csv += text::spreadsheetField(fields.at(i));
        }
        csv += "\r\n";
    }
    return csv;
}

}  // namespace pelworth
