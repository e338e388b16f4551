/*
 * Wraps a PracticeSession in the flow of one practice. The constructor seeds each level's history
 * and sets the first problem. enter either checks the typed answer, filling checked_ and the
 * marks, or moves on through showNext, which clears that per-problem state. feedback and
 * progressLine turn the state into the text a front end shows.
 */
#include "practice_course.h"

#include "equation_text.h"

namespace pelworth {

PracticeCourse::PracticeCourse(UniformSource& source, LevelMode mode, const History& history)
    : session_(source, mode) {
    // An empty History leaves every level's history as the session starts it.
    if (history) {
        for (int level = 1; level <= kLevelCount; ++level) {
            session_.setHistory(level, history(level, PracticeSession::kWindow));
        }
    }
    // A new course always has a problem to show.
    showNext();
}

void PracticeCourse::showNext() {
    // Clears every per-problem flag, so the next enter() treats the new problem as unchecked.
    session_.next();
    last_ = Reaction::nothing;
    checked_ = {};
    hasChecked_ = false;
    answeredRight_ = false;
    stepsOffered_ = false;
}

void PracticeCourse::setMode(LevelMode mode) {
    session_.setMode(mode);
    showNext();
}

Reaction PracticeCourse::enter(std::string_view typed) {
    // After a wrong "3", Return with "3" still in the field goes on to the next problem, while "4"
    // is checked as a new try.
    if (hasChecked_ && (answeredRight_ || typed == checked_.typed)) {
        showNext();
        return Reaction::nextProblem;
    }
    const Outcome outcome = session_.answer(typed);
    // last_ is left as it was, so feedback() keeps showing the previous mark.
    if (outcome == Outcome::empty) return Reaction::nothing;  // the last mark stays
    if (outcome == Outcome::hint) {
        last_ = Reaction::hint;
        return last_;
    }
    const Problem& problem = session_.current();
    const bool right = outcome == Outcome::right;
    checked_ = {problem.level, inlineText(problem.equation), std::string(typed), right,
                session_.attempts()};
    hasChecked_ = true;
    answeredRight_ = right;
    // Once set, this stays true through later right tries until showNext.
    if (!right) stepsOffered_ = true;
    last_ = right ? Reaction::right : Reaction::wrong;
    return last_;
}

std::string PracticeCourse::feedback() const {
    switch (last_) {
        case Reaction::right:
            return "○ 正解";
        case Reaction::wrong:
            return "× ちがいます";
        case Reaction::hint:
            return "整数で答えましょう";
        case Reaction::nothing:
        case Reaction::nextProblem:
            break;
    }
    return {};
}

std::string PracticeCourse::progressLine() const {
    const int level = session_.current().level;
    std::string lastTen;
    for (const bool right : session_.lastTen(level)) lastTen += right ? "○" : "×";
    std::string line = "レベル " + std::to_string(level) + "　連続正解 " +
                       std::to_string(session_.streak()) + "　最近の10問 " +
                       (lastTen.empty() ? "－" : lastTen);
    if (session_.passed(level)) line += "　合格";
    return line;
}

}  // namespace pelworth
