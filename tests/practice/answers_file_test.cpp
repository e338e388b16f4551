// The records file without Qt: written and read back unchanged, every file that is not exactly
// one refused whole with one line, nothing written that the reader refuses; the rules of one
// recorded answer; the CSV of the same answers.

#include "answers_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "answers_csv.h"
#include "escaping.h"
#include "row_name.h"

namespace pelworth {
namespace {

std::vector<RecordedAnswer> sample() {
    return {
        {"さくら", 3, "3x＝12", "4", true, 4.5, "2025-04-10T09:15:02+09:00", 1},
        {"=HYPERLINK(\"x\")", 15, "(5x＋3)/4＝2", "－１", false, 0.25, "2024-02-29T23:59:59-05:30",
         2},
        {"たろう\t\"\\\n😀", 18, "x/2＝－x/3＋5", "  6 ", true, 12, "2025-12-31T00:00:00+00:00", 1},
    };
}

const std::string kHeader = R"({"format":"pelworth-answers","version":1,"answers":1})";
const std::string kLine =
    R"({"pupil":"さくら","level":3,"equation":"3x＝12","typed":"4","correct":1,"seconds":4.5,"answered_at":"2025-04-10T09:15:02+09:00","attempt":1})";

TEST(ExchangeTest, WrittenAndReadBackUnchanged) {
    const std::string file = writeExchange(sample()).bytes;
    EXPECT_EQ(file.substr(0, file.find('\n')),
              R"({"format":"pelworth-answers","version":1,"answers":3})");
    const ExchangeRead read = readExchange(file);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.answers, sample());
    EXPECT_EQ(writeExchange(read.answers).bytes, file);
}

TEST(ExchangeTest, OneLinePerAnswerWithTheColumnNames) {
    const std::string file = writeExchange({sample().front()}).bytes;
    EXPECT_EQ(file, kHeader + "\n" + kLine + "\n");
}

TEST(ExchangeTest, NoAnswersIsAFileToo) {
    const ExchangeRead read = readExchange(writeExchange({}).bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.answers.empty());
}

TEST(ExchangeTest, KeysInAnyOrderEscapesAndSpacesAreJson) {
    const std::string line =
        R"( { "attempt" : 2, "answered_at":"2025-04-10T09:15:02+09:00", "seconds": 1e1, )"
        R"("correct":0, "typed":"\u0035", "equation":"3x\uff1d12", "level":3, "pupil":"\ud83d\ude00\/" } )";
    const ExchangeRead read = readExchange(kHeader + "\r\n" + line + "\r\n");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.answers.size(), 1U);
    EXPECT_EQ(read.answers[0].pupil, "😀/");
    EXPECT_EQ(read.answers[0].equation, "3x＝12");
    EXPECT_EQ(read.answers[0].typed, "5");
    EXPECT_EQ(read.answers[0].seconds, 10);
    EXPECT_EQ(read.answers[0].attempt, 2);
    EXPECT_FALSE(read.answers[0].correct);
}

struct RefusedCase {
    std::string name;
    std::string bytes;
    std::string says;  // a part of the one line
};

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, NothingIsReadAndOneLineSaysWhy) {
    const ExchangeRead read = readExchange(GetParam().bytes);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.answers.empty());
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(GetParam().says), std::string::npos) << read.error;
}

std::string withField(const std::string& field, const std::string& value) {
    std::string line = kLine;
    const auto at = line.find("\"" + field + "\":");
    const auto start = at + field.size() + 3;
    const auto end =
        line.find_first_of(",}", line[start] == '"' ? line.find('"', start + 1) : start);
    return kHeader + "\n" + line.replace(start, end - start, value) + "\n";
}

std::string file(const std::string& line) { return kHeader + "\n" + line + "\n"; }

