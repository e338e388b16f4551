#pragma once

// A uniform source that replays given values, so that a test can script the exact draws of
// an attempt. The programs replay a file through the sheet's own source; this one is the
// tests' alone.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "uniform_source.h"

namespace pelworth::testing {

// Yields the given values in order and throws UniformsExhausted when none is left.
class ReplaySource final : public UniformSource {
  public:
    // Throws std::invalid_argument unless every value lies in [0, 1).
    explicit ReplaySource(std::vector<double> values) : values_(std::move(values)) {
        for (std::size_t i = 0; i < values_.size(); ++i) {
            if (!isUniform(values_[i])) {
                throw std::invalid_argument("uniform value " + std::to_string(i + 1) +
                                            " is outside [0, 1)");
            }
        }
    }
    double next() override {
        if (position_ == values_.size()) throw UniformsExhausted(position_);
        return values_[position_++];
    }
    std::size_t used() const { return position_; }

  private:
    std::vector<double> values_;
    std::size_t position_ = 0;
};

}  // namespace pelworth::testing
