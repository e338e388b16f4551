// The answer grammar against the table of cases the answer page's script is tested with too
// (tests/browser/answer_grammar.test.mjs), and what only C++ can be given: bytes that are no
// UTF-8, and the comparison with an int answer.

#include "answer_grammar.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "row_name.h"

namespace pelworth {
namespace {

struct AnswerRow {
    std::string name;
    std::string typed;  // UTF-8
    std::string kind;   // "empty", "hint" or "whole"
    std::string value;  // for "whole" only
};

std::ostream& operator<<(std::ostream& out, const AnswerRow& row) { return out << row.name; }

std::vector<AnswerRow> tableRows() {
    QFile file(PELWORTH_ANSWERS_TABLE);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<AnswerRow> rows;
    for (const auto& row : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject object = row.toObject();
        rows.push_back(
            {object["name"].toString().toStdString(), object["typed"].toString().toStdString(),
             object["kind"].toString().toStdString(), object["value"].toString().toStdString()});
    }
    return rows;
}

std::string kindName(TypedAnswer::Kind kind) {
    switch (kind) {
        case TypedAnswer::Kind::empty:
            return "empty";
        case TypedAnswer::Kind::hint:
            return "hint";
        case TypedAnswer::Kind::whole:
            return "whole";
    }
    return "unknown";
}

// A table that failed to load would otherwise leave no row to fail.
TEST(AnswerTable, HasRows) { EXPECT_FALSE(tableRows().empty()); }

class AnswerTableTest : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(AnswerTableTest, ReadsAsTheTableSays) {
    const AnswerRow& row = GetParam();
    const TypedAnswer answer = readAnswer(row.typed);
    EXPECT_EQ(kindName(answer.kind), row.kind) << "typed \"" << row.typed << '"';
    EXPECT_EQ(answer.value, row.value) << "typed \"" << row.typed << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, AnswerTableTest, ::testing::ValuesIn(tableRows()),
                         testing::rowName);

struct BytesCase {
    const char* name;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& out, const BytesCase& c) { return out << c.name; }

class NoUtf8Test : public ::testing::TestWithParam<BytesCase> {};

TEST_P(NoUtf8Test, IsAHint) {
    EXPECT_EQ(readAnswer(GetParam().bytes).kind, TypedAnswer::Kind::hint);
}

// Each is a digit or minus a pupil might mean, broken on its way in.
INSTANTIATE_TEST_SUITE_P(Bytes, NoUtf8Test,
                         ::testing::Values(BytesCase{"StrayContinuationByte", "4\x80"},
                                           BytesCase{"ByteNeverInUtf8",
                                                     "\xFF"
                                                     "4"},
                                           BytesCase{"MinusSignCutShort",
                                                     "\xE2\x88"
                                                     "4"},
                                           BytesCase{"FullWidthDigitCutShortAtTheEnd", "\xEF\xBC"},
                                           BytesCase{"OverlongDigit", "\xC0\xB4"},
                                           BytesCase{"OverlongHyphenMinus",
                                                     "\xC0\xAD"
                                                     "4"},
                                           BytesCase{"EncodedSurrogate",
                                                     "\xED\xA0\x80"
                                                     "4"},
                                           BytesCase{"BeyondUnicode",
                                                     "\xF4\x90\x80\x80"
                                                     "4"},
                                           BytesCase{"NulByte", std::string("4\0", 2)}),
                         testing::rowName);

TEST(IsAnswer, ComparesAWholeNumberWithTheAnswer) {
    EXPECT_TRUE(isAnswer(readAnswer("\uFF0D\uFF14"), -4));  // －４
    EXPECT_FALSE(isAnswer(readAnswer("4"), -4));
    EXPECT_TRUE(isAnswer(readAnswer("x = 007"), 7));
    EXPECT_TRUE(isAnswer(readAnswer("-0"), 0));
    EXPECT_TRUE(isAnswer(readAnswer("2147483647"), INT_MAX));
    EXPECT_TRUE(isAnswer(readAnswer("-2147483648"), INT_MIN));
    EXPECT_FALSE(isAnswer(readAnswer("4294967292"), -4));  // -4 wrapped round 32 bits
    EXPECT_FALSE(isAnswer(readAnswer("123456789012345678901234567890"), INT_MAX));
}

// The forms a quiz lists as right answers are exactly what the grammar reads as x.
TEST(TypedForms, EveryFormReadsBackAsTheAnswer) {
    for (const int x : {4, -4, 0, 120, -37}) {
        const std::vector<std::string> forms = typedForms(x);
        ASSERT_FALSE(forms.empty());
        EXPECT_EQ(forms.front(), std::to_string(x));
        for (const std::string& form : forms) EXPECT_TRUE(isAnswer(readAnswer(form), x)) << form;
        EXPECT_EQ(std::set<std::string>(forms.begin(), forms.end()).size(), forms.size());
    }
    const std::vector<std::string> minusFour = typedForms(-4);
    for (const std::string form : {"－４", "−4", "ー４", "x=-4", "ｘ＝－４"}) {
        EXPECT_NE(std::find(minusFour.begin(), minusFour.end(), form), minusFour.end()) << form;
    }
}

TEST(IsAnswer, NothingButAWholeNumberIsAnAnswer) {
    EXPECT_FALSE(isAnswer(readAnswer(""), 0));
    EXPECT_FALSE(isAnswer(readAnswer("0.0"), 0));
    EXPECT_FALSE(isAnswer(readAnswer("4.0"), 4));
}

}  // namespace
}  // namespace pelworth
