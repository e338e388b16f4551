#pragma once

#include <cstddef>

#include "worksheet.h"

// The printed sheet's page: A4 portrait, its margins and bands, and the sizes of its print.
namespace pelworth::worksheet::pdf {

// Page geometry in millimetres.
constexpr double kPageWidth = 210;
constexpr double kPageHeight = 297;
constexpr double kMargin = 15;
constexpr double kTop = 12;
constexpr double kFirstHeaderHeight = 26;  // title, name and date
constexpr double kHeaderHeight = 12;       // title only, on later pages
constexpr double kFooterHeight = 10;
constexpr double kFooterGap = 5;         // between the command and the page number
constexpr std::size_t kFooterLines = 3;  // of a long command, in the footer's height
constexpr double kSmallestTitle = 9;     // points: a long title gets no smaller
constexpr double kTextWidth = kPageWidth - 2 * kMargin;

// Sizes of normal print, which large print multiplies. The geometry below is in millimetres.
constexpr double kLargePrint = 1.5;
constexpr double kMathPoints = 12;    // problems and answers, at the most
constexpr double kSmallestMath = 10;  // points: problems get no smaller to fit their column
constexpr double kTextPoints = 10.5;  // the problems' numbers, the steps' notes, the headings
constexpr double kRowBaseline = 9;    // from the top of a row to the baseline of its problems
constexpr double kAboveProblem = 2;   // room above the tallest fraction of a row
constexpr double kNumberGap = 2;      // between a problem's number and the problem
constexpr double kAnswerRowHeight = 8;
constexpr double kAnswerBaseline = 6;  // from the top of its row
constexpr std::size_t kAnswerColumns = 4;
constexpr std::size_t kStepColumns = 2;  // when the widest answer with its steps fits
constexpr double kStepRowHeight = 7;     // a line of a worked solution, which has no fractions
constexpr double kStepBaseline = 5;      // from the top of its row
constexpr double kNoteGap = 3;           // between the longest line of a solution and its notes
constexpr double kNotePoints = 8.5;      // the notes beside the steps, lesser than the steps
constexpr double kBlockGap = 3;          // below an answer's last step

// The room to work under the lowest denominator of a row of problems, and the least height of
// a row, in millimetres of normal print.
struct Room {
    double below = 0;
    double row = 0;
};
constexpr Room roomToWork(Space space) {
    switch (space) {
        case Space::none:
            return {4, 13};
        case Space::small:
            break;
        case Space::large:
            return {30, 50};
    }
    return {10, 23};
}

// The height left for problems below the header and above the footer: the first page's
// header holds the name and date too.
constexpr double problemAreaHeight(bool first) {
    return kPageHeight - kTop - kFooterHeight - kMargin -
           (first ? kFirstHeaderHeight : kHeaderHeight);
}
// The height left for the key, whose pages have the title only.
constexpr double keyAreaHeight() {
    return kPageHeight - kTop - kHeaderHeight - kFooterHeight - kMargin;
}

}  // namespace pelworth::worksheet::pdf
