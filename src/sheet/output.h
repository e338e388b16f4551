#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pelworth::sheet {

// The output could not be written; the message names the file.
class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes `bytes` to `path` through a temporary file in the same folder that is renamed into
// place only once it is complete, so a failed run never leaves a half-written file under the
// requested name. Throws OutputError.
void writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace pelworth::sheet
