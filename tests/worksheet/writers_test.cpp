// The text writers of a sheet, each given sheets in memory and read back where a reader of its
// format is at hand (Qt's XML and JSON parsers, the answer grammar): the GIFT and Moodle XML
// questions, the pupil's page, Anki's notes and the Google Forms script. What each consumer
// then does with a whole file is tried in tests/browser and tests/exports.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "anki_writer.h"
#include "answer_grammar.h"
#include "command.h"
#include "escaping.h"
#include "forms_writer.h"
#include "gift_writer.h"
#include "html_writer.h"
#include "levels.h"
#include "moodle_question.h"
#include "moodle_writer.h"
#include "nfc.h"
#include "quoting.h"
#include "scripted.h"
#include "sheet.h"
#include "sink.h"

namespace pelworth::worksheet {
namespace {

// The problem of `level` whose first attempt draws `draws`.
Problem problemOf(int level, const std::vector<int>& draws) {
    testing::ScriptedSource source;
    source.pushProblem(level, draws);
    return makeLevelProblem(level, source);
}

// Level 2 with x = 7, x = 0 and x = -5; level 15 with a fraction times x.
const Problem& seven() {
    static const Problem problem = problemOf(2, {7, -5});
    return problem;
}
const Problem& zero() {
    static const Problem problem = problemOf(2, {0, 5});
    return problem;
}
const Problem& minusFive() {
    static const Problem problem = problemOf(2, {-5, 5});
    return problem;
}
const Problem& fractionOfX() {
    static const Problem problem = problemOf(15, {-20, -5, 9, -13});
    return problem;
}

Sheet sheetOf(std::vector<Problem> problems, std::string title = "１次方程式 練習プリント",
              std::string levels = "2") {
    return {.title = std::move(title),
            .levels = std::move(levels),
            .command = "pelworth-sheet --level 2",
            .seed = 42,
            .valuesFile = {},
            .version = {},
            .problems = std::move(problems)};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// --- Moodle ---------------------------------------------------------------------------------

// Moodle's GIFT importer takes "{#0}" for a question without an answer and refuses the file.
struct NumericalCase {
    const char* name;
    const Problem& (*problem)();
    std::string answer;
};

std::ostream& operator<<(std::ostream& out, const NumericalCase& c) { return out << c.name; }

class GiftNumericalTest : public ::testing::TestWithParam<NumericalCase> {};

TEST_P(GiftNumericalTest, WritesEachAnswerSoThatMoodleReadsIt) {
    const std::string gift =
        renderGift({sheetOf({GetParam().problem()})}, Key::none, QuestionType::numerical);
    EXPECT_NE(gift.find("{" + GetParam().answer + "}\n"), std::string::npos) << gift;
}

INSTANTIATE_TEST_SUITE_P(Answers, GiftNumericalTest,
                         ::testing::Values(NumericalCase{"Positive", seven, "#7"},
                                           NumericalCase{"Zero", zero, "#0:0"},
                                           NumericalCase{"Negative", minusFive, "#-5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoodleShortAnswer, TakesWhatThePageTakesAndNothingElse) {
    for (const Problem* problem : {&seven(), &zero(), &minusFive()}) {
        const std::vector<std::string> answers =
            acceptedAnswers(*problem, QuestionType::shortAnswer);
        for (const std::string& answer : answers) {
            EXPECT_TRUE(isAnswer(readAnswer(answer), problem->x)) << answer;
        }
        const std::string digits = std::to_string(std::abs(problem->x));
        for (const std::string& form : {"x = " + std::to_string(problem->x),
                                        std::string(problem->x < 0 ? "x=-" : "x=") + digits}) {
            EXPECT_NE(std::ranges::find(answers, form), answers.end()) << form;
        }
    }
    const std::vector<std::string> seven =
        acceptedAnswers(worksheet::seven(), QuestionType::shortAnswer);
    for (const std::string form : {"+7", "＋７", "x = 7", "x=７"}) {
        EXPECT_NE(std::ranges::find(seven, form), seven.end()) << form;
    }
}

// A problem of the same equation as seven() with another answer: the answers listed depend on
// x alone.
Problem withX(int x) {
    Problem problem = seven();
    problem.x = x;
    return problem;
}

// Moodle compares a short answer with each listed one exactly, ignoring case (PHP's preg_match
// with /iu, which folds "Ｘ" to "ｘ" too), after trimming ASCII spaces at the typed text's ends.
bool moodleTakes(const std::vector<std::string>& answers, std::string_view typed) {
    while (typed.starts_with(' ')) typed.remove_prefix(1);
    while (typed.ends_with(' ')) typed.remove_suffix(1);
    const QString folded = QString::fromStdString(std::string(typed)).toLower();
    return std::ranges::any_of(answers, [&](const std::string& answer) {
        return QString::fromStdString(answer).toLower() == folded;
    });
}

// Every character of the Basic Multilingual Plane, as UTF-8.
const std::vector<std::string>& basicPlane() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> characters;
        for (char32_t code = 1; code < 0x10000; ++code) {
            if (code < 0xD800 || code >= 0xE000) {
                characters.push_back(QString::fromUcs4(&code, 1).toStdString());
            }
        }
        return characters;
    }();
    return all;
}

std::vector<std::string> charactersWhere(const std::function<bool(const std::string&)>& accepted) {
    std::vector<std::string> found;
    std::ranges::copy_if(basicPlane(), std::back_inserter(found), accepted);
    return found;
}

bool readsAs(const std::string& typed, int x) { return isAnswer(readAnswer(typed), x); }

// What the grammar reads in each place of an answer, found by trying every character there,
// not from its tables: a letter x and an equals sign before the number, a plus and a minus
// (each a character that cannot stand twice, unlike a space or a zero), and each digit.
struct GrammarCharacters {
    std::vector<std::string> letters, equals, pluses, minuses;
    std::vector<std::vector<std::string>> digits;  // of 0 to 9, in the order of code points
};

const GrammarCharacters& grammarCharacters() {
    static const GrammarCharacters found = [] {
        GrammarCharacters all;
        all.letters = charactersWhere(
            [](const std::string& c) { return readsAs(c + "=4", 4) && !readsAs(c + c + "=4", 4); });
        all.equals =
            charactersWhere([](const std::string& c) { return readsAs("x" + c + "4", 4); });
        all.pluses = charactersWhere(
            [](const std::string& c) { return readsAs(c + "4", 4) && !readsAs(c + c + "4", 4); });
        all.minuses = charactersWhere(
            [](const std::string& c) { return readsAs(c + "4", -4) && !readsAs(c + c + "4", -4); });
        all.digits.resize(10);
        for (const std::string& c : basicPlane()) {
            const TypedAnswer read = readAnswer(c);
            if (read.kind == TypedAnswer::Kind::whole && read.value.size() == 1 &&
                c.find_first_of(" \t") == std::string::npos) {
                all.digits[static_cast<std::size_t>(read.value[0] - '0')].push_back(c);
            }
        }
        return all;
    }();
    return found;
}

// Every form of x as a prefix (none, or a letter x and an equals sign, tight or spaced as one
// width's keyboard types them), a sign and one width of digits, that the grammar reads as x.
std::vector<std::string> grammarForms(int x) {
    const GrammarCharacters& grammar = grammarCharacters();
    std::vector<std::string> prefixes{""};
    for (const std::string& letter : grammar.letters) {
        for (const std::string& sign : grammar.equals) {
            prefixes.push_back(letter + sign);
            if ((letter.size() == 1) == (sign.size() == 1)) {
                prefixes.push_back(letter + " " + sign + " ");
            }
        }
    }
    std::vector<std::string> signs;
    if (x >= 0) {
        signs.emplace_back();
        signs.insert(signs.end(), grammar.pluses.begin(), grammar.pluses.end());
    }
    if (x <= 0) signs.insert(signs.end(), grammar.minuses.begin(), grammar.minuses.end());
    std::vector<std::string> widths(grammar.digits[0].size());
    for (const char digit : std::to_string(std::abs(x))) {
        const auto& spellings = grammar.digits[static_cast<std::size_t>(digit - '0')];
        for (std::size_t w = 0; w < widths.size(); ++w) widths[w] += spellings.at(w);
    }
    std::vector<std::string> forms;
    for (const auto& prefix : prefixes) {
        for (const auto& sign : signs) {
            for (const auto& width : widths) forms.push_back(prefix + sign + width);
        }
    }
    for (const std::string& form : forms) EXPECT_TRUE(readsAs(form, x)) << form;
    return forms;
}

TEST(MoodleShortAnswer, ListsEveryPrefixSignAndWidthTheGrammarReads) {
    for (const int x : {4, 0, -4, 12, -305}) {
        const std::vector<std::string> answers =
            acceptedAnswers(withX(x), QuestionType::shortAnswer);
        EXPECT_EQ(answers.front(), std::to_string(x));
        EXPECT_EQ(std::set<std::string>(answers.begin(), answers.end()).size(), answers.size());
        for (const std::string& answer : answers) {
            EXPECT_TRUE(readsAs(answer, x)) << answer;
        }
        const std::vector<std::string> forms = grammarForms(x);
        EXPECT_GE(forms.size(), answers.size());
        for (const std::string& form : forms) EXPECT_TRUE(moodleTakes(answers, form)) << form;
    }
}

// What an input method gives, which the page and Forms took and Moodle marked wrong.
TEST(MoodleShortAnswer, TakesWhatAnInputMethodTypes) {
    struct Row {
        int x;
        std::string typed;
    };
    for (const auto& [x, typed] :
         {Row{4, "ｘ＝4"}, Row{4, "x＝4"}, Row{4, "＋4"}, Row{4, "x=+4"}, Row{4, "ｘ ＝ ４"},
          Row{4, "Ｘ＝４"}, Row{4, " x = 4 "}, Row{-4, "ｘ＝ー4"}, Row{-4, "x＝－４"},
          Row{-4, "X=−4"}, Row{0, "-0"}, Row{0, "+0"}, Row{0, "ｘ＝－０"}}) {
        EXPECT_TRUE(moodleTakes(acceptedAnswers(withX(x), QuestionType::shortAnswer), typed))
            << typed;
    }
    // A trailing full-width space is no ASCII space: Moodle does not trim it.
    EXPECT_FALSE(moodleTakes(acceptedAnswers(withX(4), QuestionType::shortAnswer), "4\u3000"));
}

TEST(MoodleCategory, StaysWithinWhatMoodleStoresAndKeepsBothEnds) {
    const std::string title = std::string(300, 'a') + "/" + "終わり";
    struct Row {
        Sheet sheet;
        std::string end;
    };
    std::string list = "1";
    for (int i = 1; i < 100; ++i) list += ",1";
    for (const auto& [sheet, end] : {Row{sheetOf({seven()}, title), "/終わり（レベル 2）"},
                                     Row{sheetOf({seven()}, title, list),
                                         "/終わり（レベル 1,1,1,1,1,1,1,1,1,1,…（100 個））"}}) {
        const std::string name = categoryName(sheet);
        EXPECT_EQ(characterCount(name), kMaxCategoryName);
        EXPECT_TRUE(name.starts_with("aaaa")) << name;
        EXPECT_TRUE(name.ends_with(end)) << name;
        EXPECT_NE(name.find("…"), std::string::npos);
    }
    // A short title stays whole, on one line, and only of the Basic Multilingual Plane.
    EXPECT_EQ(categoryName(sheetOf({seven()}, "a\nb 😀/c")), "a b \uFFFD/c（レベル 2）");
    EXPECT_EQ(categoryPath(sheetOf({seven()}, "a/b")), "a//b（レベル 2）");
}

TEST(MoodleXml, IsReadBackByAnXmlParserWithEveryAnswerAndTheCategory) {
    const std::string hostile = "x]]>y <b>&\u2028z";
    const std::string xml =
        renderMoodleXml({sheetOf({seven(), zero()}, hostile)}, Key::steps, QuestionType::numerical);
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    std::vector<std::string> texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text") {
            texts.push_back(reader.readElementText().toStdString());
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    ASSERT_GE(texts.size(), 2U);
    EXPECT_EQ(texts[0], categoryPath(sheetOf({}, hostile)));
    EXPECT_EQ(texts[0], "x]]>y ＜b>& z（レベル 2）");
    EXPECT_NE(std::ranges::find(texts, "7"), texts.end());
    EXPECT_NE(std::ranges::find(texts, "0"), texts.end());
}

// PHP's strip_tags as Moodle's clean_param(PARAM_TEXT) runs it on a category's name: a "<"
// before anything but white space opens a tag, which a ">" closes; the tag, or all the rest
// when none closes it, is dropped.
std::string stripTags(std::string_view name) {
    std::string kept;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<' && (i + 1 == name.size() || !std::isspace(name[i + 1]))) {
            const std::size_t close = name.find('>', i);
            if (close == std::string_view::npos) break;
            i = close;
            continue;
        }
        kept += name[i];
    }
    return kept;
}

// The category that Moodle's GIFT importer makes of "$CATEGORY: …": it reads each escaped
// backslash as its stand-in "&&092;" and then each "&&092;" as a backslash.
std::string giftImportedCategory(const std::string& gift) {
    const std::string tag = "$CATEGORY: ";
    const std::size_t start = gift.find(tag) + tag.size();
    std::string path = gift.substr(start, gift.find('\n', start) - start);
    const auto replaced = [](std::string text, std::string_view from, std::string_view to) {
        for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
            text.replace(at, from.size(), to);
        }
        return text;
    };
    return replaced(replaced(path, "\\\\", "&&092;"), "&&092;", "\\");
}

