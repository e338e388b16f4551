#pragma once

#include <string>
#include <string_view>

namespace pelworth::worksheet {

// Valid UTF-8 text in Unicode's Normalization Form C, as Anki stores a deck's name: each
// character decomposed canonically, combining marks in their canonical order, and composed
// again ("e" and U+0301 become "é", "か" and U+3099 become "が"). The tables come
// from the Unicode Character Database of Debian's unicode-data, at build time.
std::string nfc(std::string_view utf8);

}  // namespace pelworth::worksheet
