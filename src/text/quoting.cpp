#include "quoting.h"

#include <cstdio>

#include "utf8.h"

namespace pelworth::text {

namespace {

using Character = Utf8Character;

Character decode(std::string_view text) { return firstCharacter(text); }

// Controls (C0, DEL, C1), line and paragraph separators, and the marks, embeddings,
// overrides and isolates of text direction: what must not stand raw on one line of text.
bool unsafe(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E ||
           code == 0x200F || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

// The invisible format characters: zero-width spaces and joiners, the word joiner and the
// invisible operators, and the byte-order mark (which a file saved by Windows' Notepad starts
// with). A message that shows them raw hides them, and a value that differs from another only
// by one of them looks the same as it.
bool invisible(char32_t code) {
    return (code >= 0x200B && code <= 0x200F) || (code >= 0x2060 && code <= 0x2069) ||
           code == 0xFEFF;
}

std::string hexEscape(const char* format, unsigned value) {
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, format, value);
    return escaped;
}

// A C-like escape for one character (or one stray byte), or nothing when it can stand as is.
std::string escapeOf(std::string_view at, const Character& character) {
    if (!character.valid) return hexEscape("\\x%02x", static_cast<unsigned char>(at[0]));
    switch (character.code) {
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            if (!unsafe(character.code) && !invisible(character.code)) return {};
            return hexEscape(character.code < 0x80 ? "\\x%02x" : "\\u%04x", character.code);
    }
}

std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    return count;
}

}  // namespace

std::string printable(std::string_view text, std::size_t shown) {
    std::string out;
    std::size_t count = 0;
    while (!text.empty()) {
        if (count >= shown) return out + "…";
        const Character character = decode(text);
        const std::string escape = escapeOf(text, character);
        const std::string_view piece =
            escape.empty() ? text.substr(0, character.length) : std::string_view(escape);
        out += piece;
        count += characters(piece);
        text.remove_prefix(character.length);
    }
    return out;
}

std::string quoted(std::string_view text) { return "'" + printable(text) + "'"; }

std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Character character = decode(text);
        const bool control =
            character.valid &&
            (character.code < 0x20 || (character.code >= 0x7F && character.code <= 0x9F) ||
             character.code == 0x2028 || character.code == 0x2029);
        if (!character.valid) {
            out += "\uFFFD";
        } else if (control) {
            out += ' ';
        } else {
            out += text.substr(0, character.length);
        }
        text.remove_prefix(character.length);
    }
    return out;
}

std::size_t characterCount(std::string_view utf8) { return characters(utf8); }

std::string middleElided(std::string_view utf8, std::size_t characters) {
    if (characterCount(utf8) <= characters) return std::string(utf8);
    if (characters == 0) return {};
    const std::size_t tail = (characters - 1) / 2;
    const std::size_t head = characters - 1 - tail;
    // The byte where the character `count` characters from the start begins.
    const auto offsetOf = [utf8](std::size_t count) {
        std::size_t at = 0;
        for (; at < utf8.size(); ++at) {
            if ((static_cast<unsigned char>(utf8[at]) & 0xC0U) == 0x80U) continue;
            if (count-- == 0) break;
        }
        return at;
    };
    const std::size_t total = characterCount(utf8);
    return std::string(utf8.substr(0, offsetOf(head))) + "…" +
           std::string(utf8.substr(offsetOf(total - tail)));
}

std::string isolatedLine(std::string_view text) { return "\u2068" + oneLine(text) + "\u2069"; }

std::string basicPlaneOnly(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Valid UTF-8 takes four bytes exactly for the planes past the first, led by F0 to F4.
        if (lead >= 0xF0) {
            out += "\uFFFD";
            i += 4;
            continue;
        }
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        const std::string_view character = utf8.substr(i, length);
        out += character == "\uFFFE" || character == "\uFFFF" ? "\uFFFD" : character;
        i += length;
    }
    return out;
}

std::string shellWord(std::string_view word) {
    constexpr std::string_view kPlain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./,:=+";
    if (!word.empty() && word.find_first_not_of(kPlain) == std::string_view::npos) {
        return std::string(word);
    }
    bool raw = true;
    for (std::string_view rest = word; !rest.empty() && raw;) {
        const Character character = decode(rest);
        raw = character.valid && !unsafe(character.code);
        rest.remove_prefix(character.length);
    }
    if (raw) {
        std::string out = "'";
        for (const char ch : word)
            out += ch == '\'' ? std::string_view("'\\''") : std::string_view(&ch, 1);
        return out + "'";
    }
    // Bash, zsh and ksh read $'…'; every byte of an unsafe character is written as \xHH, which
    // reads back the same in any locale.
    std::string out = "$'";
    while (!word.empty()) {
        const Character character = decode(word);
        const std::string_view bytes = word.substr(0, character.length);
        word.remove_prefix(character.length);
        if (character.valid && character.code == '\'') {
            out += "\\'";
        } else if (character.valid && (character.code == '\\' || character.code == '\n' ||
                                       character.code == '\r' || character.code == '\t')) {
            out += escapeOf(bytes, character);
        } else if (!character.valid || unsafe(character.code)) {
            for (const char byte : bytes)
                out += hexEscape("\\x%02x", static_cast<unsigned char>(byte));
        } else {
            out += bytes;
        }
    }
    return out + "'";
}

std::vector<std::size_t> shellWordBreaks(std::string_view line) {
    // The quoting shellWord() writes: '…' takes every byte as it is up to the next quote;
    // $'…' and a bare word take a backslash and the byte after it as one.
    enum class Quoting { none, single, dollar } quoting = Quoting::none;
    std::vector<std::size_t> breaks;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoting == Quoting::single) {
            if (ch == '\'') quoting = Quoting::none;
        } else if (ch == '\\') {
            ++i;
        } else if (ch == '\'') {
            quoting = quoting == Quoting::dollar ? Quoting::none : Quoting::single;
        } else if (quoting == Quoting::none && ch == '$' && i + 1 < line.size() &&
                   line[i + 1] == '\'') {
            quoting = Quoting::dollar;
            ++i;
        } else if (quoting == Quoting::none && ch == ' ') {
            breaks.push_back(i);
        }
    }
    return breaks;
}

std::string counted(std::uintmax_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace pelworth::text
