/*
 * JsonWriter appends to one string and keeps a stack with one flag per open object or array,
 * telling whether a comma is owed before its next value; key() sets afterKey_ so that the value
 * after it takes no comma. Reader walks a string_view with a single cursor, consuming tokens with
 * take() and peek(), decoding string escapes into UTF-8 and handing checked number text to
 * decimalValue(). finish() requires that only whitespace remains, and the public readers return
 * nullopt on any failure rather than a partial result.
 */
#include "json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <version>

#include "escaping.h"
#include "utf8.h"

namespace pelworth::text {

// ---- Writing ------------------------------------------------------------------------------

void JsonWriter::beforeValue() {
    // A value right after its key follows the colon directly; the key already took the comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // With nothing open, nothing is written between values.
    if (empty_.empty()) return;
    // The first value of a container clears its flag and each later one is preceded by a comma, so
    // two integer() calls in an array give [1,2].
    if (empty_.back()) {
        empty_.back() = false;
    } else {
        out_ += ',';
    }
}

JsonWriter& JsonWriter::openObject() {
    beforeValue();
    out_ += '{';
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::closeObject() {
    // With nothing open, only the bracket is written and the stack is left as it is.
    out_ += '}';
    if (!empty_.empty()) empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::openArray() {
    beforeValue();
    out_ += '[';
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::closeArray() {
    out_ += ']';
    if (!empty_.empty()) empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ += jsonString(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) { return raw(jsonString(text)); }

JsonWriter& JsonWriter::integer(long long value) { return raw(std::to_string(value)); }

JsonWriter& JsonWriter::number(double value) {
    // NaN and the infinities become null, as JSON has no literal for them.
    if (!std::isfinite(value)) return raw("null");
    std::array<char, 32> buffer{};
    // to_chars with no format gives the shortest text that reads back as the same double, 0.1 as
    // "0.1"; if it reports an error, "0" is written instead.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return raw(error == std::errc() ? std::string_view(buffer.data(), end - buffer.data())
                                    : std::string_view("0"));
}

JsonWriter& JsonWriter::boolean(bool value) { return raw(value ? "true" : "false"); }

JsonWriter& JsonWriter::raw(std::string_view json) {
    beforeValue();
    out_ += json;
    return *this;
}

// ---- Reading ------------------------------------------------------------------------------

namespace {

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
    // from_chars reads with no locale; it reports invalid_argument when no number starts the text,
    // and result_out_of_range when the magnitude lies beyond a double's.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument) return std::nullopt;
    outOfRange = error == std::errc::result_out_of_range;
#else
    // strtod needs a terminated string, so the view is copied; an overflow shows up below as an
    // infinite value.
    const std::string copy(text);
    value = std::strtod(copy.c_str(), nullptr);
#endif
    // A magnitude past a double's is refused; one too small to show is zero.
    if (outOfRange || !std::isfinite(value)) {
        // Out of range with a negative exponent is taken as underflow and read as zero: "1e-400"
        // gives 0.0, while "1e400" gives nullopt.
        const bool tiny =
            text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        return tiny ? std::optional<double>(0.0) : std::nullopt;
    }
    return value;
}

// A linear search by key over the members, in the order they were read.
JsonFields::const_iterator find(const JsonFields& fields, std::string_view key) {
    return std::find_if(fields.begin(), fields.end(),
                        [&](const auto& field) { return field.first == key; });
}

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Values may only be strings or numbers: a nested object, an array, true, false or null fails
    // in number(), which wants a digit.
    std::optional<JsonFields> object() {
        JsonFields fields;
        fields.reserve(8);
        space();
        if (!take('{')) return std::nullopt;
        space();
        // An empty object "{}" is accepted.
        if (take('}')) return finish(std::move(fields));
        do {
            space();
            auto key = string();
            if (!key) return std::nullopt;
            space();
            if (!take(':')) return std::nullopt;
            space();
            std::optional<JsonScalar> value;
            if (peek() == '"') {
                if (auto text = string()) value = std::move(*text);
            } else {
                value = number();
            }
            // A key seen twice refuses the whole object, so {"a":1,"a":2} gives nullopt.
            if (!value || find(fields, *key) != fields.end()) return std::nullopt;
            fields.emplace_back(std::move(*key), std::move(*value));
            space();
        } while (take(','));
        if (!take('}')) return std::nullopt;
        return finish(std::move(fields));
    }

    std::optional<std::string> lone() {
        space();
        auto text = string();
        if (!text) return std::nullopt;
        return finish(std::move(*text));
    }

  private:
    template <typename Value>
    std::optional<Value> finish(Value value) {
        // Trailing whitespace is allowed; any other byte left over refuses the value.
        space();
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

    // At the end peek() gives '\0', which matches none of the characters the callers look for.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    void space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\r' || text_[at_] == '\n')) {
            ++at_;
        }
    }

    std::optional<unsigned> hex4() {
        // Exactly four hex digits must be present: the end check refuses a shorter run, so "00e9"
        // passes while "0e9\"" fails.
        if (at_ + 4 > text_.size()) return std::nullopt;
        unsigned code = 0;
        const auto [end, error] =
            std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
        if (error != std::errc() || end != text_.data() + at_ + 4) return std::nullopt;
        at_ += 4;
        return code;
    }

    std::optional<std::string> string() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (true) {
            // The run up to the next quote, backslash or control as it is.
            const std::size_t start = at_;
            // Bytes up to the next quote, backslash or control byte are copied in one append;
            // bytes 0x80 and above pass, so UTF-8 goes through as it is.
            while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\\' &&
                   static_cast<unsigned char>(text_[at_]) >= 0x20) {
                ++at_;
            }
            out.append(text_.substr(start, at_ - start));
            // Running out of text before the closing quote fails.
            if (at_ >= text_.size()) return std::nullopt;
            const char c = text_[at_++];
            if (c == '"') return out;
            // A raw control byte below 0x20 is refused here, as is a backslash at the very end.
            if (c != '\\' || at_ >= text_.size()) return std::nullopt;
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
                    // A low surrogate without a high one before it is refused.
                    if (point >= 0xdc00 && point <= 0xdfff) return std::nullopt;
                    if (point >= 0xd800 && point <= 0xdbff) {
                        if (!take('\\') || !take('u')) return std::nullopt;
                        auto low = hex4();
                        if (!low || *low < 0xdc00 || *low > 0xdfff) return std::nullopt;
                        point = 0x10000 + ((point - 0xd800) << 10U) + (*low - 0xdc00);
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
    std::optional<JsonScalar> number() {
        // The grammar is checked here before decimalValue() sees the text, so "+1", ".5", "1." and
        // "01" are refused; whole records that neither fraction nor exponent was written, so "2"
        // is whole while "2.0" and "2e0" are not.
        const std::size_t start = at_;
        take('-');
        if (!digits(true)) return std::nullopt;
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (!digits(false)) return std::nullopt;
        }
        if (peek() == 'e' || peek() == 'E') {
            whole = false;
            ++at_;
            // The exponent's sign is optional, either + or -.
            if (!take('+')) take('-');
            if (!digits(false)) return std::nullopt;
        }
        const auto value = decimalValue(text_.substr(start, at_ - start));
        if (!value) return std::nullopt;
        return JsonNumber{*value, whole};
    }

    bool digits(bool integerPart) {
        // A lone "0" is accepted, but "007" is refused, and only in the integer part: fraction and
        // exponent digits may start with zeros, as in "1.05" and "1e05".
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        if (at_ == start) return false;
        // JSON writes no leading zeros.
        return !(integerPart && at_ - start > 1 && text_[start] == '0');
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

// Each call makes a fresh Reader that starts at the text's first byte.
std::optional<JsonFields> readFlatObject(std::string_view text) { return Reader(text).object(); }

std::optional<std::string> readJsonString(std::string_view text) { return Reader(text).lone(); }

// The pointer refers into fields and stays valid only while fields is unchanged; nullptr when the
// key is absent.
const JsonScalar* memberOf(const JsonFields& fields, std::string_view key) {
    const auto found = find(fields, key);
    return found == fields.end() ? nullptr : &found->second;
}

}  // namespace pelworth::text
