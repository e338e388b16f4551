#pragma once

// What 成績 shows, from the answers themselves: per pupil and level the answers, the share
// right, 合格 and the day last practised; the share right per day; the counted answers a
// practice starts from. Plain C++ over the records in the order answered, so that the
// browser, which keeps its answers in IndexedDB, reads them by the same rules as the desktop.

#include <string>
#include <vector>

#include "recorded_answer.h"

namespace pelworth {

struct LevelSummary {
    std::string pupil;
    int level = 0;
    int answers = 0;
    int right = 0;
    int firstTries = 0;  // the first try at each problem: what passing counts
    int firstRight = 0;
    bool passed = false;        // 8 right of the last 10 counted answers
    std::string lastPractised;  // the day of the latest answer as the pupil saw it: 2025-04-10
};

struct DaySummary {
    std::string day;  // 2025-04-10
    int answers = 0;
    int right = 0;
};

// Per pupil and level, ordered by pupil (byte order, as SQLite orders text) then level.
std::vector<LevelSummary> summarize(const std::vector<RecordedAnswer>& answers);
// The share right per day of one pupil at one level, oldest day first.
std::vector<DaySummary> byDay(const std::vector<RecordedAnswer>& answers, const std::string& pupil,
                              int level);
// The counted answers (attempt 1) of a pupil at a level, the last `count`, oldest first.
std::vector<bool> recentCounted(const std::vector<RecordedAnswer>& answers,
                                const std::string& pupil, int level, int count);
// Every pupil, the one who answered last first.
std::vector<std::string> pupilsOf(const std::vector<RecordedAnswer>& answers);

}  // namespace pelworth
