/*
 * Turns the recorded answers into totals for each pupil and level, counts for each day, the latest
 * counted answers, and a list of pupils. Only first tries (attempt 1) count towards passing,
 * judged by isPassing() as in a session. The answers are therefore taken in their given order as
 * oldest first.
 */
#include "records_summary.h"

#include <algorithm>
#include <map>
#include <utility>

#include "practice_session.h"

namespace pelworth {

std::vector<LevelSummary> summarize(const std::vector<RecordedAnswer>& answers) {
    // Keyed by pupil, then level, so the result comes out sorted that way.
    std::map<std::pair<std::string, int>, LevelSummary> byLevel;
    std::map<std::pair<std::string, int>, std::vector<bool>> counted;
    for (const RecordedAnswer& answer : answers) {
        const auto key = std::pair(answer.pupil, answer.level);
        LevelSummary& summary = byLevel[key];
        summary.pupil = answer.pupil;
        summary.level = answer.level;
        ++summary.answers;
        summary.right += answer.correct ? 1 : 0;
        if (answer.attempt == 1) {
            ++summary.firstTries;
            summary.firstRight += answer.correct ? 1 : 0;
            counted[key].push_back(answer.correct);
        }
        // The latest time as written; its date is the day the pupil saw.
        if (answer.answeredAt > summary.lastPractised) summary.lastPractised = answer.answeredAt;
    }
    std::vector<LevelSummary> all;
    all.reserve(byLevel.size());
    for (auto& [key, summary] : byLevel) {
        // A level with no first tries gets an empty vector here and is not passed.
        summary.passed = isPassing(counted[key]);
        // Keeps the first ten characters, the date part of either time shape.
        summary.lastPractised = summary.lastPractised.substr(0, 10);
        all.push_back(std::move(summary));
    }
    return all;
}

std::vector<DaySummary> byDay(const std::vector<RecordedAnswer>& answers, const std::string& pupil,
                              int level) {
    std::map<std::string, DaySummary> days;
    for (const RecordedAnswer& answer : answers) {
        if (answer.pupil != pupil || answer.level != level) continue;
        // Days are keyed by that date text; its fixed width makes the map order them oldest first.
        DaySummary& day = days[answer.answeredAt.substr(0, 10)];
        day.day = answer.answeredAt.substr(0, 10);
        ++day.answers;
        day.right += answer.correct ? 1 : 0;
    }
    std::vector<DaySummary> all;
    all.reserve(days.size());
    for (auto& [name, day] : days) all.push_back(std::move(day));
    return all;
}

std::vector<bool> recentCounted(const std::vector<RecordedAnswer>& answers,
                                const std::string& pupil, int level, int count) {
    std::vector<bool> recent;
    for (const RecordedAnswer& answer : answers) {
        if (answer.pupil == pupil && answer.level == level && answer.attempt == 1) {
            recent.push_back(answer.correct);
        }
    }
    // A negative count keeps nothing; with 15 counted and a count of 10, the first 5 are erased.
    const auto keep = std::min(recent.size(), static_cast<std::size_t>(std::max(count, 0)));
    recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(keep));
    return recent;
}

std::vector<std::string> pupilsOf(const std::vector<RecordedAnswer>& answers) {
    std::vector<std::string> pupils;
    // From the latest answer back.
    for (std::size_t i = answers.size(); i-- > 0;) {
        const std::string& pupil = answers[i].pupil;
        if (std::find(pupils.begin(), pupils.end(), pupil) == pupils.end()) pupils.push_back(pupil);
    }
    return pupils;
}

}  // namespace pelworth
