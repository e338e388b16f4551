#pragma once

// Scripted uniform values: the u that makes a draw of a given kind yield a wanted value, so
// that a test can write the draws of an attempt as the numbers a level table names.

#include <deque>
#include <stdexcept>
#include <vector>

#include "draws.h"
#include "levels.h"
#include "uniform_source.h"

namespace pelworth::testing {

// The middle of the interval of u that gives v. For the fifth draw of levels 9–11, v is the
// standard draw before 0 is replaced by 2.
inline double uFor(Draw kind, int v) {
    switch (kind) {
        case Draw::standard:
        case Draw::standardZeroToTwo:
            return (v + 20 + 0.5) / 40;
        case Draw::wide:
            return (v + 40 + 0.5) / 80;
        case Draw::denominator20:
            return (v - 1 + 0.5) / 20;
        case Draw::denominator50:
            return (v - 1 + 0.5) / 50;
    }
    throw std::logic_error("unknown draw kind");
}

// The uniform values of whole attempts of `level` that draw `values`, in order; `values`
// holds a multiple of the level's draws per attempt.
inline std::vector<double> uniformsFor(int level, const std::vector<int>& values) {
    const auto kinds = drawKinds(level);
    if (values.size() % kinds.size() != 0) {
        throw std::invalid_argument("draws do not fill whole attempts of this level");
    }
    std::vector<double> us;
    for (std::size_t i = 0; i < values.size(); ++i) {
        us.push_back(uFor(kinds[i % kinds.size()], values[i]));
    }
    return us;
}

// Exact values where a test asks for them, seeded values after.
class ScriptedSource final : public UniformSource {
  public:
    double next() override {
        if (queue_.empty()) return fallback_.next();
        const double u = queue_.front();
        queue_.pop_front();
        return u;
    }
    void push(const std::vector<double>& values) {
        queue_.insert(queue_.end(), values.begin(), values.end());
    }
    void pushLevelPick(int level) { queue_.push_back((level - 1 + 0.5) / kLevelCount); }
    void pushProblem(int level, const std::vector<int>& draws) { push(uniformsFor(level, draws)); }

  private:
    std::deque<double> queue_;
    SeededSource fallback_{2024};
};

}  // namespace pelworth::testing
