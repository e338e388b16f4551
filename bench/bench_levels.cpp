// Time per problem for every level, next to its floor: the time to draw the same number of
// uniform values from the same source. A fixed uniform sequence must give a fixed problem,
// so the draws cannot be skipped; everything else should add little on top.
//
//   build-release/pelworth-bench --benchmark_format=json
//
// Each benchmark "BM_Problem/L" reports, per problem: attempts, floor_ns (the draws alone),
// sampling_ns (the draw-and-retry loop up to the accepted values), whole_ns (text included),
// text_ns (whole − sampling), sampling_ratio and whole_ratio (each over the floor).
//
// "BM_Steps/L" is the worked solution of one problem of level L, made only when it is asked
// for (the window, a sheet with its steps), so it is measured apart from the problem.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "kouyakusu.h"
#include "levels.h"
#include "uniform_source.h"
#include "worked_steps.h"

namespace {

using namespace pelworth;
using Clock = std::chrono::steady_clock;

constexpr int kRandom = 0;  // the benchmark argument of the random level

// Every measurement starts from this seed, so the floor draws the counts of the very problems
// the loop makes.
constexpr std::uint64_t kSeed = 11;

// Counts the uniform values that pass through, to measure attempts per problem.
class CountingSource final : public UniformSource {
  public:
    explicit CountingSource(std::uint64_t seed) : inner_(seed) {}
    double next() override {
        ++count_;
        return inner_.next();
    }
    std::uint64_t count() const { return count_; }

