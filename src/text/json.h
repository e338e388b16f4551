#pragma once

// JSON as Pelworth writes and reads it: a writer that puts the commas and colons where they
// belong (strings escaped by jsonString() of escaping.h), and a strict reader of the one shape
// that Pelworth reads back, a flat object of strings and numbers on one line (each line of the
// records file).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pelworth::text {

// JSON written from the outside in: open an object or an array, give a key before each value
// of an object, close what was opened. The writer puts the separators; nothing is spaced.
//
//   JsonWriter json;
//   json.openObject().key("level").integer(3).key("lines").openArray().string("x＝1");
//   json.closeArray().closeObject();   // {"level":3,"lines":["x＝1"]}
class JsonWriter {
  public:
    JsonWriter& openObject();
    JsonWriter& closeObject();
    JsonWriter& openArray();
    JsonWriter& closeArray();
    // The name of the object's next value.
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view text);
    JsonWriter& integer(long long value);
    // The shortest text that reads back as the same double; null for what JSON has no number
    // for (an infinity, NaN).
    JsonWriter& number(double value);
    JsonWriter& boolean(bool value);
    // A value already written as JSON (a string escaped for a script, an object made
    // elsewhere): as it is.
    JsonWriter& raw(std::string_view json);

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

  private:
    void beforeValue();

    std::string out_;
    std::vector<bool> empty_;  // of each object or array open, whether it holds nothing yet
    bool afterKey_ = false;
};

// A JSON number as written: its value, and whether it was written as a whole number (no point,
// no exponent).
struct JsonNumber {
    double value = 0;
    bool whole = false;
};
using JsonScalar = std::variant<std::string, JsonNumber>;
// An object's members in the order written: a handful, so a search beats a map's allocations.
using JsonFields = std::vector<std::pair<std::string, JsonScalar>>;

// A JSON object of strings and numbers only, as RFC 8259 writes them (any spaces between the
// parts, escapes, surrogate pairs), and nothing else: nesting, true, false, null, a key twice,
// a lone surrogate, text after the object are refused. The text must be UTF-8 (the reader
// checks the JSON, not the encoding).
std::optional<JsonFields> readFlatObject(std::string_view text);

// The text of one JSON string literal, alone but for spaces around it.
std::optional<std::string> readJsonString(std::string_view text);

// The member named `key`, or none.
const JsonScalar* memberOf(const JsonFields& fields, std::string_view key);

}  // namespace pelworth::text
