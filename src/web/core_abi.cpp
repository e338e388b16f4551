// pelworth.wasm: the core as a library for the browser. A small C interface over the
// worksheet library, the generator and the drill's ring; text in and out is UTF-8, structures
// are JSON. The host writes input into memory from pelworth_alloc() and frees it; each call's
// answer stays at pelworth_result() (pelworth_result_size() bytes) until the next call.
//
// What a user gives and the core refuses (a sheet's options, a records file) is an answer like
// any other: the call returns 0 and its result is the refusal as JSON, and the instance goes
// on as it was. Only a broken invariant throws (thrown.h), which ends the call through the
// import pelworth.fail(kind, message, size); that must not return: the host throws there and
// discards this instance for a fresh one.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "abi_result.h"
#include "answer_grammar.h"
#include "answers_file.h"
#include "drill.h"
#include "escaping.h"
#include "json_writer.h"
#include "levels.h"
#include "practice.h"
#include "thrown.h"
#include "web_sheet.h"

namespace {

#define PELWORTH_EXPORT(name) __attribute__((export_name(#name))) name

extern "C" {
__attribute__((import_module("pelworth"), import_name("fail"))) void pelworthFail(
    int kind, const char* message, std::size_t size);
__attribute__((import_module("pelworth"), import_name("progress"))) void pelworthProgress(
    double made, double total);
}

std::string gResult;
std::unique_ptr<pelworth::web::Drill> gDrill;
std::unique_ptr<pelworth::web::Practice> gPractice;

std::string_view input(const char* data, std::size_t size) { return {data, size}; }

pelworth::Problem problemOf(int level, std::uint64_t seed) {
    pelworth::SeededSource source(seed);
    return pelworth::makeLevelProblem(level, source);
}

void reportProgress(std::size_t made, std::size_t total) {
    pelworthProgress(static_cast<double>(made), static_cast<double>(total));
}

std::string drillJson() {
    const auto& drill = *gDrill;
    return "{\"levelSentaku\":" + std::to_string(drill.levelSentaku()) +
           ",\"mondaiLevel\":" + std::to_string(drill.mondaiLevel()) +
           ",\"caption\":" + pelworth::text::jsonString(drill.caption()) + ",\"problem\":" +
           (drill.problem() ? pelworth::web::problemJson(*drill.problem()) : "null") + "}";
}

pelworth::LevelMode modeOf(int choice) {
    const auto mode = pelworth::web::modeOf(choice);
    if (!mode) throw std::out_of_range("no such level: " + std::to_string(choice));
    return *mode;
}

pelworth::web::Practice& practice() {
    if (!gPractice) throw std::logic_error("no practice has been started");
    return *gPractice;
}

// A call that answers either its bytes or {"error"}: the status says which.
int answered(std::string result, bool ok) {
    gResult = std::move(result);
    return ok ? 1 : 0;
}

pelworth::web::Drill& drill() {
    if (!gDrill) gDrill = std::make_unique<pelworth::web::Drill>(0);
    return *gDrill;
}

// The options of a sheet, from the host's list of arguments (web_sheet.h, readArgumentList),
// read by `read`; then `use` makes the call's result. Returns 1, or 0 with the refusal
// (refusalJson) as the result.
template <typename Read, typename Use>
int withOptions(const char* args, std::size_t size, Read read, Use use) {
    const auto list = pelworth::web::readArgumentList(input(args, size));
    // The host always sends a list: anything else is its own fault, not the user's.
    if (!list) throw std::invalid_argument("the arguments are not a list");
    auto options = read(*list);
    if (const auto* refusal = std::get_if<pelworth::sheet::Refusal>(&options)) {
        return answered(pelworth::web::refusalJson(*refusal), false);
    }
    return answered(use(std::get<pelworth::sheet::Options>(std::move(options))), true);
}

}  // namespace

namespace pelworth::web {

void endThrown(Thrown kind, std::string_view message) {
    pelworthFail(kind == Thrown::usage ? 2 : 1, message.data(), message.size());
    std::abort();
}

}  // namespace pelworth::web