std::string xmlCategory(const std::string& xml) {
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text") {
            return reader.readElementText().toStdString();
        }
    }
    return {};
}

TEST(MoodleCategory, KeepsEveryCharacterAfterALessThanAndOneNameInBothFormats) {
    struct Row {
        std::string title;
        std::string category;  // its path, as Moodle reads it from either file
    };
    for (const auto& [title, category] :
         {Row{"a<b の練習", "a＜b の練習（レベル 2）"},
          Row{"<b>Week 1</b>", "＜b>Week 1＜//b>（レベル 2）"}, Row{"x <", "x ＜（レベル 2）"},
          Row{"&&092;", "&＆092;（レベル 2）"}, Row{"&&&092;;", "&&＆092;;（レベル 2）"},
          Row{"C:\\new", "C:\\new（レベル 2）"}, Row{"a/b", "a//b（レベル 2）"}}) {
        const Sheet sheet = sheetOf({seven()}, title);
        const std::string gift = renderGift({sheet}, Key::none, QuestionType::numerical);
        const std::string xml = renderMoodleXml({sheet}, Key::none, QuestionType::numerical);
        EXPECT_EQ(xmlCategory(xml), category) << title;
        EXPECT_EQ(giftImportedCategory(gift), category) << title;
        EXPECT_EQ(stripTags(category), category) << title;
    }
}

