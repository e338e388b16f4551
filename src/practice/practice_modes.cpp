/*
 * Keeps one fixed table of the level modes, built once, and answers lookups on it. The table is
 * each level with its number as name and choice, then random and automatic. A lookup goes by name,
 * by choice or by mode, and the first match wins.
 */
#include "practice_modes.h"

#include <algorithm>
#include <vector>

namespace pelworth {

namespace {

std::vector<PracticeModeChoice> makeModes() {
    std::vector<PracticeModeChoice> modes;
    for (int level = 1; level <= kLevelCount; ++level) {
        // A level's choice is the level itself, so random and automatic get kLevelCount + 1 and +
        // 2.
        modes.push_back({{LevelMode::Kind::fixed, level},
                         std::to_string(level),
                         "レベル " + std::to_string(level),
                         level});
    }
    modes.push_back({{LevelMode::Kind::random}, "random", "ランダム", kLevelCount + 1});
    modes.push_back({{LevelMode::Kind::automatic}, "automatic", "おまかせ", kLevelCount + 2});
    return modes;
}

template <typename Key, typename Projection>
std::optional<LevelMode> modeWhere(const Key& key, Projection projection) {
    const auto modes = practiceModes();
    // ranges::find compares key with each entry's projected member and stops at the first match.
    const auto found = std::ranges::find(modes, key, projection);
    if (found == modes.end()) return std::nullopt;
    return found->mode;
}

}  // namespace

std::span<const PracticeModeChoice> practiceModes() {
    // The function-local static is built on first call, and its initialisation is thread-safe; the
    // returned span refers to it for the rest of the program.
    static const std::vector<PracticeModeChoice> modes = makeModes();
    return modes;
}

std::optional<LevelMode> practiceModeNamed(std::string_view name) {
    // The lambda returns a string_view, so each entry's name compares directly with the
    // string_view key.
    return modeWhere(name,
                     [](const PracticeModeChoice& each) -> std::string_view { return each.name; });
}

std::optional<LevelMode> practiceModeOf(int choice) {
    return modeWhere(choice, &PracticeModeChoice::choice);
}

int practiceModeChoice(const LevelMode& mode) {
    const auto modes = practiceModes();
    const auto found = std::ranges::find(modes, mode, &PracticeModeChoice::mode);
    // 0 when no entry's mode equals mode; no entry has choice 0.
    return found == modes.end() ? 0 : found->choice;
}

}  // namespace pelworth
