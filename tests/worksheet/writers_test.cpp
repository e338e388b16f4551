// The text writers of a sheet, each given sheets in memory and read back where a reader of its
// format is at hand (Qt's XML and JSON parsers, the answer grammar): the GIFT and Moodle XML
// questions, the pupil's page, Anki's notes and the Google Forms script. What each consumer
// then does with a whole file is tried in tests/browser and tests/exports.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "anki_writer.h"
#include "answer_grammar.h"
#include "escaping.h"
#include "forms_writer.h"
#include "gift_writer.h"
#include "html_writer.h"
#include "levels.h"
#include "moodle_question.h"
#include "moodle_writer.h"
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
    EXPECT_EQ(texts[0], "x]]>y <b>& z（レベル 2）");
    EXPECT_NE(std::ranges::find(texts, "7"), texts.end());
    EXPECT_NE(std::ranges::find(texts, "0"), texts.end());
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
    AnkiWriter writer(worksheet, sink);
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
    const std::regex number("[+-]?[0-9]+");
    for (const std::string title : {"2026", "1", "+7", "-3", "007", "Week 1", "2026年"}) {
        const std::string deck = ankiOf(Worksheet{}, {sheetOf({seven()}, title)}).notes[0][4];
        EXPECT_FALSE(std::regex_match(deck, number)) << deck;
        EXPECT_TRUE(deck.starts_with(title)) << deck;
    }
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
