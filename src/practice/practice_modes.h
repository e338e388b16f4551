#pragma once

// The level modes a pupil chooses from, in the order every front end lists them: each level,
// then ランダム, then おまかせ. The window's level box, the browser's list and the catalogue
// read this table; none of them numbers the modes itself.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "practice_session.h"

namespace pelworth {

struct PracticeModeChoice {
    LevelMode mode;
    std::string name;   // the level's number, "random" or "automatic"
    std::string label;  // as a list shows it: "レベル 3", "ランダム", "おまかせ"
    // Its place in the list from 1: the level itself for a level, then ランダム and おまかせ.
    // What the window remembers and the browser's core takes for the mode.
    int choice;
};

std::span<const PracticeModeChoice> practiceModes();

// The mode that `name` or `choice` names; nothing for anything else.
std::optional<LevelMode> practiceModeNamed(std::string_view name);
std::optional<LevelMode> practiceModeOf(int choice);
// The choice of `mode`; 0 for a fixed mode whose level is no level.
int practiceModeChoice(const LevelMode& mode);

}  // namespace pelworth
