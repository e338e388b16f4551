#pragma once

#include <string>
#include <vector>

#include "sheet.h"
#include "sink.h"
#include "worksheet.h"

namespace pelworth::worksheet {

// Moodle's GIFT text for its question bank: for each sheet (each version) a comment with the
// command that makes it again and a category named by its title line, then one question a
// problem, named by its number ("3", or "A-3" among versions), its text the equation in TeX
// between \( and \) as HTML, its answer x: as a number in ASCII digits ({#-4}; 0 with its
// tolerance, {#0:0}, which Moodle reads as zero where it reads {#0} as no answer), or as text
// in each way a pupil writes it ({=-4 =－４ =x\=-4 …}). A key of steps adds the worked steps
// as each question's general feedback. Every character GIFT reads as markup is escaped, in
// the TeX as in a title.
std::string renderGift(const std::vector<Sheet>& sheets, Key key, QuestionType type);

// renderGift() of sheets whose problems come as they are made, written once the last one is in.
class GiftWriter final : public SheetCollector {
  public:
    GiftWriter(Key key, QuestionType type, Sink& sink) : key_(key), type_(type), sink_(sink) {}
    void finish() override { sink_.write(renderGift(sheets(), key_, type_)); }

  private:
    Key key_;
    QuestionType type_;
    Sink& sink_;
};

}  // namespace pelworth::worksheet
