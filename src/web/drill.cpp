/*
 * Both commands pick a level from the ring and then make a problem of it, drawing both from the
 * one seeded source.
 */
#include "drill.h"

#include "levels.h"

namespace pelworth::web {

// At the random position the level starts at 1.
Drill::Drill(std::uint64_t seed, int levelSentaku)
    : source_(seed), ring_(levelSentaku), mondaiLevel_(ring_.isRandom() ? 1 : levelSentaku) {}

void Drill::Command1_Click() {
    ring_.step();
    mondaiLevel_ = ring_.pickLevel(source_);
    shutsudai();
}

void Drill::Command2_Click() {
    mondaiLevel_ = ring_.pickLevel(source_);  // at ランダム, a fresh level
    shutsudai();
}

void Drill::shutsudai() { problem_ = makeLevelProblem(mondaiLevel_, source_); }

}  // namespace pelworth::web
