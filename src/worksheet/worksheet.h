#pragma once

// What a worksheet is, as a teacher chooses it: the levels, how many problems, how many
// versions, the key, the title, the columns and the seed, and for print the room to work and
// the size of the type. The command line and the window's dialog both make one of these;
// everything after that is theirs in common.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pelworth::worksheet {

inline constexpr int kMaxCount = 10000;
inline constexpr int kMaxColumns = 4;
inline constexpr int kMaxVersions = 40;
// Problems of one run in all (levels × count × versions), which bounds its time and memory.
inline constexpr std::size_t kMaxProblems = 100'000;

inline constexpr int kDefaultCount = 10;
inline constexpr std::string_view kDefaultTitle = "１次方程式 練習プリント";
// Problems side by side when none is chosen: a text sheet is read in a terminal, a printed
// page has room for two.
inline constexpr int kDefaultTextColumns = 1;
inline constexpr int kDefaultPdfColumns = 2;

// What follows the problems: nothing, the answers, or each answer with its worked steps; each
// holds the one before it.
enum class Key { none, answers, steps };

// The room to work left under each problem of a printed sheet.
enum class Space { none, small, large };

// The type of a printed sheet: large is about one and a half times normal, for a pupil with
// low vision or a sheet shown on a projector.
enum class PrintSize { normal, large };

// How a quiz system marks an answer: as a number, which takes only ASCII digits, or as text
// compared with each way a pupil may write it (full-width digits, another minus, "x=").
enum class QuestionType { numerical, shortAnswer };

// The levels a sheet is made of: listed levels in their order, COUNT problems of each, or
// a fresh level picked before each problem. Its text, which the title, the recorded command and
// an Anki note's GUID hold, is the one canonical way of writing its levels: "01-3", "1-3" and
// "1,2,3" make the same problems, and so are written alike.
class LevelList {
  public:
    LevelList() : LevelList(of({1})) {}

    // "3", "1-3,7,15", or "random"; nothing for anything else. The list is written as of()
    // writes its levels.
    static std::optional<LevelList> parse(std::string_view text);
    // Levels in order, written as the shortest list: "1-3,7,15-16".
    static LevelList of(const std::vector<int>& levels);
    static LevelList random() { return LevelList({}, "random"); }

    bool isRandom() const { return levels_.empty(); }
    // In list order; empty when random.
    const std::vector<int>& levels() const { return levels_; }
    // Canonical: "1-3,15", "random".
    const std::string& text() const { return text_; }
    // As the title line names them: "1-3,15", "ランダム".
    std::string shown() const { return isRandom() ? "ランダム" : text_; }

  private:
    LevelList(std::vector<int> levels, std::string text)
        : levels_(std::move(levels)), text_(std::move(text)) {}

    std::vector<int> levels_;
    std::string text_;
};

// A whole number as the command line and the window's dialog take it: the whole of `text` in
// decimal digits (with a minus for a signed type), within the type. Nothing for anything
// else: a plus, a space, a number past the type's limit.
template <typename Int>
std::optional<Int> parseWhole(std::string_view text) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A seed: decimal digits only, 0 to 2^64 - 1.
inline std::optional<std::uint64_t> parseSeed(std::string_view text) {
    return parseWhole<std::uint64_t>(text);
}

struct Worksheet {
    LevelList levels;
    int count = kDefaultCount;  // per listed level, or in all at random
    int versions = 1;           // sheets "A", "B", …; 1: one sheet, as without
    Key key = Key::none;
    std::optional<std::string> title;   // none: kDefaultTitle
    std::optional<int> columns;         // none: the writer's own default
    std::optional<std::uint64_t> seed;  // of version A; version k has seed + k

    // Of a printed sheet (pdf).
    Space space = Space::small;
    PrintSize size = PrintSize::normal;

    // Of a quiz's questions (gift, moodle).
    QuestionType questionType = QuestionType::numerical;

    // The problems of all versions.
    std::size_t problemCount() const {
        return static_cast<std::size_t>(count) * (levels.isRandom() ? 1 : levels.levels().size()) *
               static_cast<std::size_t>(versions);
    }
    std::string shownTitle() const { return title.value_or(std::string(kDefaultTitle)); }
};

}  // namespace pelworth::worksheet
