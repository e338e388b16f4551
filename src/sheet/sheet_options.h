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
inline constexpr int kMaxColumns = 4;
inline constexpr int kMaxVersions = 40;
// Problems of one run in all (levels × count × versions), which bounds its time and memory.
inline constexpr std::size_t kMaxProblems = 100'000;

enum class Format { text, json, pdf };

struct Options {
    std::string levelList = "1";        // as given, for the header
    std::vector<int> levels{1};         // in list order; empty: a fresh level before each problem
    int count = 10;                     // per listed level, or in all with random
    std::optional<std::uint64_t> seed;  // of version A; version k has seed + k
    int versions = 1;                   // sheets "A", "B", …; 1: one sheet, as without
    std::optional<std::string> uniformsPath;  // "-" is standard input
    Format format = Format::text;
    bool answers = false;
    bool steps = false;          // the worked steps under each answer of the key, which it implies
    std::optional<int> columns;  // default: 1 for text, 2 for pdf
    std::optional<std::string> title;
    std::optional<std::string> output;  // default: standard output
    bool help = false;
    bool version = false;

    bool random() const { return levels.empty(); }
    bool key() const { return answers || steps; }
};

// "3", "1-3,7,15" or "random" (empty list). Throws UsageError.
std::vector<int> parseLevelList(const std::string& list);

// Throws UsageError.
Options parseOptions(const std::vector<std::string>& args);

// The problems of the sheets of these options, of all versions.
std::size_t problemCount(const Options& options);

// The options as a command line that makes the same sheet again, with the seed that was
// actually used.
std::string commandLine(const Options& options, std::optional<std::uint64_t> seed);

std::string usageText();

}  // namespace pelworth::sheet
