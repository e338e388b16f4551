#include "anki_writer.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "digest.h"
#include "equation_tex.h"
#include "equation_text.h"
#include "escaping.h"
#include "nfc.h"
#include "quoting.h"
#include "worked_steps.h"

namespace pelworth::worksheet {

namespace {

// TeX as MathJax finds it in a field: inline, between \( and \).
std::string math(const Equation& equation) { return text::html("\\(" + tex(equation) + "\\)"); }

std::string back(const Problem& problem, Key key) {
    std::string out = math(Equation{{timesX(1)}, {problem.x}});
    if (key != Key::steps) return out;
    for (const Step& step : workedSteps(problem.equation)) {
        out += "<br>" + math(step.equation) + " " + text::html(step.note);
    }
    return out;
}

// The FNV-1a hash of the bytes, 64 bits, as sixteen hexadecimal digits: a name of bounded
// length for text of any length.
std::string hash64(std::string_view bytes) { return text::hexDigits(text::fnv1a64(bytes)); }

// A list of levels as a GUID holds it: as written while it is short, else its hash, so that a
// GUID stays short however long the list ("h" and hex digits, which no list is written as).
constexpr std::size_t kLevelsInGuid = 48;  // every level 1 to 18, listed one by one

std::string levelsInGuid(const std::string& levels) {
    if (levels.size() <= kLevelsInGuid) return levels;
    return "h" + hash64(levels);
}

// Anki reads a deck cell that is a whole number (as Rust parses an i64: digits after an
// optional sign) as a deck's id, not its name.
bool readAsDeckId(std::string_view deck) {
    if (deck.starts_with('+') || deck.starts_with('-')) deck.remove_prefix(1);
    return !deck.empty() && deck.find_first_not_of("0123456789") == std::string_view::npos;
}

// Characters of Unicode's White_Space, as Rust's char::is_whitespace takes them, in UTF-8;
// the ASCII controls among them are gone before these are looked for.
constexpr std::array<std::string_view, 20> kWhiteSpace = {
    " ",      "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002",
    "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009",
    "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

// The length of the white space or ':' that `text` starts (or, with `atEnd`, ends) with; 0 for
// none.
std::size_t trimmable(std::string_view text, bool atEnd) {
    const auto has = [&](std::string_view piece) {
        return atEnd ? text.ends_with(piece) : text.starts_with(piece);
    };
    if (has(":")) return 1;
    const auto* space = std::ranges::find_if(kWhiteSpace, has);
    return space == kWhiteSpace.end() ? 0 : space->size();
}

// One part of a deck's name between "::", as Anki makes it: in NFC, without ASCII control
// characters, without white space and ':' at either end, and "blank" when nothing is left.
std::string tidiedPart(std::string_view part) {
    std::string kept;
    for (const char byte : nfc(part)) {
        if (static_cast<unsigned char>(byte) >= 0x20 && byte != '\x7F') kept += byte;
    }
    std::string_view text = kept;
    while (const std::size_t n = trimmable(text, false)) text.remove_prefix(n);
    while (const std::size_t n = trimmable(text, true)) text.remove_suffix(n);
    return text.empty() ? "blank" : std::string(text);
}

// A deck's name written as Anki tidies it when it makes the deck. Anki looks the deck cell up
// as it is written and, finding no deck of that name, makes one of the tidied name, or, when
// that name is taken, of the name with "+" after it: an untidy cell ("期末テスト　", "a::",
// text in NFD) would make a new deck for each note.
std::string tidiedDeck(std::string_view deck) {
    std::string tidied;
    for (std::size_t start = 0;;) {
        const std::size_t end = deck.find("::", start);
        tidied += tidiedPart(deck.substr(start, end - start));
        if (end == std::string_view::npos) return tidied;
        tidied += "::";
        start = end + 2;
    }
}

std::string line(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& field : fields) {
        if (!out.empty()) out += '\t';
        out += text::separatedField(field, '\t');
    }
    return out + '\n';
}

}  // namespace

AnkiWriter::AnkiWriter(const Worksheet& worksheet, const Remake& /*remake*/, Sink& sink)
    : key_(worksheet.key),
      levels_(worksheet.levels.text()),
      count_(worksheet.count),
      severalVersions_(worksheet.versions > 1),
      sink_(sink) {}

void AnkiWriter::begin(Sheet heading) {
    if (!headersWritten_) {
        // No names of the columns: with names, Anki maps them to the fields of the note type
        // by name, and a collection in another language (基本: 表面, 裏面) gets nothing in
        // its fields. Without them it maps by position, the columns the headers name aside:
        // the front to the first field, the back to the second.
        sink_.write("#separator:tab\n#html:true\n#guid column:1\n#tags column:4\n#deck column:5\n");
        headersWritten_ = true;
    }
    // A seed with the levels and the count decide every problem of the sheet. Replayed
    // values have no such name: their problems are named by what they hold.
    idPrefix_ = heading.seed ? "pelworth-" + std::to_string(*heading.seed) + "-" +
                                   levelsInGuid(levels_) + "-" + std::to_string(count_) + "-"
                             : std::string();
    // A deck column, unlike a #deck: header, makes the deck when it does not exist yet. A
    // title that Anki would take for a deck's id names the deck with its levels.
    deck_ = tidiedDeck(oneLine(heading.title) + (severalVersions_ ? "::" + heading.version : ""));
    if (readAsDeckId(deck_)) deck_ = tidiedDeck(oneLine(titleLine(heading)));
    number_ = 0;
}

void AnkiWriter::add(Problem problem) {
    ++number_;
    const std::string number = std::to_string(number_);
    const std::string guid =
        !idPrefix_.empty()
            ? idPrefix_ + number
            : "pelworth-replayed-" +
                  hash64(std::to_string(problem.level) + " " + inlineText(problem.equation)) + "-" +
                  number;
    sink_.write(line({guid, math(problem.equation), back(problem, key_),
                      "pelworth level-" + std::to_string(problem.level), deck_}));
}

}  // namespace pelworth::worksheet
