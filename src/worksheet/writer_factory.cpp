#include "writer_factory.h"

#include <array>
#include <stdexcept>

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

// A format: its choice on the command line with its label, its file, and its writer, so that a
// new format is one row here and its writer. PDF is typeset with Qt, which this library goes
// without: the Qt library (src/print) makes its writer.
struct FormatRow {
    Choice<Format> choice;
    FormatFile file;
    WriterMaker make;
};

constexpr unsigned kOnlyColumns = static_cast<unsigned>(FormatOption::columns);
constexpr unsigned kPrintOptions = static_cast<unsigned>(FormatOption::columns) |
                                   static_cast<unsigned>(FormatOption::space) |
                                   static_cast<unsigned>(FormatOption::size);
constexpr unsigned kQuizOptions = static_cast<unsigned>(FormatOption::questionType);

// The shell completions offer each value with its help line as it is: no quotes, backslashes or
// dollar signs in these help lines.
constexpr std::array kFormatRows = {
    FormatRow{{Format::text, "text", "numbered problems, UTF-8", "テキスト"},
              {"テキスト", "txt", "text/plain", kOnlyColumns, false},
              &make<TextWriter>},
    FormatRow{{Format::json, "json", "JSON Lines, one object a problem", "JSON Lines"},
              {"JSON Lines", "jsonl", "application/jsonl", 0, false},
              &make<JsonWriter>},
    FormatRow{{Format::pdf, "pdf", "a printable A4 worksheet; needs --output", "PDF"},
              {"PDF", "pdf", "application/pdf", kPrintOptions, false},
              nullptr},
    FormatRow{{Format::html, "html", "a page that checks each answer in the browser",
               "生徒用ページ (HTML)"},
              {"HTML", "html", "text/html", 0, false},
              &make<HtmlWriter>},
    FormatRow{{Format::gift, "gift", "Moodle GIFT questions (Import, GIFT format)", "Moodle GIFT"},
              {"Moodle GIFT", "gift.txt", "text/plain", kQuizOptions, true},
              &make<GiftWriter>},
    FormatRow{{Format::moodle, "moodle", "Moodle XML questions (Import, Moodle XML)", "Moodle XML"},
              {"Moodle XML", "xml", "application/xml", kQuizOptions, true},
              &make<MoodleXmlWriter>},
    FormatRow{{Format::anki, "anki", "notes for the text import of Anki", "Anki"},
              {"Anki テキスト", "anki.txt", "text/plain", 0, true},
              &make<AnkiWriter>},
    FormatRow{{Format::forms, "forms", "an Apps Script that makes a Google Forms quiz",
               "Google フォーム"},
              {"Google フォームのスクリプト", "gs", "text/plain", 0, true},
              &make<FormsWriter>},
};

constexpr auto kFormats = [] {
    std::array<Choice<Format>, kFormatRows.size()> choices{};
    for (std::size_t i = 0; i < kFormatRows.size(); ++i) choices[i] = kFormatRows[i].choice;
    return choices;
}();

const FormatRow* rowOf(Format format) {
    const auto* const row = std::ranges::find(
        kFormatRows, format, [](const FormatRow& each) { return each.choice.value; });
    return row == kFormatRows.end() ? nullptr : row;
}

}  // namespace

std::span<const Choice<Format>> formatChoices() { return kFormats; }

const FormatFile& formatFile(Format format) {
    const FormatRow* const row = rowOf(format);
    if (row == nullptr) throw std::out_of_range("no such format");
    return row->file;
}

bool isTextual(Format format) {
    const FormatRow* const row = rowOf(format);
    return row != nullptr && row->make != nullptr;
}

std::unique_ptr<SheetWriter> makeTextualWriter(Format format, const Worksheet& worksheet,
                                               const Remake& remake, Sink& sink) {
    const FormatRow* const row = rowOf(format);
    if (row == nullptr || row->make == nullptr) return nullptr;
    return row->make(worksheet, remake, sink);
}

}  // namespace pelworth::worksheet
