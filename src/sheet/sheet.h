#pragma once

#include <string>
#include <vector>

#include "problem.h"
#include "sheet_options.h"
#include "uniform_source.h"

namespace pelworth::sheet {

// One worksheet: what every writer (text, json, pdf) renders.
struct Sheet {
    std::string title;    // the title line, with the levels
    std::string command;  // the command line that makes this sheet again
    std::string origin;   // "seed 42", or the uniforms file, for the footer
    std::vector<Problem> problems;
    bool complete = true;    // false: the uniform values ran out
    std::string stopReason;  // why, when not complete
};

// The problems of the options, in order: COUNT of each listed level, or COUNT of freshly
// picked levels. When the source runs out, the problems made until then are kept.
Sheet makeSheet(const Options& options, UniformSource& source, const std::string& command,
                const std::string& origin);

}  // namespace pelworth::sheet
