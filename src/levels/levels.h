#pragma once

#include <optional>
#include <span>

#include "draws.h"
#include "problem.h"
#include "uniform_source.h"

namespace pelworth {

// True for the levels this build can make.
bool hasLevel(int level);

// The draw kinds of one attempt of the level, in order; empty for a level this build lacks.
std::span<const Draw> drawKinds(int level);

// One problem of the given level, or nothing for a level outside those this build makes.
std::optional<Problem> makeLevelProblem(int level, UniformSource& source);

}  // namespace pelworth
