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
                      FormCase{"LeadPositive", [] { return leadForm(7); }, " 7"},
                      FormCase{"LeadNegative", [] { return leadForm(-7); }, " －7"},
                      FormCase{"LeadTwoDigits", [] { return leadForm(12); }, " 12"},
                      FormCase{"JoinedPositive", [] { return joinedForm(5); }, "＋5"},
                      FormCase{"JoinedNegative", [] { return joinedForm(-5); }, "－5"},
                      FormCase{"JoinedOneKeepsItsDigit", [] { return joinedForm(1); }, "＋1"},
                      FormCase{"BarePositive", [] { return bareForm(12); }, "12"},
                      FormCase{"BareZeroHasNoSign", [] { return bareForm(0); }, "0"},
                      FormCase{"BareNegative", [] { return bareForm(-12); }, "－12"},
                      FormCase{"BareMinus99", [] { return bareForm(-99); }, "－99"},
                      FormCase{"XTermOne", [] { return xTerm(1); }, "x"},
                      FormCase{"XTermMinusOne", [] { return xTerm(-1); }, "－x"},
                      FormCase{"XTermThree", [] { return xTerm(3); }, "3x"},
                      FormCase{"XTermMinusThree", [] { return xTerm(-3); }, "－3x"},
                      FormCase{"LeadXTermOne", [] { return leadXTerm(1); }, " x"},
                      FormCase{"LeadXTermMinusOne", [] { return leadXTerm(-1); }, " －x"},
                      FormCase{"LeadXTermFour", [] { return leadXTerm(4); }, " 4x"},
                      FormCase{"LeadXTermMinusFour", [] { return leadXTerm(-4); }, " －4x"},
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
                      FormCase{"DecimalLeadNegative",
                               [] {
                                   return leadForm({-6, 10});
                               },
                               " －0.6"},
                      FormCase{"DecimalJoined",
                               [] {
                                   return joinedForm({7, 10});
                               },
                               "＋0.7"},
                      FormCase{"DecimalBareWholeNegative",
                               [] {
                                   return bareForm({-20, 10});
                               },
                               "－2"},
                      FormCase{"TemplateOfTwoSides",
                               [] {
                                   return Piece(concat(leadXTerm(3), joinedForm(-5), "＝",
                                                       xTerm(-1), joinedForm(7)));
                               },
                               " 3x－5＝－x＋7"}),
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
