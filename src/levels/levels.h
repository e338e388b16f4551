#pragma once

// The level catalogue: how many levels there are, how a random level is picked, and one
// problem of any level.

#include <span>

#include "draws.h"
#include "problem.h"
#include "uniform_source.h"

namespace pelworth {

inline constexpr int kLevelCount = 18;

// floor(kLevelCount·u) + 1: the level of the random position, drawn before the problem's own
// values.
inline int levelPick(double u) { return scaledFloor<kLevelCount, 0>(u) + 1; }
inline int pickLevel(UniformSource& source) { return levelPick(source.next()); }

constexpr bool isLevel(int level) { return level >= 1 && level <= kLevelCount; }

// The draw kinds of one attempt of the level, in order. Throws std::out_of_range for a
// number that is not a level.
std::span<const Draw> drawKinds(int level);

// One problem of the level. Throws std::out_of_range for a number that is not a level.
Problem makeLevelProblem(int level, UniformSource& source);

// The draw-and-retry loop of a level alone, up to its accepted values, without the problem
// built from them: what the benchmark sets beside the cost of the draws. Throws
// std::out_of_range for a number that is not a level.
using Sampler = void (*)(UniformSource&);
Sampler sampler(int level);

}  // namespace pelworth
