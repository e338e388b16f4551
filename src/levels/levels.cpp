#include "levels.h"

#include <array>

#include "levels_01_03.h"
#include "levels_04_06.h"
#include "levels_07_08.h"
#include "levels_09_11.h"
#include "levels_12_14.h"
#include "levels_15_16.h"
#include "levels_17_18.h"

namespace pelworth {

namespace {

struct LevelEntry {
    Problem (*make)(int, UniformSource&) = nullptr;
    std::span<const Draw> draws;
};

template <LevelRecipe Recipe>
constexpr LevelEntry entry() {
    return {makeProblem<Recipe>, Recipe::draws};
}

constexpr std::array<LevelEntry, kLevelCount> kLevels{
    entry<Level1>(),  entry<Level2>(),  entry<Level3>(),  entry<Level4>(),  entry<Level5>(),
    entry<Level6>(),  entry<Level7>(),  entry<Level8>(),  entry<Level9>(),  entry<Level10>(),
    entry<Level11>(), entry<Level12>(), entry<Level13>(), entry<Level14>(), entry<Level15>(),
    entry<Level16>(), entry<Level17>(), entry<Level18>(),
};

const LevelEntry* find(int level) {
    if (level < 1 || level > kLevelCount) return nullptr;
    const LevelEntry& found = kLevels[static_cast<std::size_t>(level - 1)];
    return found.make != nullptr ? &found : nullptr;
}

}  // namespace

bool hasLevel(int level) { return find(level) != nullptr; }

std::span<const Draw> drawKinds(int level) {
    const LevelEntry* found = find(level);
    return found != nullptr ? found->draws : std::span<const Draw>();
}

std::optional<Problem> makeLevelProblem(int level, UniformSource& source) {
    const LevelEntry* found = find(level);
    if (found == nullptr) return std::nullopt;
    return found->make(level, source);
}

}  // namespace pelworth
