#pragma once

#include <memory>

#include "command.h"
#include "sheet.h"
#include "sink.h"
#include "worksheet.h"

namespace pelworth::worksheet {

// The writer of `format` for the worksheet, writing to `sink`; `remake` gives what a writer
// records to make a sheet again. The PDF writer needs a QGuiApplication.
std::unique_ptr<SheetWriter> makeWriter(Format format, const Worksheet& worksheet,
                                        const Remake& remake, Sink& sink);

}  // namespace pelworth::worksheet
