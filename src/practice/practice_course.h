#pragma once

// A practice as a pupil goes through it, for any front end: the desktop window and the web
// app drive this object with what the pupil types and show what it says. It holds the rules
// of the flow — what Return does after a check, what is recorded, when the worked steps are
// offered, what the progress line says — so that no front end writes them again. No widgets,
// no files and no clock: the caller times the problem and keeps the records.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "practice_session.h"

namespace pelworth {

// What Return in the answer field did.
enum class Reaction {
    nothing,      // nothing typed
    hint,         // no whole number: 整数で答えましょう, not counted
    right,        // checked right: Return again goes on
    wrong,        // checked wrong: try again, or 解き方
    nextProblem,  // went on to the next problem
};

// A checked answer as the records keep it (the caller adds who, when and how long).
struct CheckedAnswer {
    int level = 0;
    std::string equation;  // inlineText() of the problem
    std::string typed;     // exactly as typed
    bool right = false;
    // 1 for the answer that counts towards passing, 2 and on for tries after a wrong one.
    int attempt = 1;
};

class PracticeCourse {
  public:
    // The counted answers (first tries) at a level before this course, the last `count`,
    // oldest first: what the records hold for the pupil.
    using History = std::function<std::vector<bool>(int level, int count)>;

    // Seeds every level's history from `history` (none when empty), so that passing goes on
    // where the pupil left off, and sets the first problem. `source` must outlive the course.
    PracticeCourse(UniformSource& source, LevelMode mode, const History& history = {});

    // Return in the answer field with `typed` in it. After a right answer, or on the answer
    // just checked, Return goes on to the next problem; otherwise the answer is checked.
    Reaction enter(std::string_view typed);
    // The answer to record after enter() gave right or wrong.
    const CheckedAnswer& checked() const { return checked_; }

    // Changes how levels are chosen and sets a new problem of the new mode.
    void setMode(LevelMode mode);

    const Problem& problem() const { return session_.current(); }
    const PracticeSession& session() const { return session_; }

    // The mark of the last enter(): "○ 正解", "× ちがいます", "整数で答えましょう", or empty
    // while the problem is unanswered.
    std::string feedback() const;
    Reaction lastReaction() const { return last_; }
    // Whether 解き方 is offered: after a wrong answer to the problem.
    bool stepsOffered() const { return stepsOffered_; }
    // Whether the field holds an answer already read (a hint or a wrong one): it is to be
    // selected, so that what the pupil types next replaces it rather than adding to it.
    bool typedIsOld() const { return last_ == Reaction::hint || last_ == Reaction::wrong; }
    // "レベル 2　連続正解 8　最近の10問 ○○○○○○○○　合格": the current level's progress.
    std::string progressLine() const;

  private:
    void showNext();

    PracticeSession session_;
    Reaction last_ = Reaction::nothing;
    CheckedAnswer checked_;
    bool hasChecked_ = false;
    bool answeredRight_ = false;
    bool stepsOffered_ = false;
};

}  // namespace pelworth
