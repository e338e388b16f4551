#include "writer_factory.h"

#include <array>

#include "anki_writer.h"
#include "forms_writer.h"
#include "gift_writer.h"
#include "html_writer.h"
#include "json_writer.h"
#include "moodle_writer.h"
#include "text_writer.h"

namespace pelworth::worksheet {

namespace {

template <typename Writer>
std::unique_ptr<SheetWriter> make(const Worksheet& worksheet, const Remake& remake, Sink& sink) {
    return std::make_unique<Writer>(worksheet, remake, sink);
}

// A format: its choice on the command line and its writer, so that a new format is one row
// here and its writer. PDF is typeset with Qt, which this library goes without: the Qt
// library (src/print) makes its writer.
struct FormatRow {
    Choice<Format> choice;
    WriterMaker make;
};

// The shell completions offer each value with its help line as it is: no quotes, backslashes or
// dollar signs in these help lines.
constexpr std::array kFormatRows = {
    FormatRow{{Format::text, "text", "numbered problems, UTF-8"}, &make<TextWriter>},
    FormatRow{{Format::json, "json", "JSON Lines, one object a problem"}, &make<JsonWriter>},
    FormatRow{{Format::pdf, "pdf", "a printable A4 worksheet; needs --output"}, nullptr},
    FormatRow{{Format::html, "html", "a page that checks each answer in the browser"},
              &make<HtmlWriter>},
    FormatRow{{Format::gift, "gift", "Moodle GIFT questions (Import, GIFT format)"},
              &make<GiftWriter>},
    FormatRow{{Format::moodle, "moodle", "Moodle XML questions (Import, Moodle XML)"},
              &make<MoodleXmlWriter>},
    FormatRow{{Format::anki, "anki", "notes for the text import of Anki"}, &make<AnkiWriter>},
    FormatRow{{Format::forms, "forms", "an Apps Script that makes a Google Forms quiz"},
              &make<FormsWriter>},
};

constexpr auto kFormats = [] {
    std::array<Choice<Format>, kFormatRows.size()> choices{};
    for (std::size_t i = 0; i < kFormatRows.size(); ++i) choices[i] = kFormatRows[i].choice;
    return choices;
}();

}  // namespace

std::span<const Choice<Format>> formatChoices() { return kFormats; }

std::unique_ptr<SheetWriter> makeTextualWriter(Format format, const Worksheet& worksheet,
                                               const Remake& remake, Sink& sink) {
    const auto* const row = std::ranges::find(
        kFormatRows, format, [](const FormatRow& each) { return each.choice.value; });
    if (row == kFormatRows.end() || row->make == nullptr) return nullptr;
    return row->make(worksheet, remake, sink);
}

}  // namespace pelworth::worksheet