  private:
    SeededSource inner_;
    std::uint64_t count_ = 0;
};

int levelFor(int argument, UniformSource& source) {
    return argument == kRandom ? pickLevel(source) : argument;
}

double secondsOf(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The uniform values each of many problems took, in order, and the mean attempts per problem.
struct Calibration {
    std::vector<int> draws;
    double attempts = 0;
};

Calibration calibrate(int argument) {
    constexpr int kProblems = 20000;
    CountingSource source(kSeed);
    Calibration calibration;
    std::uint64_t attempts = 0;
    for (int i = 0; i < kProblems; ++i) {
        const std::uint64_t before = source.count();
        const int level = levelFor(argument, source);
        const std::uint64_t picked = source.count();
        benchmark::DoNotOptimize(makeLevelProblem(level, source));
        attempts += (source.count() - picked) / drawKinds(level).size();
        calibration.draws.push_back(static_cast<int>(source.count() - before));
    }
    calibration.attempts = static_cast<double>(attempts) / kProblems;
    return calibration;
}

// Seconds per problem of `work`, run for a twentieth of a second; the callers keep the best of
// several interleaved rounds, since noise on a shared machine only ever adds time. The source is
// reached through an opaque reference, as the generator reaches it, so that the compiler cannot
// turn the virtual calls of the floor into inline code.
template <typename Work>
double secondsPerProblem(Work work) {
    SeededSource seeded(kSeed);
    UniformSource* source = &seeded;
    benchmark::DoNotOptimize(source);
    std::uint64_t problems = 0;
    const auto start = Clock::now();
    Clock::duration elapsed{};
    while (elapsed < std::chrono::milliseconds(50)) {
        for (int i = 0; i < 64; ++i) work(*source);
        problems += 64;
        elapsed = Clock::now() - start;
    }
    return secondsOf(elapsed) / static_cast<double>(problems);
}

// The floor's loop: one function for every level, so that every floor runs the same code and
// no level's figure depends on where its own copy of the loop happened to be placed.
[[gnu::noinline]] void drawAndDiscard(UniformSource& source, int count) {
    for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(source.next());
}

// Nanoseconds per problem of one level, the best of seven interleaved rounds.
struct Figures {
    double attempts = 0;
    double floor = 1e9;
    double sampling = 1e9;
    double whole = 1e9;
};

// `sample` runs the draw-and-retry loop of one problem, up to its accepted values.
template <typename Sample>
Figures measure(int argument, Sample sample) {
    const Calibration calibration = calibrate(argument);
    // The floor: the same numbers of uniform values, problem by problem, through the same
    // interface, and nothing else.
    std::size_t problem = 0;
    const auto floorDraws = [&](UniformSource& source) {
        const int count = calibration.draws[problem];
        problem = problem + 1 == calibration.draws.size() ? 0 : problem + 1;
        drawAndDiscard(source, count);
    };
    const auto wholeProblem = [argument](UniformSource& source) {
        benchmark::DoNotOptimize(makeLevelProblem(levelFor(argument, source), source));
    };

    Figures figures{.attempts = calibration.attempts};
    for (int round = 0; round < 7; ++round) {
        problem = 0;
        figures.floor = std::min(figures.floor, 1e9 * secondsPerProblem(floorDraws));
        figures.sampling = std::min(figures.sampling, 1e9 * secondsPerProblem(sample));
        figures.whole = std::min(figures.whole, 1e9 * secondsPerProblem(wholeProblem));
    }
    return figures;
}

template <typename Sample>
void measureProblem(benchmark::State& state, int argument, Sample sample) {
    SeededSource source(kSeed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeLevelProblem(levelFor(argument, source), source));
    }
    // Google Benchmark runs this several times to settle its iteration count; the figures
    // are measured once per level.
    static std::map<int, Figures> measured;
    if (!measured.contains(argument)) measured[argument] = measure(argument, sample);
    const Figures& figures = measured[argument];

    state.counters["attempts"] = figures.attempts;
    state.counters["floor_ns"] = figures.floor;
    state.counters["sampling_ns"] = figures.sampling;
    state.counters["whole_ns"] = figures.whole;
    state.counters["text_ns"] = figures.whole - figures.sampling;
    state.counters["sampling_ratio"] = figures.sampling / figures.floor;
    state.counters["whole_ratio"] = figures.whole / figures.floor;
}

// The loop of one level, through the catalogue's own copy of it: the recipes are compiled
// in one place only, with the options that suit them.
void registerLevels() {
    for (int level = 1; level <= kLevelCount; ++level) {
        benchmark::RegisterBenchmark(
            ("BM_Problem/" + std::to_string(level)).c_str(),
            [level](benchmark::State& state) { measureProblem(state, level, sampler(level)); });
    }
}

// The random level: a level pick, then that level's loop.
void registerRandom() {
    benchmark::RegisterBenchmark("BM_Problem/random", [](benchmark::State& state) {
        measureProblem(state, kRandom,
                       [](UniformSource& source) { sampler(pickLevel(source))(source); });
    });
}

// The steps of seeded problems of one level, made beforehand, one problem per iteration.
void registerSteps() {
    for (int level = 1; level <= kLevelCount; ++level) {
        benchmark::RegisterBenchmark(
            ("BM_Steps/" + std::to_string(level)).c_str(), [level](benchmark::State& state) {
                SeededSource source(kSeed);
                std::vector<Equation> equations;
                for (int i = 0; i < 256; ++i) {
                    equations.push_back(makeLevelProblem(level, source).equation);
                }
                std::size_t next = 0;
                for (auto _ : state) {
                    benchmark::DoNotOptimize(workedSteps(equations[next]));
                    next = (next + 1) % equations.size();
                }
            });
    }
}

const bool kRegistered = [] {
    registerLevels();
    registerRandom();
    registerSteps();
    return true;
}();

// One call of each common-divisor routine on arguments of the range the fraction levels
// reach, which answer from the table of their passes.
void BM_Kouyakusu(benchmark::State& state) {
    std::int16_t numerator = 1;
    for (auto _ : state) {
        numerator = static_cast<std::int16_t>(numerator % 97 + 1);
        std::int16_t m = numerator, n = 20;
        benchmark::DoNotOptimize(kouyakusu(m, n));
    }
}
BENCHMARK(BM_Kouyakusu);

void BM_Kouyakusu3(benchmark::State& state) {
    std::int16_t constant = 1;
    for (auto _ : state) {
        constant = static_cast<std::int16_t>(constant % 49 + 1);
        std::int16_t m = 7, n = constant, o = 36;
        benchmark::DoNotOptimize(kouyakusu3(m, n, o));
    }
}
BENCHMARK(BM_Kouyakusu3);

}  // namespace

BENCHMARK_MAIN();
