#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace pelworth {

// Every random choice of the generator goes through this one interface, so that a test or
// `pelworth-sheet --uniforms` can replay an exact sequence of draws.
class UniformSource {
  public:
    virtual ~UniformSource() = default;
    // A value u with 0 <= u < 1; never 1.0.
    virtual double next() = 0;
};

// xoshiro256** seeded through splitmix64. Its output is fixed by its definition, unlike
// std::uniform_real_distribution, so one seed gives the same problems on every platform.
class SeededSource final : public UniformSource {
  public:
    explicit SeededSource(std::uint64_t seed);
    double next() override;
    std::uint64_t nextBits();

  private:
    std::uint64_t state_[4];
};

// A seed taken from the clock, for the window and for sheets made without --seed.
std::uint64_t clockSeed();

// Thrown by a source that replays given values, such as a --uniforms file, when none is
// left.
class UniformsExhausted : public std::runtime_error {
  public:
    explicit UniformsExhausted(std::size_t used);
    std::size_t used() const { return used_; }

  private:
    std::size_t used_;
};

// Whether u is a value a source may yield: 0 <= u < 1.
bool isUniform(double u);

}  // namespace pelworth
