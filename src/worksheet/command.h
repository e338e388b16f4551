#pragma once

#include <optional>
#include <string>

#include "worksheet.h"

namespace pelworth::worksheet {

// The forms a worksheet is written in.
enum class Format { text, json, pdf, html, gift, moodle, anki, forms };

// "text", "json", "pdf", "html", "gift", "moodle", "anki", "forms": the names the command line
// takes.
std::string formatName(Format format);

// "numerical", "shortanswer": the names the command line takes, as Moodle names them.
std::string questionTypeName(QuestionType type);

// "none", "small", "large"; "normal", "large": the names the command line takes.
std::string spaceName(Space space);
std::string sizeName(PrintSize size);

// The pelworth-sheet command that makes the worksheet again in `format`: what a sheet's
// header or footer records, whether the command line or the window's dialog made it, so that
// a teacher can make the same sheet again from a terminal. The values that are not replayed
// come from `uniformsPath` when given; otherwise from the worksheet's seed, if it has one. The
// sheet goes to `outputPath` when given (as the command runs, a PDF needs one), else to
// standard output.
std::string sheetCommand(const Worksheet& worksheet, Format format,
                         const std::optional<std::string>& uniformsPath = std::nullopt,
                         const std::optional<std::string>& outputPath = std::nullopt);

}  // namespace pelworth::worksheet
