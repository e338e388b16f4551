#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet.h"
#include "sink.h"
#include "worksheet.h"

namespace pelworth::worksheet {

// A Google Apps Script (a .gs file) that makes a Google Forms quiz of each version when a
// teacher pastes it into a new project at script.google.com and runs createQuizzes: one
// short-answer item a problem, titled "(N) " and the equation on one line (a fraction written
// "(17x－5)/12"), worth one point; with a key, the answer (and with a key of steps the worked
// steps) as the item's general feedback. Each run logs the quizzes' addresses.
//
// Apps Script's FormApp cannot give a short-answer item an answer key (only the Forms REST
// API can, which needs a Cloud project of the teacher's own). The closest it offers is a
// response validation: each item requires text that matches a pattern of the forms a pupil
// writes the answer in (typedForms), so a wrong answer cannot be sent and the pupil is told
// so at once.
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

// The pattern a response validation requires of an answer of x: any form of typedForms(x)
// alone, spaces around it allowed.
std::string answerPattern(int x);

}  // namespace pelworth::worksheet
