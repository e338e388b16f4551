#include "levels.h"

#include <array>

#include "levels_01_03.h"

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
    entry<Level1>(),
    entry<Level2>(),
    entry<Level3>(),
};

const LevelEntry* find(int level) {
    if (level < 1 || level > kLevelCount) return nullptr;
    const LevelEntry& found = kLevels[static_cast<std::size_t>(level - 1)];
    return found.make != nullptr ? &found : nullptr;
}

}  // namespace

bool hasLevel(int level) {
    return find(level) != nullptr;
}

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
