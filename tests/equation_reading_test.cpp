// Numbers in kana, as the Japanese reading of an equation says them (every term shape is read
// in the table of every writer, tests/equation_writers_test.cpp).

#include "equation_reading.h"

#include <gtest/gtest.h>

#include <ostream>

#include "row_name.h"

namespace pelworth::testing {
namespace {

struct NumberCase {
    const char* name;
    const char* digits;
    const char* reading;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << c.name; }

class NumberReadingTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberReadingTest, ReadsDigitsInKanaWithTheirSoundChanges) {
    EXPECT_EQ(numberReading(GetParam().digits), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberReadingTest,
    ::testing::Values(
        NumberCase{"Zero", "0", "ゼロ"}, NumberCase{"Four", "4", "よん"},
        NumberCase{"Seven", "7", "なな"}, NumberCase{"Nine", "9", "きゅう"},
        NumberCase{"Ten", "10", "じゅう"}, NumberCase{"Eleven", "11", "じゅういち"},
        NumberCase{"FortySeven", "47", "よんじゅうなな"}, NumberCase{"Hundred", "100", "ひゃく"},
        NumberCase{"ThreeHundred", "300", "さんびゃく"},
        NumberCase{"SixHundredEight", "608", "ろっぴゃくはち"},
        NumberCase{"EightHundred", "800", "はっぴゃく"}, NumberCase{"Thousand", "1000", "せん"},
        NumberCase{"ThreeThousand", "3000", "さんぜん"},
        NumberCase{"EightThousandTwelve", "8012", "はっせんじゅうに"},
        NumberCase{"TenThousand", "10000", "いちまん"},
        NumberCase{"Large", "123456789",
                   "いちおくにせんさんびゃくよんじゅうごまんろくせんななひゃくはちじゅうきゅう"},
        NumberCase{"PointThreeFive", "0.35", "れいてんさんご"},
        NumberCase{"OnePointFive", "1.5", "いってんご"},
        NumberCase{"EightPointFive", "8.5", "はってんご"},
        NumberCase{"TenPointFive", "10.5", "じゅってんご"},
        NumberCase{"PointZeroFive", "0.05", "れいてんれいご"},
        NumberCase{"BeyondTheTable", "1000000000000", "1000000000000"}),
    rowName);

}  // namespace
}  // namespace pelworth::testing
