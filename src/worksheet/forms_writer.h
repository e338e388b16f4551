#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sheet.h"
#include "sink.h"
#include "worksheet.h"

namespace pelworth::worksheet {

inline constexpr std::size_t kMaxFormsItems = 400;

// A Google Apps Script (a .gs file) that makes a Google Forms quiz of each version when a
// teacher pastes it into a new project at script.google.com and runs createQuizzes: one
// short-answer item a problem, titled "(N) " and the equation on one line (fractions written
// "(17x－5)/12" and "(5/18)x"), worth one point; with a key, the answer (and with a key of
// steps the worked steps) as the item's general feedback. Each run logs the quizzes'
// addresses.
//
// Apps Script's FormApp cannot give a short-answer item an answer key (only the Forms REST
// API can, which needs a Cloud project of the teacher's own). The closest it offers is a
// response validation: each item requires text that matches a pattern of every way the
// program's own answer grammar reads as the answer (answerPattern), so a wrong answer cannot
// be sent and the pupil is told so at once.
//
// Apps Script ends a run after six minutes, and each item costs the script a handful of calls
// to the Forms service: a script holds at most kMaxFormsItems items (of all its quizzes), so
// that it finishes in one run. renderForms() throws std::length_error beyond that.
//
// All text, the title included, stands in the script as JSON string literals, so no title can
// end a string or add code.
std::string renderForms(const std::vector<Sheet>& sheets, Key key);

// renderForms() of sheets whose problems come as they are made: the script is written once
// the last one is in.
class FormsWriter final : public SheetCollector {
  public:
    FormsWriter(Key key, Sink& sink) : key_(key), sink_(sink) {}
    void finish() override { sink_.write(renderForms(sheets(), key_)); }

  private:
    Key key_;
    Sink& sink_;
};

}  // namespace pelworth::worksheet
