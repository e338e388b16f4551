#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelworth::sheet {

// An unreadable file or a bad value; the message names the file and the line.
class UniformsFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One decimal number u with 0 <= u < 1 per line; blank lines are skipped.
// `name` is used in messages only.
std::vector<double> readUniforms(std::istream& in, const std::string& name);

// "-" reads standard input.
std::vector<double> readUniformsFile(const std::string& path);

// How messages name the file: "standard input" for "-".
std::string uniformsFileName(const std::string& path);

}  // namespace pelworth::sheet