const std::string kTwo = R"({"format":"pelworth-answers","version":1,"answers":2})";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTest,
    ::testing::Values(
        RefusedCase{"Empty", "", "空のファイル"},
        RefusedCase{"NotOurs", "名前,レベル\r\n", "Pelworth の記録のファイルではありません"},
        RefusedCase{"SqliteFile", std::string("SQLite format 3\0\n", 17),
                    "Pelworth の記録のファイルではありません"},
        RefusedCase{"OtherFormat",
                    R"({"format":"other","version":1,"answers":0})"
                    "\n",
                    "Pelworth の記録のファイルではありません"},
        RefusedCase{"NewerVersion",
                    R"({"format":"pelworth-answers","version":2,"answers":0})"
                    "\n",
                    "新しい版"},
        RefusedCase{"VersionZero",
                    R"({"format":"pelworth-answers","version":0,"answers":0})"
                    "\n",
                    "1 行目"},
        RefusedCase{"VersionAsText",
                    R"({"format":"pelworth-answers","version":"1","answers":0})"
                    "\n",
                    "版"},
        RefusedCase{"NoCount",
                    R"({"format":"pelworth-answers","version":1})"
                    "\n",
                    "1 行目"},
        RefusedCase{"CutInALine", kHeader + "\n" + kLine.substr(0, 40), "途中で切れて"},
        RefusedCase{"CutAfterALine", kTwo + "\n" + kLine + "\n", "2 件のはずが 1 件"},
        RefusedCase{"CutInTheHeader", kHeader.substr(0, 30),
                    "Pelworth の記録のファイルではありません"},
        RefusedCase{"CutInALineAfterAByteOrderMark",
                    "\xEF\xBB\xBF" + kHeader + "\n" + kLine.substr(0, 40), "途中で切れて"},
        RefusedCase{"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF" + kHeader + "\n",
                    "Pelworth の記録のファイルではありません"},
        RefusedCase{"BlankLinesCounted", kHeader.substr(0, kHeader.size() - 2) + "3}\n\n\n\n",
                    "2 行目"},
        RefusedCase{"OneAdded", kHeader + "\n" + kLine + "\n" + kLine + "\n", "1 件のはずが 2 件"},
        RefusedCase{"NotUtf8", withField("pupil", "\"\xff\""), "UTF-8"},
        RefusedCase{"Overlong", withField("pupil", "\"\xc0\xaf\""), "UTF-8"},
        RefusedCase{"LoneSurrogate", withField("pupil", R"("\ud800")"), "2 行目: JSON"},
        RefusedCase{"NulInName", withField("pupil", R"("a\u0000b")"), "pupil"},
        RefusedCase{"RawControl", withField("typed", "\"a\x01\""), "2 行目: JSON"},
        RefusedCase{"LevelZero", withField("level", "0"), "level"},
        RefusedCase{"LevelNineteen", withField("level", "19"), "level"},
        RefusedCase{"LevelHalf", withField("level", "3.5"), "level"},
        RefusedCase{"LevelText", withField("level", "\"3\""), "level"},
        RefusedCase{"CorrectTwo", withField("correct", "2"), "correct"},
        RefusedCase{"CorrectTrue", withField("correct", "true"), "JSON"},
        RefusedCase{"AttemptZero", withField("attempt", "0"), "attempt"},
        RefusedCase{"AttemptHalf", withField("attempt", "1.5"), "attempt は 1 以上の整数です"},
        RefusedCase{"AttemptPastTheCeiling", withField("attempt", "1000001"),
                    "attempt は 1000000 までです"},
        RefusedCase{"AttemptHuge", withField("attempt", "1e300"), "attempt"},
        RefusedCase{"SecondsPastTheCeiling", withField("seconds", "1e308"),
                    "seconds は 1000000000 までです"},
        RefusedCase{"SecondsNegative", withField("seconds", "-1"), "seconds"},
        RefusedCase{"SecondsNotANumber", withField("seconds", "NaN"), "JSON"},
        RefusedCase{"LeadingZero", withField("level", "03"), "JSON"},
        RefusedCase{"OffsetWithoutMinutes", withField("answered_at", R"("2025-04-10T09:15:02+09")"),
                    "answered_at"},
        RefusedCase{"MillisecondsWithoutOffset",
                    withField("answered_at", R"("2025-04-10T09:15:02.123")"), "answered_at"},
        RefusedCase{"YearZero", withField("answered_at", R"("0000-04-10T09:15:02+09:00")"),
                    "0000 年はありません"},
        RefusedCase{"YearZeroWithoutOffset", withField("answered_at", R"("0000-01-01T00:00:00")"),
                    "0000 年はありません"},
        RefusedCase{"NoSuchDay", withField("answered_at", R"("2025-02-29T09:15:02+09:00")"),
                    "answered_at"},
        RefusedCase{"EmptyPupil", withField("pupil", R"("")"), "pupil"},
        RefusedCase{"LongEquation", withField("equation", "\"" + std::string(1001, 'x') + "\""),
                    "equation が長すぎます（1000 バイトまで）"},
        RefusedCase{"LongNameInKana",  // 334 characters of three bytes
                    withField(
                        "pupil", "\"" +
                                     [] {
                                         std::string name;
                                         for (int i = 0; i < 334; ++i) name += "あ";
                                         return name;
                                     }() +
                                     "\""),
                    "pupil が長すぎます"},
        RefusedCase{"ByteOrderMarkInName", withField("pupil", "\"\xEF\xBB\xBFさくら\""),
                    "pupil に U+FEFF は使えません"},
        RefusedCase{"EscapedByteOrderMarkInName", withField("pupil", R"("\ufeffさくら")"),
                    "pupil に U+FEFF は使えません"},
        RefusedCase{"NoncharacterInTyped", withField("typed", R"("4\uFFFE")"),
                    "typed に U+FFFE は使えません"},
        RefusedCase{"LastNoncharacterInEquation", withField("equation", "\"x\xEF\xBF\xBF\""),
                    "equation に U+FFFF は使えません"},
        RefusedCase{"MissingColumn", file(R"({"pupil":"a","level":3})"), "equation"},
        RefusedCase{"UnknownColumn", file(kLine.substr(0, kLine.size() - 1) + R"(,"id":7})"),
                    "知らない項目"},
        RefusedCase{"ColumnTwice", file(kLine.substr(0, kLine.size() - 1) + R"(,"level":4})"),
                    "JSON"},
        RefusedCase{"Nested", withField("typed", R"({"a":1})"), "JSON"},
        RefusedCase{"TextAfter", file(kLine + "x"), "JSON"},
        RefusedCase{"AnArray", file("[1,2]"), "JSON"},
        RefusedCase{"BlankLine", kHeader + "\n\n", "2 行目"}),
    testing::rowName);

