#include "level_cases.h"

namespace pelworth::testing {

INSTANTIATE_TEST_SUITE_P(
    Levels1To3, LevelCaseTest,
    ::testing::Values(
        // Level 1: b·x = c
        LevelCase{"L1Example", 1, {-3, 4}, {" 4x＝－12"}, " x＝－3"},
        LevelCase{"L1RightSide99", 1, {9, 11}, {" 11x＝99"}, " x＝9"},
        LevelCase{"L1RightSide100", 1, {-5, -20}, {}},
        LevelCase{"L1BothNegative", 1, {4, -6}, {" －6x＝－24"}, " x＝4"},
        LevelCase{"L1AnswerMinus20", 1, {-20, 4}, {" 4x＝－80"}, " x＝－20"},
        LevelCase{"L1AnswerMinus20TooLarge", 1, {-20, 5}, {}},
        LevelCase{"L1AnswerZero", 1, {0, 5}, {}}, LevelCase{"L1CoefficientZero", 1, {5, 0}, {}},
        LevelCase{"L1CoefficientOne", 1, {5, 1}, {}},
        LevelCase{"L1CoefficientMinusOne", 1, {5, -1}, {}},
        // Level 2: x + b = c
        LevelCase{"L2Example", 2, {7, -5}, {" x－5＝2"}, " x＝7"},
        LevelCase{"L2AnswerZero", 2, {0, 5}, {" x＋5＝5"}, " x＝0"},
        LevelCase{"L2RightSideZero", 2, {-5, 5}, {" x＋5＝0"}, " x＝－5"},
        LevelCase{"L2ConstantOne", 2, {3, 1}, {" x＋1＝4"}, " x＝3"},
        LevelCase{"L2ConstantMinusOne", 2, {3, -1}, {" x－1＝2"}, " x＝3"},
        LevelCase{"L2Highest", 2, {19, 19}, {" x＋19＝38"}, " x＝19"},
        LevelCase{"L2Lowest", 2, {-20, -20}, {" x－20＝－40"}, " x＝－20"},
        LevelCase{"L2AnswerZeroNegativeSide", 2, {0, -3}, {" x－3＝－3"}, " x＝0"},
        LevelCase{"L2NegativeConstantZeroSide", 2, {3, -3}, {" x－3＝0"}, " x＝3"},
        LevelCase{"L2ConstantZero", 2, {3, 0}, {}},
        // Level 3: b·x + c = d
        LevelCase{"L3Example", 3, {-4, 5, 7}, {" 5x＋7＝－13"}, " x＝－4"},
        LevelCase{"L3RightSideZero", 3, {2, 3, -6}, {" 3x－6＝0"}, " x＝2"},
        LevelCase{"L3RightSide100", 3, {19, 5, 5}, {}},
        LevelCase{"L3RightSide99", 3, {19, 5, 4}, {" 5x＋4＝99"}, " x＝19"},
        LevelCase{"L3ConstantZero", 3, {2, 3, 0}, {}}, LevelCase{"L3AnswerZero", 3, {0, 3, 4}, {}},
        LevelCase{"L3CoefficientOne", 3, {2, 1, 4}, {}},
        LevelCase{"L3CoefficientMinusOne", 3, {2, -1, 4}, {}}),
    rowName);

}  // namespace pelworth::testing
