#include "text_forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "row_name.h"

namespace pelworth {
namespace {

struct FormCase {
    const char* name;
    std::function<Piece()> form;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const FormCase& c) { return out << c.name; }

class TextFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(TextFormTest, WritesTheExactText) { EXPECT_EQ(GetParam().form(), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Forms, TextFormTest,
    ::testing::Values(FormCase{"NumberTextHasNoSign", [] { return numberText(-12); }, "12"},
                      FormCase{"NumberTextZero", [] { return numberText(0); }, "0"},
                      FormCase{"BarePositive", [] { return bareForm(12); }, "12"},
                      FormCase{"BareZeroHasNoSign", [] { return bareForm(0); }, "0"},
                      FormCase{"BareNegative", [] { return bareForm(-12); }, "－12"},
                      FormCase{"BareMinus99", [] { return bareForm(-99); }, "－99"},
                      FormCase{"AnswerPositive", [] { return answerLine(3); }, " x＝3"},
                      FormCase{"AnswerZero", [] { return answerLine(0); }, " x＝0"},
                      FormCase{"AnswerNegative", [] { return answerLine(-3); }, " x＝－3"},
                      FormCase{"TenthBelowOne",
                               [] {
                                   return numberText({3, 10});
                               },
                               "0.3"},
                      FormCase{"TenthAboveOne",
                               [] {
                                   return numberText({17, 10});
                               },
                               "1.7"},
                      FormCase{"TenthTwoDigits",
                               [] {
                                   return numberText({783, 10});
                               },
                               "78.3"},
                      FormCase{"HundredthKeepsLeadingZero",
                               [] {
                                   return numberText({5, 100});
                               },
                               "0.05"},
                      FormCase{"HundredthDropsTrailingZero",
                               [] {
                                   return numberText({10, 100});
                               },
                               "0.1"},
                      FormCase{"HundredthHalf",
                               [] {
                                   return numberText({-50, 100});
                               },
                               "0.5"},
                      FormCase{"WholeTenthHasNoPoint",
                               [] {
                                   return numberText({20, 10});
                               },
                               "2"},
                      FormCase{"DecimalBareNegative",
                               [] {
                                   return bareForm({-6, 10});
                               },
                               "－0.6"},
                      FormCase{"DecimalBareWholeNegative",
                               [] {
                                   return bareForm({-20, 10});
                               },
                               "－2"},
                      FormCase{"ConcatJoinsItsParts",
                               [] { return Piece(concat("両辺を ", bareForm(-3), " でわる")); },
                               "両辺を －3 でわる"}),
    testing::rowName);

TEST(Piece, RefusesTextPastItsCapacityAndKeepsWhatItHas) {
    const std::string full(31, ' ');
    Piece text(full);
    EXPECT_THROW(text.append("x"), std::length_error);
    EXPECT_THROW(text.append(1, '-'), std::length_error);
    EXPECT_THROW(text.appendDigits(7), std::length_error);
    EXPECT_EQ(text, full);
}

TEST(DisplayColumns, FullWidthSignsTakeTwoColumns) {
    EXPECT_EQ(displayColumns(" －3x＝12"), 9);
    EXPECT_EQ(displayColumns(" －x＝－3"), 9);
    EXPECT_EQ(displayColumns(" 3x－5＝－x＋7"), 14);
    EXPECT_EQ(displayColumns("    5    13    29"), 17);
    EXPECT_EQ(displayColumns(""), 0);
}

}  // namespace
}  // namespace pelworth
