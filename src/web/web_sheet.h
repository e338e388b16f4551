#pragma once

// Sheets in the browser's build: pelworth-sheet's own options and writers, with what a
// browser or a WASI command cannot have (files, a PDF typeset with Qt) refused in one line.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "options.h"
#include "problem.h"
#include "sink.h"
#include "worked_steps.h"

namespace pelworth::web {

// Problems made so far, of all in the run; called now and then while a sheet is made.
using Progress = std::function<void(std::size_t made, std::size_t total)>;

// pelworth-sheet's options for a sheet on standard output or in memory: every format but
// PDF, no --output but '-' (standard output), no --uniforms. A sheet without --seed gets one
// from the clock, as on the command line. A refusal is a value: the browser's build has no
// exception handling, and a refused option must leave the rest of the core as it was.
std::variant<sheet::Options, sheet::Refusal> readSheetOptions(const std::vector<std::string>& args);

// The same options for the printed sheet (printedSheetJson): every format's choices, and no
// files.
std::variant<sheet::Options, sheet::Refusal> readPrintOptions(const std::vector<std::string>& args);

// A refusal as the host receives it: {"error" (the command line's line), "message" (the same
// in Japanese, for the page), "option" (the option it is about, or "")}.
std::string refusalJson(const sheet::Refusal& refusal);

// A whole number as a form field holds it, read as every field of the page reads it: the
// full-width digits and minus of an input method made ASCII, spaces (ASCII and U+3000) at
// either end dropped. Anything else stays as it is, for the options' reader to refuse.
std::string fieldWhole(std::string_view text);

// Every version of the sheet into `sink`, byte for byte what pelworth-sheet writes with the
// same options and seed.
void writeSheet(sheet::Options options, worksheet::Sink& sink, const Progress& progress = {});

// The sheet as the browser prints it, from the same options (every format's choices apply;
// --format and --output are the PDF's), as JSON: {"sheets": [{"title", "version", "command",
// "seed" (decimal), "problems": [{"level", "mathml", "reading", "answer", "x", "steps"}]}], "key",
// "columns", "space", "size"}. The command is the pelworth-sheet line that makes the same
// printed sheet as a PDF named `pdfName`.
std::string printedSheetJson(sheet::Options options, const std::string& pdfName,
                             const Progress& progress = {});

// The options as the browser's form shows them (core_abi.cpp, pelworth_describe).
std::string describeJson(const sheet::Options& options);

// One problem as the browser shows and copies it: {"level", "equation" (one line), "lines"
// (the window's cells), "answer" (the answer line), "x", "text" (what the window puts on the
// clipboard), "html" (the clipboard's HTML beside it), "mathml" (a whole <math> element),
// "reading"}.
std::string problemJson(const Problem& problem);

// The worked steps of a problem: [{"do", "eq", "mathml", "reading"}].
std::string stepsJson(const Problem& problem);

// The list of strings that `bytes` holds, each as its size (four bytes, little-endian) and
// then its bytes: how the host passes a command line, so that no byte of a value (a NUL
// included) can begin another argument. Nothing when the bytes are not such a list.
std::optional<std::vector<std::string>> readArgumentList(std::string_view bytes);

// A command line cannot carry a NUL; a list from the host can, and must not split a value:
// the refusal of the first argument that holds one.
std::optional<sheet::Refusal> refusedNul(const std::vector<std::string>& args);

}  // namespace pelworth::web
