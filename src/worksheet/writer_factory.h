#pragma once

#include <memory>

#include "command.h"
#include "sheet.h"
#include "sink.h"
#include "worksheet.h"

namespace pelworth::worksheet {

// What makes a format's writer: every writer is made of the worksheet, what remakes it (which
// a writer records to make a sheet again) and the sink it writes to.
using WriterMaker = std::unique_ptr<SheetWriter> (*)(const Worksheet& worksheet,
                                                     const Remake& remake, Sink& sink);

// The writer of `format` for the worksheet, writing to `sink`, for every format this library
// writes on its own: all but PDF, which is typeset with Qt (src/print). Nothing for PDF.
std::unique_ptr<SheetWriter> makeTextualWriter(Format format, const Worksheet& worksheet,
                                               const Remake& remake, Sink& sink);

}  // namespace pelworth::worksheet
