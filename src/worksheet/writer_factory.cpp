#include "writer_factory.h"

#include "anki_writer.h"
#include "forms_writer.h"
#include "gift_writer.h"
#include "html_writer.h"
#include "json_writer.h"
#include "moodle_writer.h"
#include "text_writer.h"

namespace pelworth::worksheet {

std::unique_ptr<SheetWriter> makeTextualWriter(Format format, const Worksheet& worksheet,
                                               Sink& sink) {
    switch (format) {
        case Format::text:
            return std::make_unique<TextWriter>(worksheet.columns.value_or(kDefaultTextColumns),
                                                worksheet.key, sink);
        case Format::json:
            return std::make_unique<JsonWriter>(worksheet.key, sink);
        case Format::html:
            return std::make_unique<HtmlWriter>(worksheet.key, sink);
        case Format::anki:
            return std::make_unique<AnkiWriter>(worksheet, sink);
        case Format::forms:
            return std::make_unique<FormsWriter>(worksheet.key, sink);
        case Format::gift:
            return std::make_unique<GiftWriter>(worksheet.key, worksheet.questionType, sink);
        case Format::moodle:
            return std::make_unique<MoodleXmlWriter>(worksheet.key, worksheet.questionType, sink);
        case Format::pdf:
            break;
    }
    return nullptr;
}

}  // namespace pelworth::worksheet
