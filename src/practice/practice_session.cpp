/*
 * Runs one practice: the mode picks each new problem's level, a problem first answered wrongly is
 * queued to come back later, and each level keeps a window of counted answers that decides
 * passing. next() must come before answer(); answer() counts only a problem's first whole-number
 * try through count(), which feeds the level's window and the streak that passed() and
 * automaticLevel() read.
 */
#include "practice_session.h"

#include <algorithm>
#include <stdexcept>

namespace pelworth {

PracticeSession::PracticeSession(UniformSource& source, LevelMode mode)
    : source_(source), mode_(mode) {
    // Checked again through setMode(), so a fixed mode naming no such level throws out_of_range
    // here too.
    setMode(mode);
}

void PracticeSession::setHistory(int level, const std::vector<bool>& rightOrWrong) {
    if (!isLevel(level)) throw std::out_of_range("no such level");
    auto& history = history_.at(level);
    // Only the newest kWindow answers are kept: fourteen given leaves the last ten.
    history.assign(rightOrWrong.begin(), rightOrWrong.end());
    while (history.size() > kWindow) history.pop_front();
}

void PracticeSession::setMode(LevelMode mode) {
    if (mode.kind == LevelMode::Kind::fixed && !isLevel(mode.level)) {
        throw std::out_of_range("no such level");
    }
    mode_ = mode;
    waiting_.clear();
}

int PracticeSession::levelOfNextProblem() {
    switch (mode_.kind) {
        case LevelMode::Kind::fixed:
            return mode_.level;
        case LevelMode::Kind::random:
            return pickLevel(source_);
        case LevelMode::Kind::automatic:
            return automaticLevel();
    }
    throw std::logic_error("unknown level mode");
}

const Problem& PracticeSession::next() {
    const auto due = std::find_if(waiting_.begin(), waiting_.end(),
                                  [](const Waiting& w) { return w.problemsBefore == 0; });
    // A problem queued with 2 waits out two new problems (2 to 1, then 1 to 0) and is set by the
    // third next(); if several reach zero, they come back one per call, earliest queued first.
    if (due != waiting_.end()) {
        current_ = due->problem;
        waiting_.erase(due);
        currentIsRepeat_ = true;
    } else {
        current_ = makeLevelProblem(levelOfNextProblem(), source_);
        currentIsRepeat_ = false;
    }
    for (Waiting& waiting : waiting_)
        waiting.problemsBefore = std::max(0, waiting.problemsBefore - 1);
    // A fresh problem, repeated or not, starts with no tries and nothing counted.
    attempts_ = 0;
    lastCounted_ = false;
    return *current_;
}

Outcome PracticeSession::answer(std::string_view typed) {
    if (!current_) throw std::logic_error("no problem has been set");
    const TypedAnswer read = readAnswer(typed);
    // Cleared first, so an empty or hint answer reports that nothing was counted.
    lastCounted_ = false;
    if (read.kind == TypedAnswer::Kind::empty) return Outcome::empty;
    if (read.kind == TypedAnswer::Kind::hint) return Outcome::hint;

    const bool right = isAnswer(read, current_->x);
    ++attempts_;
    if (attempts_ == 1) {
        lastCounted_ = true;
        count(current_->level, right);
        // The two problems after this one come first; a problem comes back only once.
        if (!right && !currentIsRepeat_) waiting_.push_back({*current_, kRepeatAfter - 1});
    }
    return right ? Outcome::right : Outcome::wrong;
}

void PracticeSession::count(int level, bool right) {
    auto& history = history_.at(level);
    history.push_back(right);
    if (history.size() > kWindow) history.pop_front();
    streak_ = right ? streak_ + 1 : 0;
}

bool isPassing(const std::vector<bool>& counted) {
    // Fewer than kToPass counted answers can never pass; with twelve counted, only the last ten
    // are looked at.
    const auto window = std::min<std::size_t>(counted.size(), PracticeSession::kWindow);
    const auto right =
        std::count(counted.end() - static_cast<std::ptrdiff_t>(window), counted.end(), true);
    return right >= PracticeSession::kToPass;
}

bool PracticeSession::passed(int level) const { return isPassing(lastTen(level)); }

std::vector<bool> PracticeSession::lastTen(int level) const {
    const auto& history = history_.at(level);
    return {history.begin(), history.end()};
}

int PracticeSession::automaticLevel() const {
    for (int level = 1; level <= kLevelCount; ++level) {
        if (!passed(level)) return level;
    }
    return kLevelCount;
}

}  // namespace pelworth