// One bad line anywhere refuses the whole file: the good lines before it are not returned.
TEST(ExchangeTest, ABadLineAfterGoodOnesRefusesAll) {
    std::string bytes = writeExchange(sample()).bytes;
    bytes.replace(bytes.rfind("\"level\":18"), 10, "\"level\":81");
    const ExchangeRead read = readExchange(bytes);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.answers.empty());
    EXPECT_NE(read.error.find("4 行目"), std::string::npos) << read.error;
}

TEST(ExchangeTest, AnswerLinesAloneAsTheBrowserHandsThem) {
    const std::string file = writeExchange(sample()).bytes;
    const ExchangeRead read = readAnswerLines(file.substr(file.find('\n') + 1));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.answers, sample());
    EXPECT_FALSE(readAnswerLines(kHeader + "\n").ok());
}

TEST(ExchangeTest, TheSameAnswerIsEveryFieldAlike) {
    const RecordedAnswer a = sample().front();
    EXPECT_TRUE(isSameAnswer(a, a));
    // Answers alike in all but one field, as two tries typed in the same second are.
    std::vector<RecordedAnswer> others(6, a);
    others[0].pupil += " ";
    others[1].level += 1;
    others[2].equation += " ";
    others[3].typed += " ";
    others[4].seconds = std::nextafter(a.seconds, 100.0);
    others[5].attempt += 1;
    for (const RecordedAnswer& other : others) EXPECT_FALSE(isSameAnswer(a, other));
}

