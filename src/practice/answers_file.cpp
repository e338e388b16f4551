/*
 * Writes and reads the records exchange file, a JSON Lines text. writeExchange keeps only the
 * answers for which answerFault is empty, writes each as one line and puts a header line with
 * their count first. readExchange checks the size, a leading byte-order mark, UTF-8, the header's
 * format, version, count and members, and the line count against the header. Lines then hands the
 * answer lines one at a time to answerOf. readAnswerLines skips the header checks and reads every
 * line as an answer; any fault refuses the whole input with no answers.
 */
#include "answers_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "json.h"
#include "utf8.h"

namespace pelworth {

namespace {

using text::JsonFields;
using text::JsonNumber;
using text::JsonScalar;

// ---- Writing ------------------------------------------------------------------------------

void appendAnswerLine(std::string& out, const RecordedAnswer& answer) {
    text::JsonWriter line;
    line.openObject()
        .key("pupil")
        .string(answer.pupil)
        .key("level")
        .integer(answer.level)
        .key("equation")
        .string(answer.equation)
        .key("typed")
        .string(answer.typed)
        .key("correct")
        .integer(answer.correct ? 1 : 0)
        .key("seconds")
        .number(answer.seconds)
        .key("answered_at")
        .string(answer.answeredAt)
        .key("attempt")
        .integer(answer.attempt)
        .closeObject();
    out += line.text();
    // One '\n' per answer, so the file's line count is the header's count plus one.
    out += '\n';
}

// Called only after the answers have been filtered, so the count is that of the lines actually
// written.
std::string headerLine(std::size_t count) {
    text::JsonWriter header;
    header.openObject()
        .key("format")
        .string(kExchangeFormat)
        .key("version")
        .integer(kExchangeVersion)
        .key("answers")
        .integer(static_cast<long long>(count))
        .closeObject();
    return header.take() + '\n';
}

// ---- Reading ------------------------------------------------------------------------------

const std::string* textOf(const JsonFields& fields, std::string_view key) {
    const JsonScalar* value = text::memberOf(fields, key);
    // get_if gives null for a member of another type, so a number where text is wanted counts as
    // missing.
    return value == nullptr ? nullptr : std::get_if<std::string>(value);
}

const JsonNumber* numberOf(const JsonFields& fields, std::string_view key) {
    const JsonScalar* value = text::memberOf(fields, key);
    return value == nullptr ? nullptr : std::get_if<JsonNumber>(value);
}

// A whole number within [low, high].
std::optional<long long> wholeOf(const JsonFields& fields, std::string_view key, long long low,
                                 long long high) {
    const JsonNumber* number = numberOf(fields, key);
    // The range test runs on the double before the cast, so the cast never overflows; a fraction
    // or a missing member gives nullopt.
    if (number == nullptr || !number->whole || number->value < static_cast<double>(low) ||
        number->value > static_cast<double>(high)) {
        return std::nullopt;
    }
    return static_cast<long long>(number->value);
}

std::string lineError(std::size_t line, const std::string& why) {
    return std::to_string(line) + " 行目: " + why;
}

// The only keys a line may hold; any other refuses the line. A missing key is caught later by its
// own lookup.
const std::array<std::string_view, 8> kColumns = {"pupil",   "level",       "equation", "typed",
                                                  "correct", "answered_at", "seconds",  "attempt"};

// One answer line, or why it is none.
std::variant<RecordedAnswer, std::string> answerOf(std::string_view line, std::size_t number) {
    auto fields = text::readFlatObject(line);
    if (!fields) return lineError(number, "JSON の形がちがいます");
    for (const auto& [key, value] : *fields) {
        if (std::find(kColumns.begin(), kColumns.end(), key) == kColumns.end()) {
            return lineError(number, "知らない項目があります");
        }
    }
    RecordedAnswer answer;
    // The four text members are copied through pointers into answer; a missing one or one that is
    // not text refuses the line.
    for (const auto& [key, target] :
         {std::pair{"pupil", &answer.pupil}, std::pair{"equation", &answer.equation},
          std::pair{"typed", &answer.typed}, std::pair{"answered_at", &answer.answeredAt}}) {
        const std::string* text = textOf(*fields, key);
        if (text == nullptr) return lineError(number, std::string(key) + " の文字列がありません");
        *target = *text;
    }
    // answered_at is left out here because answeredAtFault checks it on its own.
    for (const auto& [key, text] :
         {std::pair<std::string_view, const std::string*>{"pupil", &answer.pupil},
          {"equation", &answer.equation},
          {"typed", &answer.typed}}) {
        if (std::string fault = textFault(key, *text); !fault.empty()) {
            return lineError(number, fault);
        }
    }
    if (std::string fault = answeredAtFault(answer.answeredAt); !fault.empty()) {
        return lineError(number, fault);
    }
    // A number's value and form, or a value no number has (and so breaks every rule).
    const auto numeric = [&](std::string_view key) {
        const JsonNumber* found = numberOf(*fields, key);
        return found != nullptr ? *found : JsonNumber{-1, false};
    };
    const JsonNumber level = numeric("level");
    const JsonNumber correct = numeric("correct");
    const JsonNumber attempt = numeric("attempt");
    // Held as a pointer so a missing seconds gets its own message; secondsFault is given the value
    // only, not whether it is whole.
    const JsonNumber* seconds = numberOf(*fields, "seconds");
    for (const std::string& fault :
         {levelFault(level.value, level.whole), correctFault(correct.value, correct.whole),
          attemptFault(attempt.value, attempt.whole),
          seconds == nullptr ? std::string("seconds は 0 以上の数です")
                             : secondsFault(seconds->value)}) {
        // Every fault in the list is computed, and the first non-empty one in the order level,
        // correct, attempt, seconds is reported.
        if (!fault.empty()) return lineError(number, fault);
    }
    answer.level = static_cast<int>(level.value);
    // Only a value of exactly 1 counts as right.
    answer.correct = correct.value == 1;
    answer.attempt = static_cast<int>(attempt.value);
    // seconds is non-null here, because a null one produced a non-empty fault above.
    answer.seconds = seconds->value;
    return answer;
}

ExchangeRead refused(std::string why) { return {{}, std::move(why)}; }

// The lines of `bytes`, each without its '\n', taken one at a time: nothing is set aside for
// them before they are read, so that a file of millions of empty lines costs nothing.
class Lines {
  public:
    explicit Lines(std::string_view bytes) : rest_(bytes) {}
    bool done() const { return rest_.empty(); }
    // Whether the line last taken ended without its '\n' (the end of the file).
    bool unended() const { return unended_; }
    std::string_view next() {
        const auto end = rest_.find('\n');
        unended_ = end == std::string_view::npos;
        const std::string_view line = rest_.substr(0, end);
        // On the last line without '\n' the whole rest is taken; after a last line that has one,
        // rest_ is empty, so "a\nb\n" gives "a" and "b" and no empty third line.
        rest_.remove_prefix(unended_ ? rest_.size() : end + 1);
        return line;
    }