extern "C" {

char* PELWORTH_EXPORT(pelworth_alloc)(std::size_t size) {
    return static_cast<char*>(std::malloc(size == 0 ? 1 : size));
}
void PELWORTH_EXPORT(pelworth_free)(char* data) { std::free(data); }
const char* PELWORTH_EXPORT(pelworth_result)() { return gResult.data(); }
std::size_t PELWORTH_EXPORT(pelworth_result_size)() { return gResult.size(); }

// A sheet in any format but PDF from pelworth-sheet's options.
int PELWORTH_EXPORT(pelworth_sheet)(const char* args, std::size_t size) {
    return withOptions(args, size, pelworth::web::readSheetOptions, [](auto options) {
        pelworth::worksheet::StringSink sink;
        pelworth::web::writeSheet(std::move(options), sink, reportProgress);
        return sink.bytes();
    });
}

// The printed sheet of the same options as JSON (web_sheet.h); its footer's command writes
// the PDF `pdfName`.
int PELWORTH_EXPORT(pelworth_print)(const char* args, std::size_t size, const char* pdfName,
                                    std::size_t nameSize) {
    return withOptions(args, size, pelworth::web::readPrintOptions, [&](auto options) {
        return pelworth::web::printedSheetJson(
            std::move(options), std::string(input(pdfName, nameSize)), reportProgress);
    });
}

// What a sheet's options describe, from the command line's parser, as JSON: {"levels": [..]
// (empty at random), "levelText", "random", "count", "problemCount" (of all versions),
// "versions", "key", "title" (null for the default), "shownTitle", "columns" (null: the
// writer's), "space", "size", "questionType", "seed" (a decimal string, or null), "format"}.
// Refuses as pelworth_print does.
int PELWORTH_EXPORT(pelworth_describe)(const char* args, std::size_t size) {
    return withOptions(args, size, pelworth::web::readPrintOptions,
                       [](const auto& options) { return pelworth::web::describeJson(options); });
}

// A whole number typed in a form field, as every field reads it (web_sheet.h, fieldWhole):
// the text to give the options' reader.
void PELWORTH_EXPORT(pelworth_field_whole)(const char* text, std::size_t size) {
    gResult = pelworth::web::fieldWhole(input(text, size));
}

// One problem of the level from its own seed, and its worked steps.
void PELWORTH_EXPORT(pelworth_problem)(int level, std::uint64_t seed) {
    gResult = pelworth::web::problemJson(problemOf(level, seed));
}
void PELWORTH_EXPORT(pelworth_steps)(int level, std::uint64_t seed) {
    gResult = pelworth::web::stepsJson(problemOf(level, seed));
}

// A typed answer against x: {"result": "correct", "wrong", "invalid" (no whole number) or
// "empty"}.
void PELWORTH_EXPORT(pelworth_check)(int x, const char* typed, std::size_t size) {
    const pelworth::TypedAnswer answer = pelworth::readAnswer(input(typed, size));
    const char* result = answer.kind == pelworth::TypedAnswer::Kind::empty  ? "empty"
                         : answer.kind == pelworth::TypedAnswer::Kind::hint ? "invalid"
                         : pelworth::isAnswer(answer, x)                    ? "correct"
                                                                            : "wrong";
    gResult = R"({"result":")" + std::string(result) + R"("})";
}

// The drill: a ring from a seed and a start position, its two commands, and the steps of the
// problem shown. Each answers the drill's state: {"levelSentaku", "mondaiLevel", "caption",
// "problem" (as pelworth_problem, or null)}.
void PELWORTH_EXPORT(pelworth_drill_start)(std::uint64_t seed, int levelSentaku) {
    gDrill = std::make_unique<pelworth::web::Drill>(seed, levelSentaku);
    gResult = drillJson();
}
void PELWORTH_EXPORT(pelworth_drill_level)() {
    drill().Command1_Click();
    gResult = drillJson();
}
void PELWORTH_EXPORT(pelworth_drill_set)() {
    drill().Command2_Click();
    gResult = drillJson();
}
void PELWORTH_EXPORT(pelworth_drill_steps)() {
    gResult = drill().problem() ? pelworth::web::stepsJson(*drill().problem()) : "[]";
}

// Practice: the desktop's course from a seed, a level choice (1–18, 19 ランダム, 20 おまかせ),
// the pupil's name and their stored answers (answer lines of the exchange file), passing
// going on from those. Each call answers the practice's state (practice.h).
void PELWORTH_EXPORT(pelworth_practice_start)(std::uint64_t seed, int choice, const char* pupil,
                                              std::size_t pupilSize, const char* lines,
                                              std::size_t linesSize) {
    gPractice = std::make_unique<pelworth::web::Practice>(
        seed, modeOf(choice), std::string(input(pupil, pupilSize)), input(lines, linesSize));
    gResult = gPractice->state();
}
void PELWORTH_EXPORT(pelworth_practice_enter)(const char* typed, std::size_t size) {
    gResult = practice().enter(input(typed, size));
}
void PELWORTH_EXPORT(pelworth_practice_mode)(int choice) {
    gResult = practice().setMode(modeOf(choice));
}
void PELWORTH_EXPORT(pelworth_practice_state)() { gResult = practice().state(); }
void PELWORTH_EXPORT(pelworth_practice_steps)() { gResult = practice().steps(); }

// The records' rules over the page's stored answers, handed over as answer lines of the
// exchange file. Each returns 1 with its bytes, or 0 with {"error": "one line"}.
int PELWORTH_EXPORT(pelworth_records_file)(const char* lines, std::size_t size) {
    bool ok = false;
    std::string file = pelworth::web::recordsFile(input(lines, size), ok);
    return answered(std::move(file), ok);
}
int PELWORTH_EXPORT(pelworth_records_read)(const char* bytes, std::size_t size) {
    std::string read = pelworth::web::readRecordsFile(input(bytes, size));
    const bool ok = read.rfind("{\"answers\"", 0) == 0;
    return answered(std::move(read), ok);
}
int PELWORTH_EXPORT(pelworth_records_csv)(const char* lines, std::size_t size) {
    bool ok = false;
    std::string csv = pelworth::web::recordsCsv(input(lines, size), ok);
    return answered(std::move(csv), ok);
}
// The records' limits, so that the page keeps to them: the largest records file, in bytes, and
// the longest name or typed answer, in UTF-8 bytes.
std::size_t PELWORTH_EXPORT(pelworth_records_max_file_bytes)() {
    return pelworth::kExchangeMaxBytes;
}
std::size_t PELWORTH_EXPORT(pelworth_records_max_text_bytes)() {
    return pelworth::kRecordedTextMaxBytes;
}
int PELWORTH_EXPORT(pelworth_records_summary)(const char* lines, std::size_t size,
                                              const char* pupil, std::size_t pupilSize, int level) {
    bool ok = false;
    std::string summary = pelworth::web::recordsSummary(
        input(lines, size), std::string(input(pupil, pupilSize)), level, ok);
    return answered(std::move(summary), ok);
}

}  // extern "C"

std::string& pelworth::web::abiResult() { return gResult; }
