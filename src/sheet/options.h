#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "command.h"
#include "worksheet.h"

namespace pelworth::sheet {

// Bad command-line input: the message names the option; the tool exits with status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a run of pelworth-sheet is asked to do: the worksheet, and what only the program has —
// the format, where the values and the output come from and go to, help and version.
struct Options {
    worksheet::Worksheet worksheet;
    worksheet::Format format = worksheet::Format::text;
    std::optional<std::string> uniformsPath;  // "-" is standard input
    std::optional<std::string> output;        // default: standard output
    bool help = false;
    bool version = false;
};

// Throws UsageError.
Options parseOptions(const std::vector<std::string>& args);

// The command that makes `worksheet` again in the options' format, with their uniforms.
std::string commandLine(const Options& options, const worksheet::Worksheet& worksheet);

std::string usageText();

}  // namespace pelworth::sheet
