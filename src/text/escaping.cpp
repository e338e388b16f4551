/*
 * Each function walks the UTF-8 input byte by byte and rewrites only ASCII bytes, which never
 * occur inside a multi-byte sequence, so every other character passes through whole;
 * scriptString() reworks jsonString()'s output, and separatedField() quotes only when it must.
 */
#include "escaping.h"

#include <cstdio>

namespace pelworth::text {

std::string html(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string cdata(std::string_view text) {
    std::string out = "<![CDATA[";
    // Each "]]>" is split after its "]]": the section is closed and reopened, and the search
    // resumes at the ">" so that it opens the next section; "a]]>b" gives
    // "<![CDATA[a]]]]><![CDATA[>b]]>".
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("]]>", start);
        if (end == std::string_view::npos) {
            out += text.substr(start);
            break;
        }
        out += text.substr(start, end + 2 - start);
        out += "]]><![CDATA[";
        start = end + 2;
    }
    return out + "]]>";
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20) {
                    char escaped[7];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
                    out += escaped;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

std::string scriptString(std::string_view text) {
    const std::string json = jsonString(text);
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string_view rest = std::string_view(json).substr(i);
        if (rest.starts_with('<')) {
            out += "\\u003c";
        } else if (rest.starts_with('>')) {
            out += "\\u003e";
        } else if (rest.starts_with('&')) {
            out += "\\u0026";
        } else if (rest.starts_with("\u2028")) {
            out += "\\u2028";
            i += 2;
        } else if (rest.starts_with("\u2029")) {
            out += "\\u2029";
            i += 2;
        } else {
            out += json[i];
        }
    }
    return out;
}

std::string giftText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // The backslash goes before the character: "a:b" becomes "a\:b" and "\neq" becomes
        // "\\neq".
        if (std::string_view("\\~=#{}:").find(ch) != std::string_view::npos) out += '\\';
        out += ch;
    }
    return out;
}

std::string giftCategory(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        out += ch;
        if (ch == '\\') out += '\\';
    }
    return out;
}

std::string separatedField(std::string_view text, char separator) {
    const char breaking[] = {'"', separator, '\n', '\r'};
    // With none of these four bytes the field comes back unchanged, an empty one included;
    // otherwise it is quoted with each quote doubled, so a"b becomes "a""b".
    if (text.find_first_of(std::string_view(breaking, sizeof breaking)) == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (const char ch : text) {
        out += ch;
        if (ch == '"') out += '"';
    }
    return out + '"';
}

}  // namespace pelworth::text
