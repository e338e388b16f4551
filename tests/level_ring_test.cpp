// The drill's level ring, which the drill window and the browser's ドリル both step.

#include "level_ring.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "scripted.h"

namespace pelworth {
namespace {

using testing::ScriptedSource;

TEST(LevelRing, StepsThroughEveryLevelThenRandomThenRoundToOne) {
    LevelRing ring;
    EXPECT_EQ(ring.position(), 1);
    for (int expected = 2; expected <= kLevelCount; ++expected) {
        ring.step();
        EXPECT_EQ(ring.position(), expected);
        EXPECT_FALSE(ring.isRandom());
    }
    ring.step();
    EXPECT_EQ(ring.position(), LevelRing::kRandomPosition);
    EXPECT_TRUE(ring.isRandom());
    ring.step();
    EXPECT_EQ(ring.position(), 1);
}

TEST(LevelRing, CaptionsNameTheLevelAndTheHighestOrRandom) {
    // "(最大18)": the highest level, whatever it is.
    const std::string last = std::to_string(kLevelCount);
    const struct {
        int position;
        std::string caption;
    } cases[] = {
        {1, "レベル【 1 】(最大" + last + ")"},
        {10, "レベル【 10 】(最大" + last + ")"},
        {kLevelCount, "レベル【 " + last + " 】(最大" + last + ")"},
        {LevelRing::kRandomPosition, "レベル【 ランダム 】"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(LevelRing::caption(each.position), each.caption) << each.position;
        EXPECT_EQ(LevelRing(each.position).caption(), each.caption) << each.position;
    }
}

TEST(LevelRing, RefusesANumberThatIsNoPosition) {
    for (const int position : {0, -1, LevelRing::kRandomPosition + 1}) {
        EXPECT_THROW(LevelRing{position}, std::out_of_range) << position;
        EXPECT_FALSE(LevelRing::isPosition(position)) << position;
    }
}

// A level position draws nothing for its level; ランダム draws one uniform, the level pick,
// before the problem's own values.
TEST(LevelRing, PicksTheLevelOfThePositionOrOneDrawnAtRandom) {
    ScriptedSource source;
    source.pushLevelPick(7);
    source.pushLevelPick(16);
    EXPECT_EQ(LevelRing(3).pickLevel(source), 3);
    const LevelRing random(LevelRing::kRandomPosition);
    EXPECT_EQ(random.pickLevel(source), 7);  // the first pick was not used by level 3
    EXPECT_EQ(random.pickLevel(source), 16);
}

}  // namespace
}  // namespace pelworth
