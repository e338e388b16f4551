/*
 * Turns the page's calls into JSON over the desktop's practice course and the records' rules.
 * Practice keeps a seeded source and a PracticeCourse, whose passing history comes from the
 * readable stored answers. It also remembers the last Return's reaction, so that state() can
 * report it. The records functions all go through readable(), which reads the answer lines one at
 * a time, so a bad line is only counted. They then hand the answers to the exchange writer, the
 * CSV writer or the summaries, building their JSON by concatenation with jsonString for every
 * text.
 */
#include "practice.h"

#include <algorithm>

#include "answers_csv.h"
#include "answers_file.h"
#include "escaping.h"
#include "levels.h"
#include "practice_modes.h"
#include "records_summary.h"
#include "web_sheet.h"

namespace pelworth::web {

namespace {

using text::jsonString;

std::string boolean(bool value) { return value ? "true" : "false"; }

const char* reactionName(Reaction reaction) {
    switch (reaction) {
        case Reaction::nothing:
            return "nothing";
        case Reaction::hint:
            return "hint";
        case Reaction::right:
            return "right";
        case Reaction::wrong:
            return "wrong";
        case Reaction::nextProblem:
            return "nextProblem";
    }
    // Reached only for a value outside the named enumerators, which is reported as nothing.
    return "nothing";
}

// The verdict as the page's data-result names it.
const char* resultName(Reaction reaction) {
    switch (reaction) {
        case Reaction::right:
            return "correct";
        case Reaction::wrong:
            return "wrong";
        case Reaction::hint:
            return "invalid";
        case Reaction::nothing:
        case Reaction::nextProblem:
            break;
    }
    // nothing and nextProblem give the empty string, so the page shows no mark.
    return "";
}

std::string errorJson(const std::string& why) { return "{\"error\":" + jsonString(why) + "}"; }

// The stored answers that can be read, each line on its own: one that the records' file would
// refuse (a name too long, a time of no calendar) is left out and counted, and never keeps
// the others from 成績, the CSV, the file or 合格.
struct Readable {
    std::vector<RecordedAnswer> answers;
    std::size_t unreadable = 0;
};
Readable readable(std::string_view lines) {
    Readable out;
    while (!lines.empty()) {
        // Cuts one line together with its newline; with no newline left, find gives npos and end
        // becomes the last index, so the rest is taken whole. Example: "a\nb" gives "a\n", then
        // "b".
        const std::size_t end = std::min(lines.find('\n'), lines.size() - 1);
        // Each line is read as a file of its own, so a refusal costs only that line.
        ExchangeRead read = readAnswerLines(lines.substr(0, end + 1));
        if (read.ok()) {
            out.answers.insert(out.answers.end(), std::make_move_iterator(read.answers.begin()),
                               std::make_move_iterator(read.answers.end()));
        } else {
            ++out.unreadable;
        }
        // end + 1 is at least 1 and at most the view's size, so each pass shrinks the view and the
        // loop ends.
        lines.remove_prefix(end + 1);
    }
    return out;
}

}  // namespace

std::optional<LevelMode> modeOf(int choice) { return practiceModeOf(choice); }

// source_ is declared before course_, so it is constructed before the course is given it; the
// history callback keeps its own copy of the readable answers and the pupil, and answers the
// course through recentCounted over them.
Practice::Practice(std::uint64_t seed, LevelMode mode, const std::string& pupil,
                   std::string_view answerLines)
    : source_(seed),
      course_(source_, mode,
              [answers = readable(answerLines).answers, pupil](int level, int count) {
                  return recentCounted(answers, pupil, level, count);
              }) {}

std::string Practice::enter(std::string_view typed) {
    reaction_ = course_.enter(typed);
    return state();
}

std::string Practice::setMode(LevelMode mode) {
    course_.setMode(mode);
    // Cleared so that the new mode's state carries no reaction or checked answer from the old
    // problem.
    reaction_ = Reaction::nothing;
    return state();
}

std::string Practice::state() const {
    const PracticeSession& session = course_.session();
    const int level = course_.problem().level;
    std::string lastTen;
    // One mark for each result lastTen gives at the shown level: ○ for right, × for wrong.
    for (const bool right : session.lastTen(level)) lastTen += right ? "○" : "×";
    std::string checked = "null";
    // Only a right or wrong Return has an answer to record; since enter() and setMode() overwrite
    // reaction_, the same answer is not offered twice.
    if (reaction_ == Reaction::right || reaction_ == Reaction::wrong) {
        const CheckedAnswer& answer = course_.checked();
        checked = "{\"level\":" + std::to_string(answer.level) +
                  ",\"equation\":" + jsonString(answer.equation) +
                  ",\"typed\":" + jsonString(answer.typed) +
                  ",\"correct\":" + (answer.right ? "1" : "0") +
                  ",\"attempt\":" + std::to_string(answer.attempt) + "}";
    }
    return "{\"problem\":" + problemJson(course_.problem()) +
           ",\"repeat\":" + boolean(session.isRepeat()) + ",\"reaction\":\"" +
           reactionName(reaction_) + "\",\"result\":\"" + resultName(course_.lastReaction()) +
           "\",\"feedback\":" + jsonString(course_.feedback()) +
           ",\"stepsOffered\":" + boolean(course_.stepsOffered()) +
           ",\"typedIsOld\":" + boolean(course_.typedIsOld()) +
           ",\"progress\":" + jsonString(course_.progressLine()) +
           ",\"level\":" + std::to_string(level) +
           ",\"streak\":" + std::to_string(session.streak()) +
           ",\"lastTen\":" + jsonString(lastTen) + ",\"passed\":" + boolean(session.passed(level)) +
           ",\"checked\":" + checked + ",\"fieldLength\":" + std::to_string(kMaxFieldLength) + "}";
}

std::string Practice::steps() const { return stepsJson(course_.problem()); }

std::string recordsFile(std::string_view answerLines, bool& ok) {
    ok = true;
    // Every line read is one the writer takes (the reader and the writer keep the same
    // rules), so nothing more is left out than recordsSummary()'s "unreadable" counts.
    return writeExchange(readable(answerLines).answers).bytes;
}

std::string readRecordsFile(std::string_view bytes) {
    const ExchangeRead read = readExchange(bytes);
    if (!read.ok()) return errorJson(read.error);
    std::string json = "{\"answers\":[";
    for (std::size_t i = 0; i < read.answers.size(); ++i) {
        if (i > 0) json += ',';
        // Each answer as its exchange line: the same names and numbers as the file.
        const std::string line = writeExchange({read.answers[i]}).bytes;
        // Drops the written file's first line and its last byte, leaving the one answer line: for
        // bytes "H\nX\n", find gives 1, so substr(2, 4 − 1 − 2) is "X".
        json += line.substr(line.find('\n') + 1, line.size() - line.find('\n') - 2);
    }
    return json + "]}";
}

std::string recordsCsv(std::string_view answerLines, bool& ok) {
    ok = true;
    // The UTF-8 byte-order mark goes before the CSV text.
    return "\xEF\xBB\xBF" + answersCsv(readable(answerLines).answers);
}

std::string recordsSummary(std::string_view answerLines, const std::string& pupil, int level,
                           bool& ok) {
    const Readable read = readable(answerLines);
    ok = true;
    const auto pupils = pupilsOf(read.answers);
    // The chart is of the pupil asked for, or of the one who answered last.
    const bool known = std::find(pupils.begin(), pupils.end(), pupil) != pupils.end();
    // When there are no readable answers at all, the asked pupil is still charted, since
    // pupils.front() would have no element to give.
    const std::string charted = known || pupils.empty() ? pupil : pupils.front();
    std::string json = "{\"chartPupil\":" + jsonString(charted) +
                       ",\"unreadable\":" + std::to_string(read.unreadable) + ",\"pupils\":[";
    for (std::size_t i = 0; i < pupils.size(); ++i) {
        json += (i > 0 ? "," : "") + jsonString(pupils[i]);
    }
    json += "],\"levels\":[";
    bool first = true;
    for (const LevelSummary& summary : summarize(read.answers)) {
        json += std::string(first ? "" : ",") + "{\"pupil\":" + jsonString(summary.pupil) +
                ",\"level\":" + std::to_string(summary.level) +
                ",\"answers\":" + std::to_string(summary.answers) +
                ",\"right\":" + std::to_string(summary.right) +
                ",\"firstTries\":" + std::to_string(summary.firstTries) +
                ",\"firstRight\":" + std::to_string(summary.firstRight) +
                ",\"passed\":" + boolean(summary.passed) +
                ",\"lastPractised\":" + jsonString(summary.lastPractised) + "}";
        first = false;
    }
    json += "],\"days\":[";
    first = true;
    for (const DaySummary& day : byDay(read.answers, charted, level)) {
        json += std::string(first ? "" : ",") + "{\"day\":" + jsonString(day.day) +
                ",\"answers\":" + std::to_string(day.answers) +
                ",\"right\":" + std::to_string(day.right) + "}";
        first = false;
    }
    return json + "]}";
}

}  // namespace pelworth::web
