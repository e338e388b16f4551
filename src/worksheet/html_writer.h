#pragma once

#include <string>
#include <vector>

#include "sheet.h"
#include "sink.h"
#include "worksheet.h"

namespace pelworth::worksheet {

// A pupil's page: one self-contained HTML5 file that checks each answer in the browser,
// offline, with no request of any kind. Each problem is its number, the equation in MathML
// with its Japanese reading for screen readers, and "x ＝" with a field; Enter checks it and
// 答え合わせ checks all, ○ or × in words and colour. A key of answers lets a pupil see the
// answer after a wrong try, a key of steps the worked solution too. The answers are kept as
// keyed hashes and the answers and steps shown on request are encoded, out of plain sight of
// the page's source. Several versions share one file, with a chooser and FILE.html#B for
// version B.
//
// For scripts and tests, each problem element has data-problem="N" (1-based within its
// version), holds one <input>, and after a check carries data-result "correct", "wrong" or
// "invalid".
std::string renderHtml(const std::vector<Sheet>& sheets, Key key);

// renderHtml() of sheets whose problems come as they are made: the page is written once
// the last one is in.
class HtmlWriter final : public CollectingWriter {
  public:
    HtmlWriter(const Worksheet& worksheet, const Remake& /*remake*/, Sink& sink)
        : CollectingWriter(
              [key = worksheet.key](const std::vector<Sheet>& sheets) {
                  return renderHtml(sheets, key);
              },
              sink) {}
};

// The FNV-1a hash of the UTF-8 bytes, as eight hexadecimal digits: what the page compares
// a typed answer's hash with. The page's script computes the same.
std::string pageHash(std::string_view text);

// Text as the page keeps it out of plain sight: each printable ASCII character turned
// forward through the 95 of them by a byte of `key`, in turn; other characters as they are.
// The page's script turns them back.
std::string pageEncode(std::string_view text, std::string_view key);

}  // namespace pelworth::worksheet
