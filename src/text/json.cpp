#include "json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "escaping.h"
#include "utf8.h"

namespace pelworth::text {

// ---- Writing ------------------------------------------------------------------------------

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (empty_.empty()) return;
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
    if (!std::isfinite(value)) return raw("null");
    std::array<char, 32> buffer{};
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

// The value of a number that has the JSON form. Worked out here rather than by strtod, which
// reads by the locale (a desktop in a locale with a decimal comma would stop at the point),
// and exact as long as the digits fit a double (up to 15 of them, any point, as the writer
// writes seconds): the digits as a whole number, then one multiplication or division by a
// power of ten, each exact, rounded once.
std::optional<double> decimalValue(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    double digits = 0;
    int scale = 0;  // the power of ten the digits are to be multiplied by
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        digits = digits * 10 + (text[i] - '0');
        if (afterPoint) --scale;
    }
    if (i < text.size()) {
        long exponent = 0;
        const std::string_view written = text.substr(i + 1);
        const bool down = !written.empty() && written.front() == '-';
        for (const char c : written) {
            if (c >= '0' && c <= '9') exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        }
        scale += static_cast<int>(down ? -exponent : exponent);
    }
    if (scale < -400 || scale > 400) return scale < 0 ? std::optional<double>(0.0) : std::nullopt;
    double value = digits;
    if (scale >= 0) {
        value *= std::pow(10.0, scale);
    } else {
        value /= std::pow(10.0, -scale);
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

JsonFields::const_iterator find(const JsonFields& fields, std::string_view key) {
    return std::find_if(fields.begin(), fields.end(),
                        [&](const auto& field) { return field.first == key; });
}

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<JsonFields> object() {
        JsonFields fields;
        fields.reserve(8);
        space();
        if (!take('{')) return std::nullopt;
        space();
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
        space();
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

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
            while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\\' &&
                   static_cast<unsigned char>(text_[at_]) >= 0x20) {
                ++at_;
            }
            out.append(text_.substr(start, at_ - start));
            if (at_ >= text_.size()) return std::nullopt;
            const char c = text_[at_++];
            if (c == '"') return out;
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
            if (!take('+')) take('-');
            if (!digits(false)) return std::nullopt;
        }
        const auto value = decimalValue(text_.substr(start, at_ - start));
        if (!value) return std::nullopt;
        return JsonNumber{*value, whole};
    }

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

}  // namespace

std::optional<JsonFields> readFlatObject(std::string_view text) { return Reader(text).object(); }

std::optional<std::string> readJsonString(std::string_view text) { return Reader(text).lone(); }

const JsonScalar* memberOf(const JsonFields& fields, std::string_view key) {
    const auto found = find(fields, key);
    return found == fields.end() ? nullptr : &found->second;
}

}  // namespace pelworth::text
