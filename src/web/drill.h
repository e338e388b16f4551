#pragma once

// The drill window's two problem commands over the level ring, without the window: the
// browser's ドリル shows what this decides.

#include <cstdint>
#include <optional>
#include <string>

#include "level_ring.h"
#include "problem.h"
#include "uniform_source.h"

namespace pelworth::web {

class Drill {
  public:
    // Every level pick and problem comes from one source seeded with `seed`. The ring starts
    // at `levelSentaku` (a LevelRing position), the window's start being 1.
    explicit Drill(std::uint64_t seed, int levelSentaku = 1);

    // The level button: one step round the ring, then a problem of the new level.
    void Command1_Click();
    // 出題: a problem of the ring's level, a freshly picked one at the random position.
    void Command2_Click();

    int levelSentaku() const { return ring_.position(); }
    int mondaiLevel() const { return mondaiLevel_; }
    // The level button's caption, as LevelRing says it.
    std::string caption() const { return ring_.caption(); }
    // The problem shown; none before the first.
    const std::optional<Problem>& problem() const { return problem_; }

  private:
    void shutsudai();

    SeededSource source_;
    LevelRing ring_;
    int mondaiLevel_;
    std::optional<Problem> problem_;
};

}  // namespace pelworth::web
