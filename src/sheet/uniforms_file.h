#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "uniform_source.h"

namespace pelworth::sheet {

// An unreadable file or a bad value; the message names the file and the line.
class UniformsFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The longest line a value may take; no decimal number worth replaying needs more.
inline constexpr std::size_t kMaxUniformsLine = 100;

// One value as it is written on a line, without blanks around it: the value, or why it is
// no value u with 0 <= u < 1 (a decimal that underflows is 0; one that rounds up to 1 is
// not below 1).
struct ParsedUniform {
    double value = 0;
    std::string error;  // empty when the value is good
};
ParsedUniform parseUniform(std::string_view text);

// Replays the values of a file (or of standard input for "-"): one decimal number per line,
// blank lines skipped, a byte-order mark at the start ignored. Each line is read only when the
// generator asks for its value, so an endless input is no trouble and nothing past the last value
// needed is read. Throws UniformsFileError for a file that cannot be read or a bad line, and
// UniformsExhausted when the values run out.
class UniformsFile final : public UniformSource {
  public:
    explicit UniformsFile(const std::string& path);  // throws UniformsFileError
    ~UniformsFile() override;
    UniformsFile(const UniformsFile&) = delete;
    UniformsFile& operator=(const UniformsFile&) = delete;

    double next() override;

  private:
    bool nextLine(std::string_view& line);
    // Throws the file's name followed by `where` (": why" or ":line: why").
    [[noreturn]] void fail(const std::string& where) const;

    std::string name_;
    int fd_ = 0;
    bool ownsFd_ = false;
    std::vector<char> buffer_;
    std::size_t start_ = 0, end_ = 0;  // the bytes read but not yet taken
    bool atEnd_ = false;
    std::uintmax_t lineNumber_ = 0;
    std::uintmax_t used_ = 0;
};

// How messages name the file: "standard input" for "-".
std::string uniformsFileName(const std::string& path);

}  // namespace pelworth::sheet
