#pragma once

// The catalogue: everything a front end lists, in one document, from the core's own tables —
// the levels and the drill's ring (level_ring.h), the practice's level modes
// (practice_modes.h), the formats with their files (command.h) and every choice of a sheet
// with its label. The web app builds its lists from this; the window reads the same tables.

#include <string>

namespace pelworth::worksheet {

// The catalogue as one JSON object (compact, UTF-8):
//   "levels": {"count", "ring": [{"position", "level" (null at ランダム), "caption"}]},
//   "practiceModes": [{"name", "label", "choice", "kind" ("fixed", "random", "automatic"),
//                      "level" (null but for "fixed")}],
//   "formats": [{"name", "label", "help", "fileType", "extension", "mediaType",
//                "options" (the command-line options only some formats use, that this one
//                does: "columns", "space", "size", "question-type"), "forSystems",
//                "textual" (written without Qt, as the browser's core does)}],
//   "choices": {"key", "questionType", "space", "size": {"option" (its command-line option,
//               none for the key, chosen by a flag), "default", "values": [{"name",
//               "label"}]}},
//   "numbers": {"count", "versions", "columns": {"min", "max", "default"}},
//   "defaultTitle".
std::string catalogueJson();

}  // namespace pelworth::worksheet
