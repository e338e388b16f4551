// The text library's JSON writer and strict reader, UTF-8 decoder, base64 and hashes: each
// hostile string read back as written, the JSON also by Qt's parser, and what the reader
// refuses.

#include "json.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "digest.h"
#include "escaping.h"
#include "hostile_strings.h"
#include "row_name.h"
#include "utf8.h"

namespace pelworth::text {
namespace {

class RoundTripTest : public ::testing::TestWithParam<Row> {};

TEST_P(RoundTripTest, AStringReadsBackAsWritten) {
    const std::string text = GetParam().text;
    EXPECT_EQ(readJsonString(jsonString(text)), text);
    EXPECT_EQ(readJsonString(" " + scriptString(text) + "\r\n"), text);
}

TEST_P(RoundTripTest, AnObjectReadsBackAsWritten) {
    const std::string text = GetParam().text;
    JsonWriter json;
    json.openObject().key(text).string(text).key("n").integer(-7).key("s").number(4.5);
    json.closeObject();
    const auto fields = readFlatObject(json.text());
    ASSERT_TRUE(fields) << json.text();
    ASSERT_EQ(fields->size(), 3U);
    EXPECT_EQ(fields->at(0).first, text);
    EXPECT_EQ(std::get<std::string>(fields->at(0).second), text);
    EXPECT_EQ(std::get<JsonNumber>(*memberOf(*fields, "n")).value, -7);
    EXPECT_TRUE(std::get<JsonNumber>(*memberOf(*fields, "n")).whole);
    EXPECT_EQ(std::get<JsonNumber>(*memberOf(*fields, "s")).value, 4.5);
    // Qt's parser reads the same, but for a leading byte-order mark, which Qt drops as it
    // turns UTF-8 into a QString (the reason the records refuse it: the desktop could not
    // give it back).
    if (text.starts_with("\uFEFF")) return;
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.text())).object();
    ASSERT_EQ(object.size(), 3);
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (member.value().isString()) {
            EXPECT_EQ(member.key().toStdString(), text);
            EXPECT_EQ(member.value().toString().toStdString(), text);
        }
    }
}

// The hostile strings, and what the records' stores cannot keep: a leading byte-order mark, the
// noncharacters, a NUL.
std::vector<Row> roundTripRows() {
    std::vector<Row> all = rows();
    all.push_back({"LeadingByteOrderMark", "\uFEFFさくら", {}});
    all.push_back({"Noncharacters", "\uFFFEa\uFFFF", {}});
    all.push_back({"Nul", std::string("a\0b", 3), {}});
    return all;
}

