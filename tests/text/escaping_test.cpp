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

#include "hostile_strings.h"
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

// A spreadsheet's cell: what it would run as a formula becomes text, a number stays a number,
// and RFC 4180's quoting comes after the guard (so that the ' stands inside the quotes). The
// practice records' CSV rows hold the full table.
TEST(SpreadsheetField, GuardsFormulasButNotNumbers) {
    EXPECT_EQ(spreadsheetField("さくら"), "さくら");
    EXPECT_EQ(spreadsheetField(""), "");
    EXPECT_EQ(spreadsheetField("=1+1"), "'=1+1");
    EXPECT_EQ(spreadsheetField("@SUM(A1)"), "'@SUM(A1)");
    EXPECT_EQ(spreadsheetField("\r=1"), "\"'\r=1\"");
    EXPECT_EQ(spreadsheetField("=A1,\"x\""), "\"'=A1,\"\"x\"\"\"");
    EXPECT_EQ(spreadsheetField("-3"), "-3");
    EXPECT_EQ(spreadsheetField("+12.5"), "+12.5");
    for (const char* notANumber : {"-", "-.5", "-3.", "-3.5.1", "-3e2"}) {
        EXPECT_EQ(spreadsheetField(notANumber), "'" + std::string(notANumber));
    }
    EXPECT_EQ(spreadsheetField("-3\n"), "\"'-3\n\"");
}

}  // namespace
}  // namespace pelworth::text