// What editors and earlier releases leave in a records file, each read as the same answer.
struct ReadCase {
    std::string name;
    std::string bytes;
    std::string answeredAt;  // of the one answer read
};

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, TheAnswerIsRead) {
    const ExchangeRead read = readExchange(GetParam().bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.answers.size(), 1U);
    RecordedAnswer want = sample().front();
    want.answeredAt = GetParam().answeredAt;
    EXPECT_EQ(read.answers[0], want);
}

const std::string kByteOrderMark = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTest,
    ::testing::Values(
        ReadCase{"AsWritten", kHeader + "\n" + kLine + "\n", "2025-04-10T09:15:02+09:00"},
        ReadCase{"ByteOrderMark", kByteOrderMark + kHeader + "\n" + kLine + "\n",
                 "2025-04-10T09:15:02+09:00"},
        ReadCase{"LastLineUnended", kHeader + "\n" + kLine, "2025-04-10T09:15:02+09:00"},
        ReadCase{"ByteOrderMarkAndCrlfUnended", kByteOrderMark + kHeader + "\r\n" + kLine + "\r",
                 "2025-04-10T09:15:02+09:00"},
        // Answers kept by earlier releases of the desktop: the local time without an offset.
        ReadCase{"TimeWithoutOffset", withField("answered_at", R"("2025-04-10T09:15:02")"),
                 "2025-04-10T09:15:02"},
        ReadCase{"LeapDayWithoutOffset", withField("answered_at", R"("2024-02-29T23:59:59")"),
                 "2024-02-29T23:59:59"}),
    testing::rowName);

TEST(ExchangeTest, AHeaderAloneUnendedHasNoAnswers) {
    const ExchangeRead read =
        readExchange(kByteOrderMark + R"({"format":"pelworth-answers","version":1,"answers":0})");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.answers.empty());
}

// The largest file allowed, claiming as many answers as it has lines, all empty: the lines are
// read before anything is set aside for their answers, and the first says what is wrong.
TEST(ExchangeTest, MillionsOfEmptyLinesAreReadNotReserved) {
    const std::string header = R"({"format":"pelworth-answers","version":1,"answers":)";
    const std::size_t count = kExchangeMaxBytes - header.size() - 16;
    std::string bytes = header + std::to_string(count) + "}\n";
    bytes.append(count, '\n');
    ASSERT_LE(bytes.size(), kExchangeMaxBytes);
    const ExchangeRead read = readExchange(bytes);
    EXPECT_EQ(read.error, "2 行目: JSON の形がちがいます");
}

// The writer and the reader keep the same rules: an answer is written when, and only when, the
// reader takes it back, and the others are left out and said, not written for the reader to
// refuse the whole file.
struct WriteCase {
    std::string name;
    RecordedAnswer answer;
    std::string leftOutBecause;  // empty: written and read back
};

RecordedAnswer changed(const std::function<void(RecordedAnswer&)>& change) {
    RecordedAnswer answer = sample().front();
    change(answer);
    return answer;
}

class WriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteTest, WrittenOnlyWhenReadBack) {
    const std::vector<RecordedAnswer> answers = {sample()[1], GetParam().answer, sample()[2]};
    const ExchangeWrite written = writeExchange(answers);
    const ExchangeRead read = readExchange(written.bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(answerFault(GetParam().answer).empty(), GetParam().leftOutBecause.empty());
    if (GetParam().leftOutBecause.empty()) {
        EXPECT_EQ(written.leftOut, 0U);
        EXPECT_EQ(read.answers, answers);
        // Its line alone, as the browser hands its stored answers over.
        const std::string line = written.bytes.substr(written.bytes.find('\n') + 1);
        EXPECT_EQ(readAnswerLines(line).answers, answers);
    } else {
        EXPECT_EQ(written.leftOut, 1U);
        EXPECT_EQ(read.answers, (std::vector<RecordedAnswer>{sample()[1], sample()[2]}));
        EXPECT_NE(written.firstLeftOut.find("2 件目: " + GetParam().leftOutBecause),
                  std::string::npos)
            << written.firstLeftOut;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteTest,
    ::testing::Values(
        WriteCase{"AsRecorded", sample().front(), ""},
        WriteCase{"TimeWithoutOffset",
                  changed([](RecordedAnswer& a) { a.answeredAt = "2019-06-01T10:00:00"; }), ""},
        WriteCase{"NameAtTheLimit",
                  changed([](RecordedAnswer& a) { a.pupil.assign(kRecordedTextMaxBytes, 'n'); }),
                  ""},
        WriteCase{"NameOverTheLimit", changed([](RecordedAnswer& a) {
                      a.pupil.assign(kRecordedTextMaxBytes + 1, 'n');
                  }),
                  "pupil が長すぎます（1000 バイトまで）"},
        WriteCase{"TypedOverTheLimit",
                  changed([](RecordedAnswer& a) { a.typed.assign(2000, '4'); }),
                  "typed が長すぎます"},
        WriteCase{"EmptyTyped", changed([](RecordedAnswer& a) { a.typed.clear(); }), ""},
        WriteCase{"LeadingByteOrderMark",
                  changed([](RecordedAnswer& a) { a.pupil = "\uFEFFさくら"; }),
                  "pupil に U+FEFF は使えません"},
        WriteCase{"Noncharacter", changed([](RecordedAnswer& a) { a.typed = "\uFFFF"; }),
                  "typed に U+FFFF は使えません"},
        WriteCase{"NotUtf8", changed([](RecordedAnswer& a) { a.equation = "x\xff"; }),
                  "equation が UTF-8 ではありません"},
        WriteCase{"YearZero",
                  changed([](RecordedAnswer& a) { a.answeredAt = "0000-01-01T00:00:00+09:00"; }),
                  "answered_at の年は 0001 から 9999 です"},
        WriteCase{"LevelNineteen", changed([](RecordedAnswer& a) { a.level = 19; }),
                  "level は 1 から 18 の整数です"},
        WriteCase{"AttemptPastTheCeiling",
                  changed([](RecordedAnswer& a) { a.attempt = kRecordedMaxAttempt + 1; }),
                  "attempt は 1000000 までです"},
        WriteCase{"SecondsNotANumber", changed([](RecordedAnswer& a) { a.seconds = std::nan(""); }),
                  "seconds は 0 以上の数です"}),
    testing::rowName);

struct CellCase {
    std::string name;
    std::string field;
    std::string cell;
};

class CellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTest, AsASpreadsheetReadsIt) {
    EXPECT_EQ(text::spreadsheetField(GetParam().field), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CellTest,
    ::testing::Values(CellCase{"Plain", "さくら", "さくら"}, CellCase{"Comma", "a,b", "\"a,b\""},
                      CellCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
                      CellCase{"LineBreak", "a\r\nb", "\"a\r\nb\""},
                      CellCase{"Formula", "=1+2", "'=1+2"},
                      CellCase{"FormulaWithComma", "=SUM(A1,B1)", "\"'=SUM(A1,B1)\""},
                      CellCase{"At", "@x", "'@x"}, CellCase{"Tab", "\t=1", "'\t=1"},
                      CellCase{"NegativeNumber", "-3", "-3"},
                      CellCase{"SignedDecimal", "+2.5", "+2.5"}, CellCase{"MinusWord", "-x", "'-x"},
                      CellCase{"Empty", "", ""}),
    testing::rowName);

TEST(ExchangeTest, CsvHasTheDesktopsColumnsAndForm) {
    EXPECT_EQ(
        answersCsv({sample()[0], sample()[1]}),
        "名前,レベル,問題,答え,正解,秒,日時,回目\r\n"
        "さくら,3,3x＝12,4,1,4.5,2025-04-10T09:15:02+09:00,1\r\n"
        "\"'=HYPERLINK(\"\"x\"\")\",15,(5x＋3)/4＝2,－１,0,0.2,2024-02-29T23:59:59-05:30,2\r\n");
    EXPECT_EQ(secondsText(12), "12.0");
    EXPECT_EQ(secondsText(3.14159), "3.1");
}

}  // namespace
}  // namespace pelworth
