#pragma once

// Sheets in the browser's build: pelworth-sheet's own options and writers, with what a
// browser or a WASI command cannot have (files, a PDF typeset with Qt) refused in one line.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "options.h"
#include "problem.h"
#include "sink.h"
#include "worked_steps.h"

namespace pelworth::web {

// Problems made so far, of all in the run; called now and then while a sheet is made.
using Progress = std::function<void(std::size_t made, std::size_t total)>;

// pelworth-sheet's options for a sheet on standard output or in memory: every format but
// PDF, no --output, no --uniforms. A sheet without --seed gets one from the clock, as on the
// command line. Throws sheet::UsageError.
sheet::Options parseSheetOptions(const std::vector<std::string>& args);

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

// The list of strings that `text` holds, each ended by a NUL: how the host passes a command
// line.
std::vector<std::string> splitArguments(std::string_view text);

}  // namespace pelworth::web
