#include "level_cases.h"

namespace pelworth::testing {

INSTANTIATE_TEST_SUITE_P(
    Levels4To6, LevelCaseTest,
    ::testing::Values(
        // Level 4: b·x = c·x + d
        LevelCase{"L4Example", 4, {-3, 2, -14}, {" 2x＝－14x－48"}, " x＝－3"},
        LevelCase{"L4LeftCoefficientOne", 4, {4, 1, -1}, {" x＝－x＋8"}, " x＝4"},
        LevelCase{"L4LeftCoefficientMinusOne", 4, {2, -1, 3}, {" －x＝3x－8"}, " x＝2"},
        LevelCase{"L4RightCoefficientOne", 4, {2, 3, 1}, {" 3x＝x＋4"}, " x＝2"},
        LevelCase{"L4ConstantOne", 4, {1, 3, 2}, {" 3x＝2x＋1"}, " x＝1"},
        LevelCase{"L4Constant99", 4, {9, 12, 1}, {" 12x＝x＋99"}, " x＝9"},
        LevelCase{"L4Constant100", 4, {10, 12, 2}, {}},
        LevelCase{"L4EqualCoefficients", 4, {2, 3, 3}, {}},
        LevelCase{"L4AnswerZero", 4, {0, 3, 2}, {}},
        // Level 5: b·x + c = d·x, drawn a, b, d
        LevelCase{"L5Example", 5, {7, -8, -11}, {" －8x－21＝－11x"}, " x＝7"},
        LevelCase{"L5ConstantEqualsCoefficient", 5, {1, 3, 6}, {}},
        LevelCase{"L5EqualCoefficients", 5, {2, 4, 4}, {}},
        LevelCase{"L5RightCoefficientOne", 5, {2, 5, 1}, {" 5x－8＝x"}, " x＝2"},
        LevelCase{"L5RightCoefficientMinusOne", 5, {2, 5, -1}, {" 5x－12＝－x"}, " x＝2"},
        LevelCase{"L5Constant99", 5, {9, 2, 13}, {" 2x＋99＝13x"}, " x＝9"},
        LevelCase{"L5Constant100", 5, {10, 2, 12}, {}},
        // Level 6: b·x + c = d·x + e
        LevelCase{"L6Example", 6, {6, -10, 15, -2}, {" －10x＋15＝－2x－33"}, " x＝6"},
        LevelCase{"L6ConstantEqualsCoefficient", 6, {1, 5, 5, 2}, {}},
        LevelCase{"L6EqualCoefficients", 6, {1, 5, 3, 5}, {}},
        LevelCase{"L6Longest", 6, {-1, -15, 18, -17}, {" －15x＋18＝－17x＋16"}, " x＝－1"},
        LevelCase{"L6Constant99", 6, {9, 10, 18, 1}, {" 10x＋18＝x＋99"}, " x＝9"},
        LevelCase{"L6Constant100", 6, {9, 10, 19, 1}, {}}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    Levels7To8, LevelCaseTest,
    ::testing::Values(
        // Level 7: b(c·x + d) = e
        LevelCase{"L7Example", 7, {2, -17, -8, 19}, {" －17(－8x＋19)＝－51"}, " x＝2"},
        LevelCase{"L7BracketOpensWithX", 7, {15, -8, 1, -18}, {" －8(x－18)＝24"}, " x＝15"},
        LevelCase{"L7BracketOpensWithMinusX", 7, {5, 3, -1, 17}, {" 3(－x＋17)＝36"}, " x＝5"},
        LevelCase{"L7RightSide99", 7, {1, 9, -14, 3}, {" 9(－14x＋3)＝－99"}, " x＝1"},
        LevelCase{"L7RightSide100", 7, {1, 10, -14, 4}, {}},
        LevelCase{"L7BothNegativeInBracket", 7, {1, 2, -1, -1}, {}},
        LevelCase{"L7RightSideZero", 7, {2, 3, 1, -2}, {}},
        LevelCase{"L7FactorOne", 7, {2, 1, 3, 4}, {}},
        LevelCase{"L7FactorMinusOne", 7, {2, -1, 3, 4}, {}},
        LevelCase{"L7Longest", 7, {1, -13, -12, 18}, {" －13(－12x＋18)＝－78"}, " x＝1"},
        // Level 8: b(c·x + d) = e·x + f
        LevelCase{"L8Example", 8, {1, 3, -14, 18, 7}, {" 3(－14x＋18)＝7x＋5"}, " x＝1"},
        LevelCase{"L8RightCoefficientMinusOne",
                  8,
                  {-15, -2, 2, 6, -1},
                  {" －2(2x＋6)＝－x＋33"},
                  " x＝－15"},
        LevelCase{
            "L8RightCoefficientNegative", 8, {2, 3, 4, 5, -6}, {" 3(4x＋5)＝－6x＋51"}, " x＝2"},
        LevelCase{"L8SameXCoefficient", 8, {1, 2, 3, 1, 6}, {}},
        LevelCase{
            "L8RightCoefficientOne", 8, {-1, 2, -10, 14, 1}, {" 2(－10x＋14)＝x＋49"}, " x＝－1"},
        LevelCase{"L8Longest", 8, {1, -14, -20, 14, -15}, {" －14(－20x＋14)＝－15x＋99"}, " x＝1"},
        LevelCase{"L8BothNegativeInBracket", 8, {1, 2, -3, -4, 5}, {}},
        LevelCase{"L8Constant100", 8, {2, 10, 2, 4, -10}, {}}),
    rowName);

}  // namespace pelworth::testing
