#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelworth::sheet {

// Bad command-line input: the message names the option; the tool exits with status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kMaxCount = 10000;

struct Options {
    std::optional<int> level;  // empty: a fresh level pick before each problem ("random")
    int count = 10;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> uniformsPath;  // "-" is standard input
    std::string format = "json";
    bool help = false;
    bool version = false;
};

// Throws UsageError.
Options parseOptions(const std::vector<std::string>& args);

std::string usageText();

}  // namespace pelworth::sheet
