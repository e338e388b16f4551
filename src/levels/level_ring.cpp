#include "level_ring.h"

#include <stdexcept>

namespace pelworth {

LevelRing::LevelRing(int position) : position_(position) {
    if (!isPosition(position)) {
        throw std::out_of_range("no ring position " + std::to_string(position));
    }
}

int LevelRing::pickLevel(UniformSource& source) const {
    return isRandom() ? pelworth::pickLevel(source) : position_;
}

std::string LevelRing::caption(int position) {
    if (position == kRandomPosition) return "レベル【 ランダム 】";
    return "レベル【 " + std::to_string(position) + " 】(最大" + std::to_string(kLevelCount) + ")";
}

}  // namespace pelworth
