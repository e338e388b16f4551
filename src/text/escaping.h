#pragma once

// Text as each format that Pelworth writes reads it back: every writer escapes what it did not
// make itself (a title, a command, a note) through these, and so does what it made, so that a
// character a format reads as markup can never end a string, an element or a field early.
// Each takes UTF-8 and gives UTF-8; none changes a character it need not.

#include <string>
#include <string_view>

namespace pelworth::text {

// Text for HTML, in an element or between an attribute's quotes: "&", "<", ">", '"' and "'" as
// entities, so that it shows as it is and holds no markup.
std::string html(std::string_view text);

// A CDATA section of XML holding `text` as it is: a "]]>" in it, which would end the section
// early, ends one section after "]]" and opens another before ">".
std::string cdata(std::string_view text);

// A JSON string literal in double quotes: the quote, the backslash and every control
// character escaped; any other character as it is.
std::string jsonString(std::string_view text);

// jsonString() that is a JavaScript string literal too, and safe wherever a script stands:
// "<", ">" and "&" as \u escapes, so that no "</script>" or "<!--" ends or hides it inside an
// HTML <script> element, and the line separators U+2028 and U+2029, which engines older than
// their place in JavaScript strings take for line ends.
std::string scriptString(std::string_view text);

// Text of a GIFT question (Moodle's import format): a backslash before each character GIFT
// reads as markup (~ = # { } :) and before each backslash, or "\n" of TeX's "\neq" would
// become a line break and "\{" a brace of the text.
std::string giftText(std::string_view text);

// Text after GIFT's "$CATEGORY:", where Moodle's importer turns back only a doubled
// backslash: each backslash doubled, every other character as it is.
std::string giftCategory(std::string_view text);

// One field of a line of fields separated by `separator` (a tab for Anki, a comma for a
// spreadsheet's CSV), as a CSV reader reads it: as it is, or in double quotes (each quote
// doubled) when it holds a quote, the separator or a line break.
std::string separatedField(std::string_view text, char separator);

}  // namespace pelworth::text
