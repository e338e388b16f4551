#include "levels.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "all_levels.h"

namespace pelworth {

namespace {

struct LevelEntry {
    Problem (*make)(int, UniformSource&);
    Sampler sample;
    std::span<const Draw> draws;
};

template <LevelRecipe Recipe>
void sampleOnly(UniformSource& source) {
    auto values = sampleValues<Recipe>(source);
    // Keeps the accepted values alive, so that the loop is measured as it runs for a problem.
    asm volatile("" : : "r"(&values) : "memory");
}

template <std::size_t... I>
constexpr auto levelTable(std::index_sequence<I...> /*levels*/) {
    return std::array<LevelEntry, sizeof...(I)>{
        LevelEntry{makeProblem<std::tuple_element_t<I, AllLevels>>,
                   sampleOnly<std::tuple_element_t<I, AllLevels>>,
                   std::tuple_element_t<I, AllLevels>::draws}...};
}

constexpr auto kLevels = levelTable(std::make_index_sequence<std::tuple_size_v<AllLevels>>());
static_assert(kLevels.size() == kLevelCount);

const LevelEntry& entry(int level) {
    if (!isLevel(level)) throw std::out_of_range("no level " + std::to_string(level));
    return kLevels[static_cast<std::size_t>(level - 1)];
}

}  // namespace

std::span<const Draw> drawKinds(int level) { return entry(level).draws; }

Problem makeLevelProblem(int level, UniformSource& source) {
    return entry(level).make(level, source);
}

Sampler sampler(int level) { return entry(level).sample; }

}  // namespace pelworth