// --- The recorded command and the list of levels -------------------------------------------

TEST(RecordedCommand, NamesTheOutputFileWithoutItsFolders) {
    struct Row {
        std::string output;
        std::string recorded;
    };
    for (const auto& [output, recorded] :
         {Row{"/home/teacher/授業/quiz.xml", " --output quiz.xml"},
          Row{"quiz.xml", " --output quiz.xml"}, Row{"../a b/c d.xml", " --output 'c d.xml'"}}) {
        const std::string command = sheetCommand(Worksheet{}, Format::moodle, std::nullopt, output);
        EXPECT_TRUE(command.ends_with(recorded)) << command;
        EXPECT_EQ(command.find('/'), std::string::npos) << command;
    }
}

TEST(LevelList, IsWrittenOneWayForTheSameLevels) {
    struct Row {
        std::string typed;
        std::string canonical;
    };
    for (const auto& [typed, canonical] :
         {Row{"1-3", "1-3"}, Row{"01-3", "1-3"}, Row{"1,2,3", "1-3"}, Row{"001-03", "1-3"},
          Row{"3-3", "3"}, Row{"1-2,3", "1-3"}, Row{"3,1", "3,1"}, Row{"1-3,3", "1-3,3"},
          Row{"07,015-16", "7,15-16"}, Row{"random", "random"}}) {
        Worksheet worksheet;
        worksheet.levels = *LevelList::parse(typed);
        EXPECT_EQ(worksheet.levels.text(), canonical) << typed;
        EXPECT_EQ(LevelList::parse(canonical)->levels(), worksheet.levels.levels()) << typed;
        EXPECT_NE(sheetCommand(worksheet, Format::anki).find("--level " + canonical + " "),
                  std::string::npos)
            << typed;
    }
}

