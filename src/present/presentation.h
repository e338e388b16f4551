#pragma once

// 提示: the problems of a sheet shown one at a time on the classroom's big screen. The set is
// pelworth-sheet's, made by the worksheet library from the same levels, count and seed, so
// that the printed sheet of the same options holds the same problems in the same order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "options.h"
#include "problem.h"
#include "worksheet.h"

namespace pelworth::present {

// When the answer shows: on the teacher's key, or by itself once the seconds are up.
enum class Reveal { key, automatic };

// The longest a problem may stay on the screen by itself: an hour.
inline constexpr int kMaxSeconds = 3600;

struct PresentOptions {
    worksheet::Worksheet worksheet;  // its seed always set
    int seconds = 0;                 // per problem; 0: the teacher moves on
    Reveal reveal = Reveal::key;
};

// pelworth-sheet's --level, --count and --seed (read by its own parser; a missing seed is
// drawn from the clock), with --seconds N (0 to kMaxSeconds) and --reveal key|auto. Any other
// option is refused: a presentation is one version on a screen, not a file. Refusals come back
// as values (the browser's build has no exception handling).
std::variant<PresentOptions, sheet::Refusal> readPresentOptions(
    const std::vector<std::string>& args);
// readPresentOptions() for callers that take a refusal as sheet::UsageError.
PresentOptions parsePresentOptions(const std::vector<std::string>& args);

// The options that open the same set as プリント: --level, --count, --seed.
std::vector<std::string> sheetArguments(const PresentOptions& options);
// The options that open the same presentation again: sheetArguments(), --seconds, --reveal.
std::vector<std::string> presentArguments(const PresentOptions& options);

// Where a presentation stands: which problem is shown (0-based), and whether its answer and
// its worked steps are shown. Moving to another problem hides both.
class Presentation {
  public:
    explicit Presentation(PresentOptions options);

    const PresentOptions& options() const { return options_; }
    std::size_t size() const { return problems_.size(); }
    std::size_t index() const { return index_; }
    const Problem& problem() const { return problems_.at(index_); }
    const std::vector<Problem>& problems() const { return problems_; }
    bool revealed() const { return revealed_; }
    bool stepsShown() const { return stepsShown_; }
    bool atLast() const { return index_ + 1 == problems_.size(); }

    // Each answers whether anything changed: past the last or before the first, nothing does.
    bool next();
    bool prev();
    bool first();
    bool reveal();
    // The steps show the answer too; a second press hides the steps.
    void toggleSteps();
    // The seconds of a problem are up: with automatic answers an unrevealed answer shows (and
    // the seconds start again); otherwise the next problem comes. False at the end of the set.
    bool timeUp();

  private:
    void moveTo(std::size_t index);

    PresentOptions options_;
    std::vector<Problem> problems_;
    std::size_t index_ = 0;
    bool revealed_ = false;
    bool stepsShown_ = false;
};

}  // namespace pelworth::present
