#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utf8.h"  // firstNonUtf8Byte, which its users took from here

namespace pelworth::text {

// Characters of a value, and of a file's name, that a message shows before "…".
inline constexpr std::size_t kShownValue = 60;
inline constexpr std::size_t kShownName = 240;

// User input as one line of a message: control characters, direction overrides, invisible
// format characters (zero-width spaces and joiners, the byte-order mark) and bytes that are
// not UTF-8 appear as escapes (\n, \x1b, \u202e, \ufeff), a backslash doubled, and a long
// text is cut short with "…". What a user typed can neither break the line, move the
// cursor, turn the terminal's text around, hide a character nor fill the screen.
std::string printable(std::string_view text, std::size_t shown = kShownValue);

// printable() in single quotes: for a value inside a sentence.
std::string quoted(std::string_view text);

// What a user typed as a document shows it, on one line of valid UTF-8: each control, line or
// paragraph separator becomes a space, each byte that is not UTF-8 becomes U+FFFD. Direction
// marks stay: a document isolates such text from what stands beside it.
std::string oneLine(std::string_view text);

// oneLine() isolated between U+2068 (first-strong isolate) and U+2069, so that direction marks
// or right-to-left text in it cannot turn around what stands beside it: a title in its line.
std::string isolatedLine(std::string_view text);

// UTF-8 text with each character outside the Basic Multilingual Plane (an emoji, a rare
// kanji of plane 2) made U+FFFD, as are U+FFFE and U+FFFF, which XML does not allow: for a
// store of three bytes a character at most. The text must be valid UTF-8, as oneLine() leaves
// it.
std::string basicPlaneOnly(std::string_view utf8);

// The characters (code points) of valid UTF-8 text.
std::size_t characterCount(std::string_view utf8);

// Valid UTF-8 text of at most `characters` characters: as it is when it fits, else its first
// and last characters with "…" between them.
std::string middleElided(std::string_view utf8, std::size_t characters);

// One word for a POSIX shell that reads back as `word`: as it is when that is safe, in single
// quotes, or as $'…' with escapes when it holds characters that must not appear raw on one
// line of text (a line break, a control or a direction override).
std::string shellWord(std::string_view word);

// Where a line of shellWord()s separated by single spaces may be broken: the positions of the
// spaces between its words, not those inside a quoted word.
std::vector<std::size_t> shellWordBreaks(std::string_view line);

// "1 value", "3 values".
std::string counted(std::uintmax_t count, std::string_view noun);

}  // namespace pelworth::text

// The worksheet library and the programs built on it name these as their own.
namespace pelworth::worksheet {
using namespace text;  // NOLINT(google-build-using-namespace)
}  // namespace pelworth::worksheet
