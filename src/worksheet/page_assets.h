#pragma once

#include <string_view>

namespace pelworth::worksheet {

// The pupil's page's style sheet and script (src/worksheet/page/), and the SHA-256 digest of
// each, in hexadecimal.
extern const std::string_view kPageStyle;
extern const std::string_view kPageStyleSha256;
extern const std::string_view kPageScript;
extern const std::string_view kPageScriptSha256;

}  // namespace pelworth::worksheet
