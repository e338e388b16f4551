/*
 * Picks the sheet writer for a format: PDF gets its own writer, and every other format is handed
 * to the textual writers' factory.
 */
#include "writers.h"

#include "pdf_writer.h"
#include "writer_factory.h"

namespace pelworth::worksheet {

std::unique_ptr<SheetWriter> makeWriter(Format format, const Worksheet& worksheet,
                                        const Remake& remake, Sink& sink) {
    if (format == Format::pdf) return std::make_unique<PdfWriter>(worksheet, remake, sink);
    return makeTextualWriter(format, worksheet, remake, sink);
}

}  // namespace pelworth::worksheet
