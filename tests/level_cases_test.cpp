#include "level_cases.h"

namespace pelworth::testing {

TEST_P(LevelCaseTest, ScriptedDrawsGiveTheProblemOrARejection) { checkLevelCase(GetParam()); }

}  // namespace pelworth::testing
