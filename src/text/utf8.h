#pragma once

// UTF-8 decoded and encoded in one place: every reader of text that checks it (the records
// file, messages, shell words, a title) takes its characters from here, so that all of them
// agree on what is UTF-8 and what is not.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelworth::text {

// The first character of some text: its code point and its length in bytes, or, for a byte
// that begins no well-formed character (a stray continuation byte, an overlong form, a
// surrogate, anything past U+10FFFF, a character cut short), invalid with a length of 1.
struct Utf8Character {
    char32_t code = 0;
    std::size_t length = 1;  // bytes
    bool valid = false;
};

// The character that `text` begins with; `text` must not be empty.
Utf8Character firstCharacter(std::string_view text);

// Where `text` stops being UTF-8: the offset of the first byte that begins no character, or
// none when all of it is UTF-8.
std::optional<std::size_t> firstNonUtf8Byte(std::string_view text);

// Whether all of `text` is well-formed UTF-8.
inline bool isUtf8(std::string_view text) { return !firstNonUtf8Byte(text); }

// `code` (a scalar value: not a surrogate, at most U+10FFFF) added as UTF-8.
void appendUtf8(std::string& out, char32_t code);

}  // namespace pelworth::text