  private:
    std::string_view rest_;
    bool unended_ = false;
};

// The lines' count: each '\n' ends one, and text after the last is one more.
std::size_t lineCount(std::string_view bytes) {
    const auto ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    // Counts the way Lines splits: "a\nb" and "a\nb\n" both give 2, and "" gives 0.
    return ends + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

// Every answer line left in `lines`, numbered from `number`.
ExchangeRead readLines(Lines& lines, std::size_t number) {
    ExchangeRead read;
    // A blank line in the middle is read as an answer line and so refuses the input.
    for (; !lines.done(); ++number) {
        const std::string_view line = lines.next();
        auto answer = answerOf(line, number);
        if (auto* why = std::get_if<std::string>(&answer)) {
            // A last line that is no answer and has no line end was cut in the middle.
            if (lines.unended() && !text::readFlatObject(line)) {
                return refused("ファイルが途中で切れています（最後の行が終わっていません）");
            }
            // Answers already read are dropped, because refused carries no answers.
            return refused(std::move(*why));
        }
        read.answers.push_back(std::move(std::get<RecordedAnswer>(answer)));
    }
    return read;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

ExchangeWrite writeExchange(const std::vector<RecordedAnswer>& answers) {
    ExchangeWrite written;
    std::string lines;
    std::size_t count = 0;
    // The number in the message is the answer's place in the input, counted from 1, not its line
    // in the file.
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::string fault = answerFault(answers[i]);
        if (fault.empty()) {
            appendAnswerLine(lines, answers[i]);
            ++count;
        } else if (written.leftOut++ == 0) {
            written.firstLeftOut = std::to_string(i + 1) + " 件目: " + fault;
        }
    }
    written.bytes = headerLine(count) + lines;
    return written;
}

ExchangeRead readExchange(std::string_view bytes) {
    // The limit is checked on the raw bytes, before the mark is removed.
    if (bytes.size() > kExchangeMaxBytes) return refused("ファイルが大きすぎます（64 MB まで）");
    // Notepad and other editors on Windows put a byte-order mark before UTF-8; it is no part
    // of the first line.
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    // A file holding only the byte-order mark is refused as empty.
    if (bytes.empty()) return refused("空のファイルです");
    if (!text::isUtf8(bytes)) return refused("UTF-8 のテキストではありません");
    Lines lines(bytes);
    // The header is the first line; if it is no flat object, format stays null and the file is
    // refused as not Pelworth's.
    const auto header = text::readFlatObject(lines.next());
    const std::string* format = header ? textOf(*header, "format") : nullptr;
    if (format == nullptr || *format != kExchangeFormat) {
        return refused("Pelworth の記録のファイルではありません");
    }
    const auto version = wholeOf(*header, "version", 0, 1000000);
    if (!version) return refused("記録のファイルの版がわかりません");
    // A newer version is reported before the header's shape, so the user learns the version.
    if (*version > kExchangeVersion) {
        return refused("新しい版の Pelworth の記録のファイルです（版 " + std::to_string(*version) +
                       "）");
    }
    const auto count = wholeOf(*header, "answers", 0, static_cast<long long>(kExchangeMaxBytes));
    // An older version is refused as well, and the header must have exactly its three members.
    if (*version != kExchangeVersion || !count || header->size() != 3) {
        return refused("記録のファイルの 1 行目の形がちがいます");
    }
    // bytes is non-empty here, so lineCount is at least 1. For example, a header with two answers
    // and one extra '\n' at the end gives 4 − 1 = 3, which does not equal 2.
    const std::size_t found = lineCount(bytes) - 1;
    if (found != static_cast<std::size_t>(*count)) {
        return refused("答えの数が合いません（" + std::to_string(*count) + " 件のはずが " +
                       std::to_string(found) +
                       " 件）: ファイルが途中で切れているか、書き足されています");
    }
    // Lines is already past the header, so numbering starts at the second line.
    return readLines(lines, 2);
}

ExchangeRead readAnswerLines(std::string_view bytes) {
    // Here there is no size limit, no byte-order mark handling and no count check. Input with no
    // lines reads no answer and gives no error.
    if (!text::isUtf8(bytes)) return refused("UTF-8 のテキストではありません");
    Lines lines(bytes);
    return readLines(lines, 1);
}

}  // namespace pelworth
