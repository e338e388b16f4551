#include "level_cases.h"

namespace pelworth::testing {

// The fifth draw of levels 9–11 is written as the standard draw it comes from: 0 there
// becomes e = 2.
INSTANTIATE_TEST_SUITE_P(
    Levels9To11, LevelCaseTest,
    ::testing::Values(
        // Level 9: b(c·x + d) = e(f·x + g)
        LevelCase{"L9Example", 9, {16, 4, 9, -13, 2, 16}, {" 4(9x－13)＝2(16x＋6)"}, " x＝16"},
        LevelCase{
            "L9FifthDrawZeroIsTwo", 9, {16, 4, 9, -13, 0, 16}, {" 4(9x－13)＝2(16x＋6)"}, " x＝16"},
        LevelCase{"L9NegativeFactor",
                  9,
                  {-11, -6, 3, 19, -3, 1},
                  {" －6(3x＋19)＝－3(x－17)"},
                  " x＝－11"},
        LevelCase{"L9SecondBracketMayHoldOpposites",
                  9,
                  {-6, 11, 14, -7, -13, -11},
                  {" 11(14x－7)＝－13(－11x＋11)"},
                  " x＝－6"},
        LevelCase{"L9XTermsCancel", 9, {1, 2, 2, 4, 4, 1}, {}},
        LevelCase{"L9FactorsOfEqualMagnitude", 9, {1, 4, 3, 5, -4, 3}, {}},
        LevelCase{"L9Constant19", 9, {1, 4, 3, 5, -2, 3}, {" 4(3x＋5)＝－2(3x－19)"}, " x＝1"},
        LevelCase{"L9Constant20", 9, {1, 4, 3, 5, -2, 4}, {}},
        LevelCase{"L9NotDivisible", 9, {1, 3, 2, 5, 2, 3}, {}},
        LevelCase{"L9ConstantEqualsCoefficient", 9, {1, 4, 3, 5, 2, 8}, {}},
        LevelCase{"L9FirstBracketEqualMagnitudes", 9, {1, 4, 3, -3, 2, 1}, {}},
        LevelCase{"L9SecondFactorOne", 9, {1, 4, 3, 5, 1, 2}, {}},
        // Level 10: b(c·x + d) + e(f·x + g) = 0
        LevelCase{
            "L10Example", 10, {9, 5, -10, 12, 15, 3}, {" 5(－10x＋12)＋15(3x－1)＝0"}, " x＝9"},
        LevelCase{"L10NegativeFactor",
                  10,
                  {1, -14, -8, 7, -2, -10},
                  {" －14(－8x＋7)－2(－10x＋17)＝0"},
                  " x＝1"},
        LevelCase{"L10XTermsCancel", 10, {1, 2, 3, 6, -3, 2}, {}},
        LevelCase{"L10Longest",
                  10,
                  {2, -16, -19, 17, 12, -19},
                  {" －16(－19x＋17)＋12(－19x＋10)＝0"},
                  " x＝2"},
        // Level 11: b·x + c(d·x + e) = f·x + g
        LevelCase{
            "L11Example", 11, {-12, -7, 4, 7, 14, 16}, {" －7x＋4(7x＋14)＝16x－4"}, " x＝－12"},
        LevelCase{"L11SameXCoefficient", 11, {1, 2, 3, 4, 5, 14}, {}},
        LevelCase{
            "L11LeadCoefficientOne", 11, {2, 1, 3, 4, 5, 6}, {" x＋3(4x＋5)＝6x＋29"}, " x＝2"},
        LevelCase{"L11LeadCoefficientMinusOne",
                  11,
                  {2, -1, 3, 4, 5, 6},
                  {" －x＋3(4x＋5)＝6x＋25"},
                  " x＝2"},
        LevelCase{"L11RightCoefficientMinusOne",
                  11,
                  {2, 18, 18, -8, 16, -1},
                  {" 18x＋18(－8x＋16)＝－x＋38"},
                  " x＝2"},
        LevelCase{
            "L11FifthDrawZeroIsTwo", 11, {2, 1, 3, 4, 0, 6}, {" x＋3(4x＋2)＝6x＋20"}, " x＝2"},
        LevelCase{"L11Constant49", 11, {1, 1, 3, 4, 11, -3}, {" x＋3(4x＋11)＝－3x＋49"}, " x＝1"},
        LevelCase{"L11Constant50", 11, {1, 1, 3, 4, 12, -1}, {}},
        LevelCase{"L11FactorOne", 11, {2, 1, 1, 4, 5, 6}, {}},
        LevelCase{"L11InnerCoefficientMinusOne", 11, {2, 1, 3, -1, 5, 6}, {}},
        LevelCase{"L11BothNegativeInBracket", 11, {2, 1, 3, -4, -5, 6}, {}}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    Levels12To14, LevelCaseTest,
    ::testing::Values(
        // Level 12: tenths, none whole; |e| bounded by 100
        LevelCase{"L12Example", 12, {8, 13, -13, 19}, {" 1.3x－1.3＝1.9x－6.1"}, " x＝8"},
        LevelCase{
            "L12BelowOneKeepsItsZero", 12, {2, -6, 7, 3}, {" －0.6x＋0.7＝0.3x－1.1"}, " x＝2"},
        LevelCase{"L12RightConstant99", 12, {8, 13, 3, 1}, {" 1.3x＋0.3＝0.1x＋9.9"}, " x＝8"},
        LevelCase{"L12RightConstant101", 12, {8, 13, 5, 1}, {}},
        LevelCase{"L12RightConstant687", 12, {19, 17, 3, -19}, {}},
        LevelCase{"L12WholeCoefficient", 12, {1, 10, 3, 1}, {}},
        LevelCase{"L12EqualMagnitudes", 12, {2, 3, 7, -3}, {}},
        // Level 13: hundredths
        LevelCase{
            "L13Example", 13, {-19, -14, 12, -12}, {" －0.14x＋0.12＝－0.12x＋0.5"}, " x＝－19"},
        LevelCase{"L13Hundredths", 13, {5, 10, -20, 3}, {" 0.1x－0.2＝0.03x＋0.15"}, " x＝5"},
        LevelCase{"L13RightConstant99", 13, {9, 10, 18, 1}, {" 0.1x＋0.18＝0.01x＋0.99"}, " x＝9"},
        LevelCase{"L13RightConstant100", 13, {9, 10, 19, 1}, {}},
        // Level 14: tenths with at least one whole coefficient; c is a wide draw
        LevelCase{"L14Example", 14, {-1, -20, 33, 8}, {" －2x＋3.3＝0.8x＋6.1"}, " x＝－1"},
        LevelCase{"L14WholeConstant", 14, {-7, 16, 20, 11}, {" 1.6x＋2＝1.1x－1.5"}, " x＝－7"},
        LevelCase{"L14WideDrawLowest", 14, {1, -3, -40, 17}, {" －0.3x－4＝1.7x－6"}, " x＝1"},
        LevelCase{"L14WideDrawThirty", 14, {1, 3, 30, 2}, {" 0.3x＋3＝0.2x＋3.1"}, " x＝1"},
        LevelCase{"L14NothingWhole", 14, {1, 3, 7, 2}, {}},
        LevelCase{"L14CoefficientTen", 14, {1, 10, 7, 2}, {}},
        LevelCase{"L14RightConstant90", 14, {8, 11, 10, 1}, {" 1.1x＋1＝0.1x＋9"}, " x＝8"},
        LevelCase{"L14RightConstant100", 14, {9, 11, 10, 1}, {}}),
    rowName);

}  // namespace pelworth::testing
