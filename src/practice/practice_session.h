#pragma once

// The course of a practice: which problem comes next, what a typed answer counts as, which
// levels are passed. No widgets and no files: the window shows what this decides, and the
// records keep what it counted.

#include <array>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "answer_grammar.h"
#include "levels.h"
#include "problem.h"
#include "uniform_source.h"

namespace pelworth {

// How the level of each problem is chosen.
struct LevelMode {
    enum class Kind {
        fixed,      // the level in `level`
        random,     // ランダム: a level drawn before each problem
        automatic,  // おまかせ: the lowest level not yet passed
    };
    Kind kind = Kind::fixed;
    int level = 1;  // for `fixed`

    friend bool operator==(const LevelMode&, const LevelMode&) = default;
};

// What a checked answer was.
enum class Outcome {
    empty,  // nothing typed: nothing happens
    hint,   // no whole number: 整数で答えましょう, not counted wrong
    right,
    wrong,
};

// The one rule of passing a level: at least PracticeSession::kToPass right among the last
// PracticeSession::kWindow counted answers (`counted`, oldest first; older ones are ignored).
bool isPassing(const std::vector<bool>& counted);

class PracticeSession {
  public:
    // Passing a level takes this many right of the last kWindow counted answers at it.
    static constexpr int kWindow = 10;
    static constexpr int kToPass = 8;
    // A problem answered wrongly is set again as the third problem after it.
    static constexpr int kRepeatAfter = 3;

    // Every problem and random level is drawn from `source`, which must outlive the session.
    explicit PracticeSession(UniformSource& source, LevelMode mode = {});

    // The counted answers at `level` before this session, oldest first (from the records), so
    // that passing goes on where the pupil left off.
    void setHistory(int level, const std::vector<bool>& rightOrWrong);

    // Changes how levels are chosen from the next problem on; a wrong problem waiting to come
    // back is dropped, as it belongs to the levels left.
    void setMode(LevelMode mode);
    LevelMode mode() const { return mode_; }

    // Sets the next problem: the one answered wrongly three problems ago, if any, else a new
    // one of the mode's level.
    const Problem& next();
    // The problem set last; next() must have been called once.
    const Problem& current() const { return *current_; }
    // Whether the current problem is one coming back after a wrong answer.
    bool isRepeat() const { return currentIsRepeat_; }

    // Checks a typed answer to the current problem. The first whole-number answer to a
    // problem is the one that counts towards passing and the streak; a second try after a
    // wrong one is checked, but no longer counted.
    Outcome answer(std::string_view typed);
    // Whether the last answer() of the current problem was its first counted one.
    bool lastAnswerCounted() const { return lastCounted_; }
    // How many whole-number answers the current problem has had.
    int attempts() const { return attempts_; }

    bool passed(int level) const;
    // The counted answers at `level`, at most the last ten, oldest first.
    std::vector<bool> lastTen(int level) const;
    // Right answers in a row, counted ones only, back to the last wrong one in this session.
    int streak() const { return streak_; }
    // The level おまかせ sets now: the lowest not passed, or the last when all are.
    int automaticLevel() const;

  private:
    int levelOfNextProblem();
    void count(int level, bool right);

    UniformSource& source_;
    LevelMode mode_;
    std::array<std::deque<bool>, kLevelCount + 1> history_{};  // by level, index 0 unused
    std::optional<Problem> current_;
    bool currentIsRepeat_ = false;
    int attempts_ = 0;
    bool lastCounted_ = false;
    int streak_ = 0;
    // Problems waiting to come back, each with the number of problems still to come first.
    struct Waiting {
        Problem problem;
        int problemsBefore;
    };
    std::deque<Waiting> waiting_;
};

}  // namespace pelworth
