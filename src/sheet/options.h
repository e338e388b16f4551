#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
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

// Why options were refused: the command line's line (after "pelworth-sheet: "), the same in
// Japanese for the web page, and the option it is about ("" when it is about several).
struct Refusal {
    std::string message;
    std::string japanese;
    std::string option;
};

// The options, or why they are refused. Throws nothing for anything the user gives, so that
// the browser's build, which has no exception handling, hands a refusal back as a value.
std::variant<Options, Refusal> readOptions(const std::vector<std::string>& args);

// readOptions() for the command line: throws UsageError with the refusal's message.
Options parseOptions(const std::vector<std::string>& args);

// A user's value inside a Japanese message: 「value」 with what printable() escapes, or 空欄.
std::string japaneseValue(std::string_view text);

// The command that makes `worksheet` again in the options' format, with their uniforms.
std::string commandLine(const Options& options, const worksheet::Worksheet& worksheet);

std::string usageText();

}  // namespace pelworth::sheet