// --- The pupil's page --------------------------------------------------------------------------

// The data the page's script reads, parsed as JSON.
QJsonObject pageData(const std::string& page) {
    const std::string open = R"(<script id="page-data" type="application/json">)";
    const std::size_t start = page.find(open) + open.size();
    const std::string json = page.substr(start, page.find("</script>", start) - start);
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

TEST(HtmlPage, ShowsAHostileTitleAsTextAndKeysAnswersBySeed) {
    const std::string title = "</title><script>x()</script>&\u202e";
    const std::string page = renderHtml({sheetOf({seven(), zero()}, title)}, Key::answers);
    EXPECT_EQ(page.find("<script>x()"), std::string::npos);
    EXPECT_NE(page.find("&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;&amp;"), std::string::npos);
    const QJsonObject data = pageData(page);
    EXPECT_EQ(data["title"].toString().toStdString(), shownTitleLine(sheetOf({}, title)));
    const QJsonArray sheets = data["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].toObject()["seed"].toString(), "42");
    EXPECT_EQ(sheets[0].toObject()["hashes"].toArray().size(), 2);
    EXPECT_EQ(sheets[0].toObject()["hashes"][1].toString().toStdString(), pageHash("42:2:0"));
    EXPECT_NE(page.find("<footer>seed 42   pelworth-sheet --level 2</footer>"), std::string::npos);
}

TEST(HtmlPage, KeysReplayedValuesByTheirFile) {
    Sheet replayed = sheetOf({seven()});
    replayed.seed.reset();
    replayed.valuesFile = "standard input";
    const std::string page = renderHtml({replayed}, Key::none);
    EXPECT_EQ(pageData(page)["sheets"][0].toObject()["seed"].toString(), "uniforms standard input");
    EXPECT_NE(page.find("<footer>uniforms standard input   "), std::string::npos);
}

// --- Anki ---------------------------------------------------------------------------------------

struct AnkiNotes {
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> notes;  // the fields of each, as written
};

AnkiNotes ankiOf(const Worksheet& worksheet, const std::vector<Sheet>& sheets) {
    StringSink sink;
    AnkiWriter writer(worksheet, {}, sink);
    for (const Sheet& sheet : sheets) {
        Sheet heading = sheet;
        heading.problems.clear();
        writer.begin(heading);
        for (const Problem& problem : sheet.problems) writer.add(problem);
    }
    writer.finish();
    AnkiNotes read;
    for (const std::string& line : linesOf(sink.bytes())) {
        if (line.starts_with('#')) {
            read.headers.push_back(line);
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
        read.notes.push_back(fields);
    }
    return read;
}

TEST(AnkiNotes, NameNoColumnsSoThatAnyNoteTypeTakesThemByPosition) {
    const AnkiNotes read = ankiOf(Worksheet{}, {sheetOf({seven()})});
    EXPECT_EQ(read.headers,
              (std::vector<std::string>{"#separator:tab", "#html:true", "#guid column:1",
                                        "#tags column:4", "#deck column:5"}));
    ASSERT_EQ(read.notes.size(), 1U);
    ASSERT_EQ(read.notes[0].size(), 5U);
    EXPECT_EQ(read.notes[0][0], "pelworth-42-1-10-1");
    EXPECT_EQ(read.notes[0][1], "\\(x-5=2\\)");
    EXPECT_EQ(read.notes[0][2], "\\(x=7\\)");
}

// Anki reads a deck cell that Rust parses as an i64 as a deck's id.
TEST(AnkiNotes, NeverNameADeckThatAnkiReadsAsAnId) {
    // An optional sign and digits only, as Rust's i64 parse takes them.
    const auto isNumber = [](std::string_view cell) {
        if (cell.starts_with('+') || cell.starts_with('-')) cell.remove_prefix(1);
        return !cell.empty() && cell.find_first_not_of("0123456789") == std::string_view::npos;
    };
    for (const std::string title : {"2026", "1", "+7", "-3", "007", "Week 1", "2026年"}) {
        const std::string deck = ankiOf(Worksheet{}, {sheetOf({seven()}, title)}).notes[0][4];
        EXPECT_FALSE(isNumber(deck)) << deck;
        EXPECT_TRUE(deck.starts_with(title)) << deck;
    }
}

// Anki looks a deck cell up as written, and makes a missing deck under the name tidied: in NFC,
// without ASCII controls, each "::" part without white space or ':' at its ends, "blank" for
// an empty part. A cell not already tidy makes a new deck at every note.
TEST(AnkiNotes, WriteTheDeckAsAnkiMakesIt) {
    struct Row {
        std::string title;
        std::string deck;
    };
    for (const auto& [title, deck] :
         {Row{"期末テスト\u3000", "期末テスト"}, Row{" Week 1 ", "Week 1"}, Row{":a:", "a"},
          Row{"a::", "a::blank"}, Row{"::b", "blank::b"}, Row{"a :: b", "a::b"},
          Row{"a:::b", "a::b"}, Row{"\u00A0x\u2003", "x"}, Row{"e\u0301", "\u00E9"},
          Row{"\u304B\u3099\u3063\u3053\u3046", "\u304C\u3063\u3053\u3046"},
          Row{"a\x7F"
              "b",
              "a b"},
          Row{"日本語 の 練習", "日本語 の 練習"}}) {
        EXPECT_EQ(ankiOf(Worksheet{}, {sheetOf({seven()}, title)}).notes[0][4], deck) << title;
    }
    // With versions, each version a subdeck of the tidied title.
    Worksheet versions;
    versions.versions = 2;
    Sheet b = sheetOf({seven()}, "期末テスト\u3000");
    b.version = "B";
    EXPECT_EQ(ankiOf(versions, {b}).notes[0][4], "期末テスト::B");
}

TEST(Nfc, ComposesAsUnicodeDoes) {
    struct Row {
        std::string text;
        std::string composed;
    };
    for (const auto& [text, composed] : {
             Row{"", ""}, Row{"plain ascii", "plain ascii"}, Row{"e\u0301", "\u00E9"},
             Row{"\u212B", "\u00C5"},               // a singleton: Å, not the Ångström sign
             Row{"a\u0307\u0323", "\u1EA1\u0307"},  // marks reordered, then composed
             Row{"\u1100\u1161\u11A8", "\uAC01"},   // Hangul jamo to a syllable
             Row{"\uAC00\u11A8", "\uAC01"}, Row{"\u30AB\u3099", "\u30AC"},  // ガ
             Row{"\u0958", "\u0915\u093C"},              // an excluded composite stays apart
             Row{"\u0301e", "\u0301e"},                  // a leading mark has no starter
             Row{"\U0001D15E", "\U0001D157\U0001D165"},  // a composition exclusion of plane 1
             Row{"\u00E9\u0301", "\u00E9\u0301"},
             Row{"ｶﾞ", "ｶﾞ"},  // compatibility forms are not NFC's
         }) {
        EXPECT_EQ(nfc(text), composed) << text;
    }
}

TEST(AnkiNotes, TheSameLevelsMakeTheSameGuids) {
    const auto guid = [](std::string_view levels) {
        Worksheet worksheet;
        worksheet.levels = *LevelList::parse(levels);
        return ankiOf(worksheet, {sheetOf({seven()})}).notes[0][0];
    };
    EXPECT_EQ(guid("01-3"), guid("1-3"));
    EXPECT_EQ(guid("1,2,3"), guid("1-3"));
    EXPECT_EQ(guid("1-3"), "pelworth-42-1-3-10-1");
    EXPECT_NE(guid("3,2,1"), guid("1-3"));
}

TEST(AnkiNotes, GuidsStayShortForAnyListOfLevels) {
    std::string list = "1";
    for (int i = 1; i < 5000; ++i) list += ",1";
    Worksheet worksheet;
    worksheet.levels = *LevelList::parse(list);
    const AnkiNotes read = ankiOf(worksheet, {sheetOf({seven(), zero()}, "t", list)});
    for (const auto& note : read.notes) EXPECT_LE(note[0].size(), 64U) << note[0];
    EXPECT_NE(read.notes[0][0], read.notes[1][0]);
}

TEST(AnkiNotes, ReplayedValuesNameTheirNotesByTheirProblems) {
    const auto guids = [](std::vector<Problem> problems) {
        Sheet replayed = sheetOf(std::move(problems));
        replayed.seed.reset();
        replayed.valuesFile = "standard input";
        std::vector<std::string> all;
        for (const auto& note : ankiOf(Worksheet{}, {replayed}).notes) all.push_back(note[0]);
        return all;
    };
    const std::vector<std::string> first = guids({seven(), zero()});
    // Another stream through the same file name, with other problems: other notes.
    const std::vector<std::string> second = guids({minusFive(), seven()});
    EXPECT_NE(first[0], second[0]);
    EXPECT_NE(first[1], second[1]);
    // The same problems again: the same notes, updated by a second import.
    EXPECT_EQ(guids({seven(), zero()}), first);
}

// --- Google Forms -----------------------------------------------------------------------------

TEST(FormsScript, PublishesEachFormAndChecksAnswersByTheGrammarsPattern) {
    const std::string script = renderForms({sheetOf({seven(), fractionOfX()})}, Key::answers);
    EXPECT_NE(script.find("FormApp.create(quiz.title, true)"), std::string::npos);
    EXPECT_NE(script.find(text::scriptString(answerPattern(7))), std::string::npos);
    EXPECT_NE(script.find(text::scriptString(answerPattern(-20))), std::string::npos);
    // A fraction times x on one line cannot be read as a fraction of x's multiple.
    EXPECT_NE(script.find(R"("title": "(2) －(5/9)x－13/9＝29/3")"), std::string::npos) << script;
}

TEST(FormsScript, RefusesMoreItemsThanOneRunOfAppsScriptMakes) {
    std::vector<Problem> problems(kMaxFormsItems / 2, seven());
    EXPECT_NO_THROW(renderForms({sheetOf(problems), sheetOf(problems)}, Key::none));
    problems.push_back(seven());
    EXPECT_THROW(renderForms({sheetOf(problems), sheetOf(problems)}, Key::none), std::length_error);
}

}  // namespace
}  // namespace pelworth::worksheet
