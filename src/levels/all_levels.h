#pragma once

// The level recipes, in level order: the one list that the level dispatch is built from.

#include <tuple>

#include "levels_01_03.h"
#include "levels_04_06.h"
#include "levels_07_08.h"
#include "levels_09_11.h"
#include "levels_12_14.h"
#include "levels_15_16.h"
#include "levels_17_18.h"

namespace pelworth {

using AllLevels =
    std::tuple<Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Level9, Level10,
               Level11, Level12, Level13, Level14, Level15, Level16, Level17, Level18>;

}  // namespace pelworth
