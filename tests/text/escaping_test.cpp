// Every escaper of the text library against the same hostile strings: what each writes, and
// what a real reader of its format (Qt's JSON and XML parsers) reads back from it.

#include "escaping.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QXmlStreamReader>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "quoting.h"

namespace pelworth::text {
namespace {

using Escape = std::function<std::string(std::string_view)>;

struct Escaper {
    const char* name;
    Escape escape;
};

const std::vector<Escaper>& escapers() {
    static const std::vector<Escaper> all{
        {"html", html},
        {"cdata", cdata},
        {"jsonString", jsonString},
        {"scriptString", scriptString},
        {"giftText", giftText},
        {"giftCategory", giftCategory},
        {"tabField", [](std::string_view text) { return separatedField(text, '\t'); }},
        {"commaField", [](std::string_view text) { return separatedField(text, ','); }},
        {"shellWord", shellWord},
        {"oneLine", oneLine},
        {"isolatedLine", isolatedLine},
        {"printable", [](std::string_view text) { return printable(text); }},
        {"basicPlaneOnly", basicPlaneOnly},
    };
    return all;
}

// A hostile string, and what each escaper makes of it, in the order of escapers().
struct Row {
    const char* name;
    std::string text;
    std::vector<std::string> escaped;
};

std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.name; }

const std::vector<Row>& rows() {
    static const std::vector<Row> all{
        {"Plain",
         "１次方程式 1-3",
         {"１次方程式 1-3", "<![CDATA[１次方程式 1-3]]>", "\"１次方程式 1-3\"",
          "\"１次方程式 1-3\"", "１次方程式 1-3", "１次方程式 1-3", "１次方程式 1-3",
          "１次方程式 1-3", "'１次方程式 1-3'", "１次方程式 1-3", "\u2068１次方程式 1-3\u2069",
          "１次方程式 1-3", "１次方程式 1-3"}},
        {"Empty",
         "",
         {"", "<![CDATA[]]>", "\"\"", "\"\"", "", "", "", "", "''", "", "\u2068\u2069", "", ""}},
        {"Markup",
         "</script><b a='1'>&amp;",
         {"&lt;/script&gt;&lt;b a=&#39;1&#39;&gt;&amp;amp;", "<![CDATA[</script><b a='1'>&amp;]]>",
          "\"</script><b a='1'>&amp;\"",
          "\"\\u003c/script\\u003e\\u003cb a='1'\\u003e\\u0026amp;\"", "</script><b a\\='1'>&amp;",
          "</script><b a='1'>&amp;", "</script><b a='1'>&amp;", "</script><b a='1'>&amp;",
          "'</script><b a='\\''1'\\''>&amp;'", "</script><b a='1'>&amp;",
          "\u2068</script><b a='1'>&amp;\u2069", "</script><b a='1'>&amp;",
          "</script><b a='1'>&amp;"}},
        {"CdataEnd",
         "a]]>b]]>",
         {"a]]&gt;b]]&gt;", "<![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]>", "\"a]]>b]]>\"",
          "\"a]]\\u003eb]]\\u003e\"", "a]]>b]]>", "a]]>b]]>", "a]]>b]]>", "a]]>b]]>", "'a]]>b]]>'",
          "a]]>b]]>", "\u2068a]]>b]]>\u2069", "a]]>b]]>", "a]]>b]]>"}},
        {"QuotesAndSeparators",
         "say \"hi\"\tto, me",
         {"say &quot;hi&quot;\tto, me", "<![CDATA[say \"hi\"\tto, me]]>",
          "\"say \\\"hi\\\"\\tto, me\"", "\"say \\\"hi\\\"\\tto, me\"", "say \"hi\"\tto, me",
          "say \"hi\"\tto, me", "\"say \"\"hi\"\"\tto, me\"", "\"say \"\"hi\"\"\tto, me\"",
          "$'say \"hi\"\\tto, me'", "say \"hi\" to, me", "\u2068say \"hi\" to, me\u2069",
          "say \"hi\"\\tto, me", "say \"hi\"\tto, me"}},
        {"LineBreaksAndControls",
         "a\nb\r\x01\x7f",
         {"a\nb\r\x01\x7f", "<![CDATA[a\nb\r\x01\x7f]]>", "\"a\\nb\\r\\u0001\x7f\"",
          "\"a\\nb\\r\\u0001\x7f\"", "a\nb\r\x01\x7f", "a\nb\r\x01\x7f", "\"a\nb\r\x01\x7f\"",
          "\"a\nb\r\x01\x7f\"", "$'a\\nb\\r\\x01\\x7f'", "a b   ", "\u2068a b   \u2069",
          "a\\nb\\r\\x01\\x7f", "a\nb\r\x01\x7f"}},
        {"GiftMarkupAndTex",
         "\\frac{1}{2}~=#:",
         {"\\frac{1}{2}~=#:", "<![CDATA[\\frac{1}{2}~=#:]]>", "\"\\\\frac{1}{2}~=#:\"",
          "\"\\\\frac{1}{2}~=#:\"", "\\\\frac\\{1\\}\\{2\\}\\~\\=\\#\\:", "\\\\frac{1}{2}~=#:",
          "\\frac{1}{2}~=#:", "\\frac{1}{2}~=#:", "'\\frac{1}{2}~=#:'", "\\frac{1}{2}~=#:",
          "\u2068\\frac{1}{2}~=#:\u2069", "\\\\frac{1}{2}~=#:", "\\frac{1}{2}~=#:"}},
        {"LineSeparatorAndOverride",
         "a\u2028b\u202ec",
         {"a\u2028b\u202ec", "<![CDATA[a\u2028b\u202ec]]>", "\"a\u2028b\u202ec\"",
          "\"a\\u2028b\u202ec\"", "a\u2028b\u202ec", "a\u2028b\u202ec", "a\u2028b\u202ec",
          "a\u2028b\u202ec", "$'a\\xe2\\x80\\xa8b\\xe2\\x80\\xaec'", "a b\u202ec",
          "\u2068a b\u202ec\u2069", "a\\u2028b\\u202ec", "a\u2028b\u202ec"}},
        {"BeyondTheBasicPlane",
         "😀𠮷\uffff",
         {"😀𠮷\uffff", "<![CDATA[😀𠮷\uffff]]>", "\"😀𠮷\uffff\"", "\"😀𠮷\uffff\"", "😀𠮷\uffff",
          "😀𠮷\uffff", "😀𠮷\uffff", "😀𠮷\uffff", "'😀𠮷\uffff'", "😀𠮷\uffff",
          "\u2068😀𠮷\uffff\u2069", "😀𠮷\uffff", "\ufffd\ufffd\ufffd"}},
    };
    return all;
}

class EscapingTest : public ::testing::TestWithParam<Row> {};

TEST_P(EscapingTest, EachEscaperWritesWhatItsReaderNeeds) {
    const Row& row = GetParam();
    ASSERT_EQ(row.escaped.size(), escapers().size());
    for (std::size_t i = 0; i < escapers().size(); ++i) {
        EXPECT_EQ(escapers()[i].escape(row.text), row.escaped[i]) << escapers()[i].name;
    }
}

// What a JSON parser reads from the string literal, and an XML parser from the escaped text
// in an element: the text itself. (XML 1.0 allows no C0 control but tab and line ends, and no
// U+FFFF, so those rows are read only as JSON.)
TEST_P(EscapingTest, RealReadersReadBackTheText) {
    const Row& row = GetParam();
    const QString original = QString::fromStdString(row.text);
    for (const Escape& literal : {Escape(jsonString), Escape(scriptString)}) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(
            QByteArray::fromStdString("[" + literal(row.text) + "]"), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << literal(row.text);
        EXPECT_EQ(document.array().at(0).toString(), original);
    }
    if (row.text.find_first_of("\x01\x7f") != std::string::npos ||
        row.text.find("\uffff") != std::string::npos) {
        return;
    }
    for (const Escape& inXml : {Escape(html), Escape(cdata)}) {
        QXmlStreamReader reader(QByteArray::fromStdString("<t>" + inXml(row.text) + "</t>"));
        reader.readNextStartElement();
        QString text = reader.readElementText();
        ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        // An XML parser reads every line end as a line feed.
        EXPECT_EQ(text, QString(original).replace('\r', '\n'));
    }
}

INSTANTIATE_TEST_SUITE_P(HostileStrings, EscapingTest, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// A long title loses its middle to "…", whole characters only.
TEST(MiddleElided, KeepsBothEndsWithinTheCount) {
    EXPECT_EQ(middleElided("abcdef", 6), "abcdef");
    EXPECT_EQ(middleElided("abcdef", 5), "ab…ef");
    EXPECT_EQ(middleElided("あいうえおか", 4), "あい…か");
    EXPECT_EQ(middleElided("😀😀😀", 2), "😀…");
    EXPECT_EQ(middleElided("abc", 1), "…");
    EXPECT_EQ(middleElided("abc", 0), "");
    EXPECT_EQ(characterCount("あ😀a"), 3U);
}

}  // namespace
}  // namespace pelworth::text
