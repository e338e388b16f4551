#pragma once

#include <memory>

#include "command.h"
#include "sheet.h"
#include "sink.h"
#include "worksheet.h"

namespace pelworth::worksheet {

// The writer of `format` for the worksheet, writing to `sink`, for every format this library
// writes on its own: all but PDF, which is typeset with Qt (src/print). Nothing for PDF.
std::unique_ptr<SheetWriter> makeTextualWriter(Format format, const Worksheet& worksheet,
                                               Sink& sink);

}  // namespace pelworth::worksheet
