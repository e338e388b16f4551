#pragma once

// The drill's level ring: the levels 1 to kLevelCount, then ランダム (a fresh level drawn
// before each problem), then round to 1 again. The drill window and the browser's ドリル both
// step this one ring and show its caption.

#include <string>

#include "levels.h"
#include "uniform_source.h"

namespace pelworth {

class LevelRing {
  public:
    // The ring's last position, after the levels: a fresh level at random.
    static constexpr int kRandomPosition = kLevelCount + 1;
    static constexpr int kPositions = kRandomPosition;

    // At `position` (1 to kRandomPosition); throws std::out_of_range for any other number.
    explicit LevelRing(int position = 1);

    static constexpr bool isPosition(int position) {
        return position >= 1 && position <= kPositions;
    }

    int position() const { return position_; }
    bool isRandom() const { return position_ == kRandomPosition; }

    // One step round: 1 → 2 → … → kLevelCount → ランダム → 1.
    void step() { position_ = position_ % kPositions + 1; }

    // The level of the next problem: the position's own, or at ランダム one drawn from
    // `source` (before the problem's values).
    int pickLevel(UniformSource& source) const;

    // The caption of the position's button: "レベル【 3 】(最大18)", "レベル【 ランダム 】".
    std::string caption() const { return caption(position_); }
    static std::string caption(int position);

  private:
    int position_;
};

}  // namespace pelworth
