#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet.h"
#include "sink.h"
#include "worksheet.h"

namespace pelworth::worksheet {

// Moodle XML for its question bank: the XML declaration on the first line, then in <quiz>
// for each sheet (each version) a category named by its title line, described by the command
// that makes it again, then one question a problem: named by its number ("3", or "A-3" among
// versions), its text the equation in TeX between \( and \) as HTML, and its answer x: a
// numerical question of x (tolerance 0), or a short-answer question of each way a pupil
// writes x, every one worth full marks. A key of steps adds the worked steps as each
// question's general feedback. Text stands in CDATA sections, and holds only characters of
// the Basic Multilingual Plane.
std::string renderMoodleXml(const std::vector<Sheet>& sheets, Key key, QuestionType type);

// renderMoodleXml() of sheets whose problems come as they are made, written once the last one
// is in.
class MoodleXmlWriter final : public CollectingWriter {
  public:
    MoodleXmlWriter(const Worksheet& worksheet, const Remake& /*remake*/, Sink& sink)
        : CollectingWriter(
              [key = worksheet.key, type = worksheet.questionType](
                  const std::vector<Sheet>& sheets) { return renderMoodleXml(sheets, key, type); },
              sink) {}
};

}  // namespace pelworth::worksheet
