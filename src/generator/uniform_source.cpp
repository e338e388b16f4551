#include "uniform_source.h"

#include <bit>
#include <chrono>
#include <string>

namespace pelworth {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

SeededSource::SeededSource(std::uint64_t seed) {
    for (auto& word : state_) word = splitmix64(seed);
}

std::uint64_t SeededSource::nextBits() {
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
}

double SeededSource::next() {
    // The top 53 bits scaled by 2^-53: every value is exact and the largest is 1 - 2^-53.
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                      std::chrono::nanoseconds(1));
}

UniformsExhausted::UniformsExhausted(std::size_t used)
    : std::runtime_error("the uniform values ran out after " + std::to_string(used) + " values"),
      used_(used) {}

bool isUniform(double u) { return u >= 0.0 && u < 1.0; }

}  // namespace pelworth
