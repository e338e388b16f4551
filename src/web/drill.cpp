#include "drill.h"

#include <stdexcept>

#include "levels.h"

namespace pelworth::web {

Drill::Drill(std::uint64_t seed, int levelSentaku)
    : source_(seed),
      levelSentaku_(levelSentaku),
      mondaiLevel_(isLevel(levelSentaku) ? levelSentaku : 1) {
    if (levelSentaku < 1 || levelSentaku > kRandom) throw std::out_of_range("no ring position");
}

std::string Drill::caption() const {
    if (levelSentaku_ == kRandom) return "レベル【 ランダム 】";
    return "レベル【 " + std::to_string(levelSentaku_) + " 】(最大" + std::to_string(kLevelCount) +
           ")";
}

void Drill::Command1_Click() {
    levelSentaku_ = levelSentaku_ % kRandom + 1;
    mondaiLevel_ = levelSentaku_ == kRandom ? pickLevel(source_) : levelSentaku_;
    shutsudai();
}

void Drill::Command2_Click() {
    if (levelSentaku_ == kRandom) mondaiLevel_ = pickLevel(source_);
    shutsudai();
}

void Drill::shutsudai() { problem_ = makeLevelProblem(mondaiLevel_, source_); }

}  // namespace pelworth::web
