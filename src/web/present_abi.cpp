// 提示 in pelworth.wasm: the course of a presentation (presentation.h) for the page. Each call
// answers at pelworth_result(), as core_abi.cpp's do; a refused option is a value, as theirs.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "abi_result.h"
#include "escaping.h"
#include "presentation.h"
#include "web_sheet.h"

namespace {

#define PELWORTH_EXPORT(name) __attribute__((export_name(#name))) name

std::unique_ptr<pelworth::present::Presentation> gPresentation;

std::string stringList(const std::vector<std::string>& items) {
    std::string json = "[";
    for (const std::string& item : items) {
        if (json.size() > 1) json += ',';
        json += pelworth::text::jsonString(item);
    }
    return json + "]";
}

std::vector<std::string> levelNames(const pelworth::worksheet::Worksheet& sheet) {
    std::vector<std::string> names;
    for (const int level : sheet.levels.levels()) names.push_back(std::to_string(level));
    return names;
}

// {"index" (1-based), "count", "revealed", "stepsShown", "seconds", "reveal" ("key" or "auto"),
// "seed" (decimal), "levelText", "levels" (as strings; empty at random), "random", "sheetArgs"
// (プリント's options of the same set), "presentArgs" (the options of this presentation), "problem"
// (as pelworth_problem), "steps" (as pelworth_steps while they are shown, else null)}.
std::string stateJson() {
    const auto& shown = *gPresentation;
    const auto& options = shown.options();
    const auto& sheet = options.worksheet;
    return "{\"index\":" + std::to_string(shown.index() + 1) +
           ",\"count\":" + std::to_string(shown.size()) +
           ",\"revealed\":" + (shown.revealed() ? "true" : "false") +
           ",\"stepsShown\":" + (shown.stepsShown() ? "true" : "false") +
           ",\"seconds\":" + std::to_string(options.seconds) + ",\"reveal\":\"" +
           (options.reveal == pelworth::present::Reveal::key ? "key" : "auto") + "\",\"seed\":\"" +
           std::to_string(sheet.seed.value_or(0)) +
           "\",\"levelText\":" + pelworth::text::jsonString(sheet.levels.text()) +
           ",\"levels\":" + stringList(levelNames(sheet)) +
           ",\"random\":" + (sheet.levels.isRandom() ? "true" : "false") +
           ",\"sheetArgs\":" + stringList(pelworth::present::sheetArguments(options)) +
           ",\"presentArgs\":" + stringList(pelworth::present::presentArguments(options)) +
           ",\"problem\":" + pelworth::web::problemJson(shown.problem()) + ",\"steps\":" +
           (shown.stepsShown() ? pelworth::web::stepsJson(shown.problem()) : "null") + "}";
}

pelworth::present::Presentation& presentation() {
    if (!gPresentation) throw std::logic_error("no presentation has been started");
    return *gPresentation;
}

}  // namespace

extern "C" {

// A presentation from its options (the host's list of arguments, read by
// readPresentOptions), at its first problem. Returns 1, or 0 with the refusal as the result
// and the presentation shown before left as it was.
int PELWORTH_EXPORT(pelworth_present_start)(const char* args, std::size_t size) {
    const auto list = pelworth::web::readArgumentList(std::string_view(args, size));
    // The host always sends a list: anything else is its own fault, not the user's.
    if (!list) throw std::invalid_argument("the arguments are not a list");
    auto read = pelworth::present::readPresentOptions(*list);
    if (auto nul = pelworth::web::refusedNul(*list)) read = *std::move(nul);
    if (const auto* refusal = std::get_if<pelworth::sheet::Refusal>(&read)) {
        pelworth::web::abiResult() = pelworth::web::refusalJson(*refusal);
        return 0;
    }
    gPresentation = std::make_unique<pelworth::present::Presentation>(
        std::get<pelworth::present::PresentOptions>(std::move(read)));
    pelworth::web::abiResult() = stateJson();
    return 1;
}

// One of the teacher's commands: "next", "prev", "first", "reveal", "steps" (shown or hidden
// again), "time-up" (the seconds of the problem are over), or "state" to only ask.
void PELWORTH_EXPORT(pelworth_present_command)(const char* name, std::size_t size) {
    const std::string_view command(name, size);
    auto& shown = presentation();
    if (command == "next")
        shown.next();
    else if (command == "prev")
        shown.prev();
    else if (command == "first")
        shown.first();
    else if (command == "reveal")
        shown.reveal();
    else if (command == "steps")
        shown.toggleSteps();
    else if (command == "time-up")
        shown.timeUp();
    else if (command != "state")
        throw std::invalid_argument("no such command: " + std::string(command));
    pelworth::web::abiResult() = stateJson();
}

}  // extern "C"
