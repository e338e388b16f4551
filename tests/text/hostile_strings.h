#pragma once

// The hostile strings every text function of the library is tested against: markup, quotes
// and separators, line breaks and controls, TeX, direction overrides, invisible format
// characters and characters past the Basic Multilingual Plane; with what each escaper of
// escaping_test.cpp makes of them, in the order of its escapers().

#include <ostream>
#include <string>
#include <vector>

namespace pelworth::text {

// A hostile string, and what each escaper makes of it, in the order of escapers().
struct Row {
    const char* name;
    std::string text;
    std::vector<std::string> escaped;
};

inline std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.name; }

inline const std::vector<Row>& rows() {
    static const std::vector<Row> all{
        {"Plain",
         "１次方程式 1-3",
         {"１次方程式 1-3", "<![CDATA[１次方程式 1-3]]>", "\"１次方程式 1-3\"",
          "\"１次方程式 1-3\"", "１次方程式 1-3", "１次方程式 1-3", "１次方程式 1-3",
          "１次方程式 1-3", "'１次方程式 1-3'", "１次方程式 1-3", "\u2068１次方程式 1-3\u2069",
          "１次方程式 1-3", "１次方程式 1-3"}},
        {"Empty",
         "",
         {"", "<![CDATA[]]>", "\"\"", "\"\"", "", "", "", "", "''", "", "\u2068\u2069", "", ""}},
        {"Markup",
         "</script><b a='1'>&amp;",
         {"&lt;/script&gt;&lt;b a=&#39;1&#39;&gt;&amp;amp;", "<![CDATA[</script><b a='1'>&amp;]]>",
          "\"</script><b a='1'>&amp;\"",
          "\"\\u003c/script\\u003e\\u003cb a='1'\\u003e\\u0026amp;\"", "</script><b a\\='1'>&amp;",
          "</script><b a='1'>&amp;", "</script><b a='1'>&amp;", "</script><b a='1'>&amp;",
          "'</script><b a='\\''1'\\''>&amp;'", "</script><b a='1'>&amp;",
          "\u2068</script><b a='1'>&amp;\u2069", "</script><b a='1'>&amp;",
          "</script><b a='1'>&amp;"}},
        {"CdataEnd",
         "a]]>b]]>",
         {"a]]&gt;b]]&gt;", "<![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]>", "\"a]]>b]]>\"",
          "\"a]]\\u003eb]]\\u003e\"", "a]]>b]]>", "a]]>b]]>", "a]]>b]]>", "a]]>b]]>", "'a]]>b]]>'",
          "a]]>b]]>", "\u2068a]]>b]]>\u2069", "a]]>b]]>", "a]]>b]]>"}},
        {"QuotesAndSeparators",
         "say \"hi\"\tto, me",
         {"say &quot;hi&quot;\tto, me", "<![CDATA[say \"hi\"\tto, me]]>",
          "\"say \\\"hi\\\"\\tto, me\"", "\"say \\\"hi\\\"\\tto, me\"", "say \"hi\"\tto, me",
          "say \"hi\"\tto, me", "\"say \"\"hi\"\"\tto, me\"", "\"say \"\"hi\"\"\tto, me\"",
          "$'say \"hi\"\\tto, me'", "say \"hi\" to, me", "\u2068say \"hi\" to, me\u2069",
          "say \"hi\"\\tto, me", "say \"hi\"\tto, me"}},
        {"LineBreaksAndControls",
         "a\nb\r\x01\x7f",
         {"a\nb\r\x01\x7f", "<![CDATA[a\nb\r\x01\x7f]]>", "\"a\\nb\\r\\u0001\x7f\"",
          "\"a\\nb\\r\\u0001\x7f\"", "a\nb\r\x01\x7f", "a\nb\r\x01\x7f", "\"a\nb\r\x01\x7f\"",
          "\"a\nb\r\x01\x7f\"", "$'a\\nb\\r\\x01\\x7f'", "a b   ", "\u2068a b   \u2069",
          "a\\nb\\r\\x01\\x7f", "a\nb\r\x01\x7f"}},
        {"GiftMarkupAndTex",
         "\\frac{1}{2}~=#:",
         {"\\frac{1}{2}~=#:", "<![CDATA[\\frac{1}{2}~=#:]]>", "\"\\\\frac{1}{2}~=#:\"",
          "\"\\\\frac{1}{2}~=#:\"", "\\\\frac\\{1\\}\\{2\\}\\~\\=\\#\\:", "\\\\frac{1}{2}~=#:",
          "\\frac{1}{2}~=#:", "\\frac{1}{2}~=#:", "'\\frac{1}{2}~=#:'", "\\frac{1}{2}~=#:",
          "\u2068\\frac{1}{2}~=#:\u2069", "\\\\frac{1}{2}~=#:", "\\frac{1}{2}~=#:"}},
        {"LineSeparatorAndOverride",
         "a\u2028b\u202ec",
         {"a\u2028b\u202ec", "<![CDATA[a\u2028b\u202ec]]>", "\"a\u2028b\u202ec\"",
          "\"a\\u2028b\u202ec\"", "a\u2028b\u202ec", "a\u2028b\u202ec", "a\u2028b\u202ec",
          "a\u2028b\u202ec", "$'a\\xe2\\x80\\xa8b\\xe2\\x80\\xaec'", "a b\u202ec",
          "\u2068a b\u202ec\u2069", "a\\u2028b\\u202ec", "a\u2028b\u202ec"}},
        {"InvisibleFormatCharacters",  // a byte-order mark, a zero-width space, a word joiner
         "a\ufeffb\u200bc\u2060d",
         {"a\ufeffb\u200bc\u2060d", "<![CDATA[a\ufeffb\u200bc\u2060d]]>",
          "\"a\ufeffb\u200bc\u2060d\"", "\"a\ufeffb\u200bc\u2060d\"", "a\ufeffb\u200bc\u2060d",
          "a\ufeffb\u200bc\u2060d", "a\ufeffb\u200bc\u2060d", "a\ufeffb\u200bc\u2060d",
          "'a\ufeffb\u200bc\u2060d'", "a\ufeffb\u200bc\u2060d",
          "\u2068a\ufeffb\u200bc\u2060d\u2069", R"(a\ufeffb\u200bc\u2060d)",
          "a\ufeffb\u200bc\u2060d"}},
        {"BeyondTheBasicPlane",
         "😀𠮷\uffff",
         {"😀𠮷\uffff", "<![CDATA[😀𠮷\uffff]]>", "\"😀𠮷\uffff\"", "\"😀𠮷\uffff\"", "😀𠮷\uffff",
          "😀𠮷\uffff", "😀𠮷\uffff", "😀𠮷\uffff", "'😀𠮷\uffff'", "😀𠮷\uffff",
          "\u2068😀𠮷\uffff\u2069", "😀𠮷\uffff", "\ufffd\ufffd\ufffd"}},
    };
    return all;
}

}  // namespace pelworth::text