INSTANTIATE_TEST_SUITE_P(HostileStrings, RoundTripTest, ::testing::ValuesIn(roundTripRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// The writer puts the commas wherever objects and arrays nest, empty ones included.
TEST(JsonWriter, SeparatesEveryValueOnce) {
    JsonWriter json;
    json.openObject().key("a").openArray().closeArray().key("b").openArray().integer(1);
    json.openObject().closeObject().openArray().string("x").boolean(true).closeArray();
    json.closeArray().key("c").number(0.1).key("d").number(1e300 * 1e300).key("e").raw("{}");
    json.closeObject();
    EXPECT_EQ(json.text(), R"({"a":[],"b":[1,{},["x",true]],"c":0.1,"d":null,"e":{}})");
}

struct RefusedJson {
    std::string name;
    std::string text;
};

class RefusedJsonTest : public ::testing::TestWithParam<RefusedJson> {};

TEST_P(RefusedJsonTest, IsNoFlatObject) { EXPECT_FALSE(readFlatObject(GetParam().text)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedJsonTest,
    ::testing::Values(
        RefusedJson{"Empty", ""}, RefusedJson{"Array", "[1]"},
        RefusedJson{"Nested", R"({"a":{"b":1}})"}, RefusedJson{"True", R"({"a":true})"},
        RefusedJson{"Null", R"({"a":null})"}, RefusedJson{"KeyTwice", R"({"a":1,"a":2})"},
        RefusedJson{"TextAfter", R"({"a":1} x)"}, RefusedJson{"Unclosed", R"({"a":1)"},
        RefusedJson{"TrailingComma", R"({"a":1,})"}, RefusedJson{"LeadingZero", R"({"a":01})"},
        RefusedJson{"BarePoint", R"({"a":1.})"}, RefusedJson{"Plus", R"({"a":+1})"},
        RefusedJson{"NaN", R"({"a":NaN})"}, RefusedJson{"LoneHighSurrogate", R"({"a":"\ud800"})"},
        RefusedJson{"LoneLowSurrogate", R"({"a":"\udc00x"})"},
        RefusedJson{"RawControl", "{\"a\":\"\x01\"}"},
        RefusedJson{"UnknownEscape", R"({"a":"\x41"})"},
        RefusedJson{"ShortUnicodeEscape", R"({"a":"\u41"})"},
        RefusedJson{"SingleQuotes", "{'a':1}"}),
    testing::rowName);

TEST(JsonReader, NumbersAsWrittenWhateverTheLocale) {
    const auto fields = readFlatObject(R"({"a":0,"b":-0.25,"c":1E2,"d":12.5e-1,"e":1e999})");
    EXPECT_FALSE(fields) << "1e999 is no double";
    const auto read = readFlatObject(R"({"a":0,"b":-0.25,"c":1E2,"d":12.5e-1})");
    ASSERT_TRUE(read);
    const std::vector<std::pair<double, bool>> want = {
        {0, true}, {-0.25, false}, {100, false}, {1.25, false}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        const auto& number = std::get<JsonNumber>(read->at(i).second);
        EXPECT_EQ(number.value, want[i].first);
        EXPECT_EQ(number.whole, want[i].second);
    }
}

// Every double the writer writes reads back as the same double: the stores tell two answers
// apart by their seconds too, so a value read back a bit off would be stored twice. The
// digits of the shortest form run past what a double holds as a whole number (17 of them), so
// reading them as one and scaling once is not exact; hard cases first, then doubles of every
// magnitude drawn from a fixed seed.
TEST(JsonReader, EveryNumberWrittenReadsBackTheSame) {
    std::vector<double> values = {0.1 + 0.2,
                                  1.0 / 3.0,
                                  4.35,
                                  12.345678901234567,
                                  9007199254740993.0,
                                  123456789.12345679,
                                  2.2250738585072014e-308,
                                  4.9406564584124654e-324,
                                  1.7976931348623157e308};
    std::mt19937_64 bits(20261213);
    while (values.size() < 20000) {
        const double value = std::bit_cast<double>(bits());
        if (std::isfinite(value)) values.push_back(value);
    }
    // Seconds as a pupil takes them: a tenth to a day, timed to the microsecond.
    std::uniform_real_distribution<double> seconds(0.1, 86400);
    for (int i = 0; i < 20000; ++i) values.push_back(seconds(bits));
    for (const double value : values) {
        JsonWriter json;
        json.openObject().key("s").number(value).closeObject();
        const auto read = readFlatObject(json.text());
        ASSERT_TRUE(read) << json.text();
        const double back = std::get<JsonNumber>(read->front().second).value;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value))
            << json.text();
    }
}

// One decoder for every reader: the shortest forms only, no surrogates, nothing past U+10FFFF.
TEST(Utf8, DecodesAndRefusesAsUnicodeSays) {
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xF5\x80\x80\x80", "\xE3\x81", "a\xFF"}) {
        EXPECT_FALSE(isUtf8(bad)) << bad;
    }
    EXPECT_EQ(firstNonUtf8Byte("ab\xE3\x81"), 2U);
    for (const char32_t code :
         {U'\0', U'A', U'\u00E9', U'\u3042', U'\uFEFF', U'\uFFFF', U'\U0001F600', U'\U0010FFFF'}) {
        std::string bytes;
        appendUtf8(bytes, code);
        const Utf8Character character = firstCharacter(bytes);
        EXPECT_TRUE(character.valid);
        EXPECT_EQ(character.code, code);
        EXPECT_EQ(character.length, bytes.size());
    }
}

TEST(Digest, Base64AndFnv1aAsTheirDefinitionsGive) {
    // RFC 4648's test vectors.
    const std::vector<std::pair<std::string, std::string>> vectors = {{"", ""},
                                                                      {"f", "Zg=="},
                                                                      {"fo", "Zm8="},
                                                                      {"foo", "Zm9v"},
                                                                      {"foob", "Zm9vYg=="},
                                                                      {"fooba", "Zm9vYmE="},
                                                                      {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, encoded] : vectors) EXPECT_EQ(base64(bytes), encoded);
    // The FNV authors' published values.
    EXPECT_EQ(hexDigits(fnv1a32("")), "811c9dc5");
    EXPECT_EQ(hexDigits(fnv1a32("a")), "e40c292c");
    EXPECT_EQ(hexDigits(fnv1a64("")), "cbf29ce484222325");
    EXPECT_EQ(hexDigits(fnv1a64("a")), "af63dc4c8601ec8c");
}

}  // namespace
}  // namespace pelworth::text
