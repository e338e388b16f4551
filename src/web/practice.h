#pragma once

// Practice in the browser: the desktop's PracticeCourse, seeded and driven from the page,
// its state as JSON; and the records' rules (the exchange file, the CSV, 成績) over the
// answers the page keeps in IndexedDB, which it hands over as answer lines of the exchange
// file. The page copies no rule: it shows what these say and stores what they give.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "practice_course.h"
#include "uniform_source.h"

namespace pelworth::web {

// A mode from the page's choice, as practiceModes() numbers them; none for anything else.
std::optional<LevelMode> modeOf(int choice);

class Practice {
  public:
    // A course for `pupil`, its problems and random levels from `seed`, passing going on
    // from the pupil's answers in `answerLines` (answer lines of the exchange file, in the
    // order answered; lines that cannot be read give no history).
    Practice(std::uint64_t seed, LevelMode mode, const std::string& pupil,
             std::string_view answerLines);

    // Return with `typed` in the field, then the state.
    std::string enter(std::string_view typed);
    // Another level mode: a new problem of it, then the state.
    std::string setMode(LevelMode mode);
    // {"problem": as problemJson, "repeat", "reaction" (what the last Return did: "nothing",
    // "hint", "right", "wrong", "nextProblem"), "result" (the mark shown: "correct", "wrong",
    // "invalid" or "", as data-result says),
    // "feedback", "stepsOffered", "typedIsOld", "progress" (the window's line), "level",
    // "streak", "lastTen" ("○×…"), "passed", "checked" (the answer to record after right or
    // wrong: {"level", "equation", "typed", "correct", "attempt"}, else null; given once, by
    // the Return that checked it), "fieldLength" (the most characters the name and the answer
    // fields take, so that what is recorded can be written to the records' file)}.
    std::string state() const;
    // The worked steps of the problem shown.
    std::string steps() const;

  private:
    SeededSource source_;
    PracticeCourse course_;
    Reaction reaction_ = Reaction::nothing;  // what the last Return did
};

// The exchange file of the answer lines. A line that cannot be read (recordsSummary() counts
// them) is left out here, in the CSV, in 成績 and in a practice's history, and keeps none of
// the others out.
std::string recordsFile(std::string_view answerLines, bool& ok);
// A file read: {"answers": [{…column names…}]} or {"error": "one line"}.
std::string readRecordsFile(std::string_view bytes);
// The CSV file's bytes (byte-order mark first) of the answer lines.
std::string recordsCsv(std::string_view answerLines, bool& ok);
// 成績 of the answer lines: {"chartPupil": `pupil`, or the one who answered last when `pupil`
// has no answers, "unreadable": how many lines could not be read, "pupils": [most recent
// first], "levels": [{"pupil", "level", "answers", "right", "firstTries", "firstRight",
// "passed", "lastPractised"}], "days": [{"day", "answers",
// "right"}] of the chart's pupil at `level`}.
std::string recordsSummary(std::string_view answerLines, const std::string& pupil, int level,
                           bool& ok);

}  // namespace pelworth::web
