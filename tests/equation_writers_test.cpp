// Every writer of the equation model over every shape of term, the shapes no level makes yet
// among them: each row is an equation and what each writer makes of it. A new writer is one
// more column, its expected output in every row, and one more test below.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <ostream>
#include <string>
#include <vector>

#include "cell_font.h"
#include "equation_html.h"
#include "equation_mathml.h"
#include "equation_model.h"
#include "equation_reading.h"
#include "equation_tex.h"
#include "equation_text.h"
#include "row_name.h"
#include "typeset_equation.h"

namespace pelworth {
namespace {

Fraction overNumber(bool negative, int numerator, int denominator, bool x = false) {
    return {.negative = negative, .numerator = {numerator}, .denominator = denominator, .x = x};
}

Fraction overTerms(bool negative, Sum numerator, int denominator) {
    return {.negative = negative, .numerator = numerator, .denominator = denominator};
}

// The clipboard's markup: an equation without fractions is one line of text; one with
// fractions a row of cells, each fraction a small table with its numerator over a border.
std::string oneLine(const std::string& text) {
    return "<span style=\"white-space:nowrap\">" + text + "</span>";
}
std::string row(const std::string& cells) {
    return "<table style=\"display:inline-table;border-collapse:collapse;vertical-align:middle\">"
           "<tr style=\"vertical-align:middle\">" +
           cells + "</tr></table>";
}
std::string cell(const std::string& text) {
    return "<td style=\"padding:0 0.15em\">" + text + "</td>";
}
std::string fraction(const std::string& numerator, const std::string& denominator) {
    return "<td style=\"padding:0 0.1em\"><table style=\"border-collapse:collapse\"><tr>"
           "<td style=\"border-bottom:1px solid;text-align:center;padding:0 0.2em\">" +
           numerator + "</td></tr><tr><td style=\"text-align:center;padding:0 0.2em\">" +
           denominator + "</td></tr></table></td>";
}

struct WriterCase {
    std::string name;
    Equation equation;
    std::string inlineText;              // a worked step's line
    std::vector<std::string> textLines;  // the window's cell
    std::string html;                    // the clipboard
    // The typeset texts in drawing order, those over a bar marked "^" and those under it
    // "_", and the number of bars.
    std::string typeset;
    std::size_t bars = 0;
    std::string mathml;   // the pupil's page
    std::string reading;  // what a screen reader or speech says
    std::string tex;      // quizzes and cards rendered by MathJax
};

std::ostream& operator<<(std::ostream& out, const WriterCase& c) { return out << c.name; }

class EquationWritersTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(EquationWritersTest, InlineText) {
    EXPECT_EQ(inlineText(GetParam().equation), GetParam().inlineText);
}

TEST_P(EquationWritersTest, TextLines) {
    EXPECT_EQ(textLines(GetParam().equation), GetParam().textLines);
}

TEST_P(EquationWritersTest, Mathml) { EXPECT_EQ(mathml(GetParam().equation), GetParam().mathml); }

TEST_P(EquationWritersTest, Reading) {
    EXPECT_EQ(reading(GetParam().equation), GetParam().reading);
}

TEST_P(EquationWritersTest, Tex) { EXPECT_EQ(tex(GetParam().equation), GetParam().tex); }

TEST_P(EquationWritersTest, Html) { EXPECT_EQ(equationHtml(GetParam().equation), GetParam().html); }

TEST_P(EquationWritersTest, Typeset) {
    const TypesetEquation layout(GetParam().equation, cellFont());
    std::string drawn;
    const TypesetEquation::Text* before = nullptr;
    for (const TypesetEquation::Text& text : layout.texts()) {
        if (!drawn.empty()) drawn += ' ';
        if (text.at.y() != 0) drawn += text.at.y() < 0 ? "^" : "_";
        drawn += text.text.toStdString();
        EXPECT_EQ(text.italic, text.text == "x") << text.text.toStdString();
        // Texts on one line run left to right without overlapping.
        if (before != nullptr && before->at.y() == text.at.y()) {
            EXPECT_GT(text.at.x(), before->at.x()) << text.text.toStdString();
        }
        before = &text;
    }
    EXPECT_EQ(drawn, GetParam().typeset);
    EXPECT_EQ(layout.bars().size(), GetParam().bars);
}

INSTANTIATE_TEST_SUITE_P(
    TermShapes, EquationWritersTest,
    ::testing::Values(
        WriterCase{"NumbersFirstAndLater",
                   {{7, -5}, {-12, 0, 1}},
                   "7－5＝－12＋0＋1",
                   {" 7－5＝－12＋0＋1"},
                   oneLine("7－5＝－12＋0＋1"),
                   "7 － 5 ＝ － 12 ＋ 0 ＋ 1",
                   0,
                   "<mrow><mn>7</mn><mo>−</mo><mn>5</mn></mrow><mo>=</mo><mrow><mo>−</mo><mn>12</"
                   "mn><mo>+</mo><mn>0</mn><mo>+</mo><mn>1</mn></mrow>",
                   "なな ひく ご イコール マイナス じゅうに たす ゼロ たす いち",
                   "7-5=-12+0+1"},
        WriterCase{"XOfCoefficientOneShowsNoDigit",
                   {{timesX(1), timesX(-1)}, {timesX(-1), timesX(1)}},
                   "x－x＝－x＋x",
                   {" x－x＝－x＋x"},
                   oneLine("<i>x</i>－<i>x</i>＝－<i>x</i>＋<i>x</i>"),
                   "x － x ＝ － x ＋ x",
                   0,
                   "<mrow><mi>x</mi><mo>−</mo><mi>x</mi></mrow><mo>=</mo><mrow><mo>−</mo><mi>x</"
                   "mi><mo>+</mo><mi>x</mi></mrow>",
                   "エックス ひく エックス イコール マイナス エックス たす エックス",
                   "x-x=-x+x"},
        WriterCase{
            "XTermsShowTheirCoefficients",
            {{timesX(-3), timesX(12)}, {timesX(3), timesX(-1)}},
            "－3x＋12x＝3x－x",
            {" －3x＋12x＝3x－x"},
            oneLine("－3<i>x</i>＋12<i>x</i>＝3<i>x</i>－<i>x</i>"),
            "－ 3 x ＋ 12 x ＝ 3 x － x",
            0,
            "<mrow><mo>−</mo><mn>3</mn><mi>x</mi><mo>+</mo><mn>12</mn><mi>x</mi></mrow><mo>=</"
            "mo><mrow><mn>3</mn><mi>x</mi><mo>−</mo><mi>x</mi></mrow>",
            "マイナス さんエックス たす じゅうにエックス イコール さんエックス ひく エックス",
            "-3x+12x=3x-x"},
        WriterCase{"Decimals",
                   {{timesX(Number{-5, 10}), Number{7, 10}}, {Number{125, 100}, Number{-5, 100}}},
                   "－0.5x＋0.7＝1.25－0.05",
                   {" －0.5x＋0.7＝1.25－0.05"},
                   oneLine("－0.5<i>x</i>＋0.7＝1.25－0.05"),
                   "－ 0.5 x ＋ 0.7 ＝ 1.25 － 0.05",
                   0,
                   "<mrow><mo>−</mo><mn>0.5</mn><mi>x</mi><mo>+</mo><mn>0.7</mn></mrow><mo>=</"
                   "mo><mrow><mn>1.25</mn><mo>−</mo><mn>0.05</mn></mrow>",
                   "マイナス れいてんごエックス たす れいてんなな イコール いってんにご ひく "
                   "れいてんれいご",
                   "-0.5x+0.7=1.25-0.05"},
        // A decimal of magnitude one before x shows no digit, as 1 does; a whole decimal
        // shows no point.
        WriterCase{"DecimalsOfWholeValues",
                   {{timesX(Number{10, 10}), Number{-20, 10}},
                    {timesX(Number{-100, 100}), Number{10, 10}}},
                   "x－2＝－x＋1",
                   {" x－2＝－x＋1"},
                   oneLine("<i>x</i>－2＝－<i>x</i>＋1"),
                   "x － 2 ＝ － x ＋ 1",
                   0,
                   "<mrow><mi>x</mi><mo>−</mo><mn>2</mn></mrow><mo>=</mo><mrow><mo>−</mo><mi>x</"
                   "mi><mo>+</mo><mn>1</mn></mrow>",
                   "エックス ひく に イコール マイナス エックス たす いち",
                   "x-2=-x+1"},
        WriterCase{
            "BracketsWithFactors",
            {{Bracket{3, {timesX(1), -4}}},
             {Bracket{-2, {timesX(5), 1}}, Bracket{12, {timesX(-1), Number{5, 10}}}}},
            "3(x－4)＝－2(5x＋1)＋12(－x＋0.5)",
            {" 3(x－4)＝－2(5x＋1)＋12(－x＋0.5)"},
            oneLine("3(<i>x</i>－4)＝－2(5<i>x</i>＋1)＋12(－<i>x</i>＋0.5)"),
            "3 ( x － 4 ) ＝ － 2 ( 5 x ＋ 1 ) ＋ 12 ( － x ＋ 0.5 )",
            0,
            "<mrow><mn>3</mn><mo>(</mo><mrow><mi>x</mi><mo>−</mo><mn>4</mn></mrow><mo>)</mo></"
            "mrow><mo>=</mo><mrow><mo>−</mo><mn>2</mn><mo>(</mo><mrow><mn>5</mn><mi>x</mi><mo>+</"
            "mo><mn>1</mn></mrow><mo>)</mo><mo>+</mo><mn>12</mn><mo>(</mo><mrow><mo>−</mo><mi>x</"
            "mi><mo>+</mo><mn>0.5</mn></mrow><mo>)</mo></mrow>",
            "さん かっこ エックス ひく よん かっことじ イコール マイナス に かっこ ごエックス たす "
            "いち かっことじ たす じゅうに かっこ マイナス エックス たす れいてんご かっことじ",
            "3(x-4)=-2(5x+1)+12(-x+0.5)"},
        WriterCase{"BracketFactorsOfOneShowOnlyTheirSign",
                   {{Bracket{1, {timesX(-1), 3}}, Bracket{-1, {timesX(2), 1}}},
                    {timesX(1), Bracket{1, {7}}}},
                   "(－x＋3)－(2x＋1)＝x＋(7)",
                   {" (－x＋3)－(2x＋1)＝x＋(7)"},
                   oneLine("(－<i>x</i>＋3)－(2<i>x</i>＋1)＝<i>x</i>＋(7)"),
                   "( － x ＋ 3 ) － ( 2 x ＋ 1 ) ＝ x ＋ ( 7 )",
                   0,
                   "<mrow><mo>(</mo><mrow><mo>−</mo><mi>x</mi><mo>+</mo><mn>3</mn></mrow><mo>)</"
                   "mo><mo>−</mo><mo>(</mo><mrow><mn>2</mn><mi>x</mi><mo>+</mo><mn>1</mn></"
                   "mrow><mo>)</mo></mrow><mo>=</mo><mrow><mi>x</mi><mo>+</mo><mo>(</"
                   "mo><mrow><mn>7</mn></mrow><mo>)</mo></mrow>",
                   "かっこ マイナス エックス たす さん かっことじ ひく かっこ にエックス たす いち "
                   "かっことじ イコール エックス たす かっこ なな かっことじ",
                   "(-x+3)-(2x+1)=x+(7)"},
        // A number over a number has a short bar "－" in text, each number over or under it.
        WriterCase{"NumberOverNumberTimesX",
                   {{overNumber(false, 3, 4, true), overNumber(false, 7, 6)}, {-10}},
                   "(3/4)x＋7/6＝－10",
                   {"  3     7", " －x ＋－ ＝ －10", "  4     6"},
                   row(fraction("3", "4") + cell("<i>x</i>") + cell("＋") + fraction("7", "6") +
                       cell("＝") + cell("－10")),
                   "^3 _4 x ＋ ^7 _6 ＝ － 10",
                   2,
                   "<mrow><mfrac><mrow><mn>3</mn></mrow><mn>4</mn></mfrac><mi>x</mi><mo>+</"
                   "mo><mfrac><mrow><mn>7</mn></mrow><mn>6</mn></mfrac></mrow><mo>=</"
                   "mo><mrow><mo>−</mo><mn>10</mn></mrow>",
                   "よんぶんのさん エックス たす ろくぶんのなな イコール マイナス じゅう",
                   "\\frac{3}{4}x+\\frac{7}{6}=-10"},
        WriterCase{"NegativeNumberOverNumber",
                   {{overNumber(true, 5, 9, true)}, {overNumber(false, 29, 3)}},
                   "－(5/9)x＝29/3",
                   {"    5     29", " －－x ＝ －", "    9      3"},
                   row(cell("－") + fraction("5", "9") + cell("<i>x</i>") + cell("＝") +
                       fraction("29", "3")),
                   "－ ^5 _9 x ＝ ^29 _3",
                   2,
                   "<mrow><mo>−</mo><mfrac><mrow><mn>5</mn></mrow><mn>9</mn></mfrac><mi>x</mi></"
                   "mrow><mo>=</mo><mrow><mfrac><mrow><mn>29</mn></mrow><mn>3</mn></mfrac></mrow>",
                   "マイナス きゅうぶんのご エックス イコール さんぶんのにじゅうきゅう",
                   "-\\frac{5}{9}x=\\frac{29}{3}"},
        WriterCase{"TwoDigitsOverTwoDigits",
                   {{overNumber(true, 19, 10, true)}, {overNumber(true, 27, 10)}},
                   "－(19/10)x＝－27/10",
                   {"   19       27", " －－x ＝ －－", "   10       10"},
                   row(cell("－") + fraction("19", "10") + cell("<i>x</i>") + cell("＝") +
                       cell("－") + fraction("27", "10")),
                   "－ ^19 _10 x ＝ － ^27 _10",
                   2,
                   "<mrow><mo>−</mo><mfrac><mrow><mn>19</mn></mrow><mn>10</mn></mfrac><mi>x</mi></"
                   "mrow><mo>=</mo><mrow><mo>−</mo><mfrac><mrow><mn>27</mn></mrow><mn>10</mn></"
                   "mfrac></mrow>",
                   "マイナス じゅうぶんのじゅうきゅう エックス イコール マイナス "
                   "じゅうぶんのにじゅうなな",
                   "-\\frac{19}{10}x=-\\frac{27}{10}"},
        // Any other numerator has a bar of hyphens as wide as itself.
        WriterCase{
            "TwoTermNumerators",
            {{overTerms(false, {timesX(-10), 7}, 6)}, {overTerms(false, {timesX(3), -4}, 2)}},
            "(－10x＋7)/6＝(3x－4)/2",
            {" －10x＋7    3x－4", " -------- ＝ -----", "     6         2"},
            row(fraction("－10<i>x</i>＋7", "6") + cell("＝") + fraction("3<i>x</i>－4", "2")),
            "^－ ^10 ^x ^＋ ^7 _6 ＝ ^3 ^x ^－ ^4 _2",
            2,
            "<mrow><mfrac><mrow><mo>−</mo><mn>10</mn><mi>x</mi><mo>+</mo><mn>7</mn></mrow><mn>6</"
            "mn></mfrac></mrow><mo>=</mo><mrow><mfrac><mrow><mn>3</mn><mi>x</mi><mo>−</mo><mn>4</"
            "mn></mrow><mn>2</mn></mfrac></mrow>",
            "ろくぶんの かっこ マイナス じゅうエックス たす なな かっことじ イコール にぶんの "
            "かっこ さんエックス ひく よん かっことじ",
            "\\frac{-10x+7}{6}=\\frac{3x-4}{2}"},
        WriterCase{
            "SignedFractionsAfterTerms",
            {{overTerms(false, {timesX(-15), 2}, 4), overTerms(true, {timesX(3), -8}, 12)},
             {-6, overNumber(false, 1, 2)}},
            "(－15x＋2)/4－(3x－8)/12＝－6＋1/2",
            {" －15x＋2    3x－8           1", " -------- － ----- ＝ －6 ＋－",
             "     4         12            2"},
            row(fraction("－15<i>x</i>＋2", "4") + cell("－") + fraction("3<i>x</i>－8", "12") +
                cell("＝") + cell("－6") + cell("＋") + fraction("1", "2")),
            "^－ ^15 ^x ^＋ ^2 _4 － ^3 ^x ^－ ^8 _12 ＝ － 6 ＋ ^1 _2",
            3,
            "<mrow><mfrac><mrow><mo>−</mo><mn>15</mn><mi>x</mi><mo>+</mo><mn>2</mn></mrow><mn>4</"
            "mn></mfrac><mo>−</mo><mfrac><mrow><mn>3</mn><mi>x</mi><mo>−</mo><mn>8</mn></"
            "mrow><mn>12</mn></mfrac></mrow><mo>=</mo><mrow><mo>−</mo><mn>6</mn><mo>+</"
            "mo><mfrac><mrow><mn>1</mn></mrow><mn>2</mn></mfrac></mrow>",
            "よんぶんの かっこ マイナス じゅうごエックス たす に かっことじ ひく じゅうにぶんの "
            "かっこ さんエックス ひく はち かっことじ イコール マイナス ろく たす にぶんのいち",
            "\\frac{-15x+2}{4}-\\frac{3x-8}{12}=-6+\\frac{1}{2}"},
        WriterCase{
            "OneTermXNumerators",
            {{overTerms(false, {timesX(3)}, 4)}, {overTerms(false, {timesX(-1)}, 5), timesX(1)}},
            "3x/4＝－x/5＋x",
            {" 3x    －x", " -- ＝ --- ＋x", "  4     5"},
            row(fraction("3<i>x</i>", "4") + cell("＝") + fraction("－<i>x</i>", "5") +
                cell("＋<i>x</i>")),
            "^3 ^x _4 ＝ ^－ ^x _5 ＋ x",
            2,
            "<mrow><mfrac><mrow><mn>3</mn><mi>x</mi></mrow><mn>4</mn></mfrac></mrow><mo>=</"
            "mo><mrow><mfrac><mrow><mo>−</mo><mi>x</mi></mrow><mn>5</mn></mfrac><mo>+</mo><mi>x</"
            "mi></mrow>",
            "よんぶんのさんエックス イコール ごぶんのマイナス エックス たす エックス",
            "\\frac{3x}{4}=\\frac{-x}{5}+x"},
        WriterCase{"BracketsBesideAFraction",
                   {{Bracket{2, {timesX(1), 1}}, overNumber(true, 1, 3, true)},
                    {Bracket{-1, {timesX(-1), 5}}}},
                   "2(x＋1)－(1/3)x＝－(－x＋5)",
                   {"            1", " 2(x＋1) －－x ＝ －(－x＋5)", "            3"},
                   row(cell("2(<i>x</i>＋1)") + cell("－") + fraction("1", "3") + cell("<i>x</i>") +
                       cell("＝") + cell("－(－<i>x</i>＋5)")),
                   "2 ( x ＋ 1 ) － ^1 _3 x ＝ － ( － x ＋ 5 )",
                   1,
                   "<mrow><mn>2</mn><mo>(</mo><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow><mo>)</"
                   "mo><mo>−</mo><mfrac><mrow><mn>1</mn></mrow><mn>3</mn></mfrac><mi>x</mi></"
                   "mrow><mo>=</mo><mrow><mo>−</mo><mo>(</mo><mrow><mo>−</mo><mi>x</mi><mo>+</"
                   "mo><mn>5</mn></mrow><mo>)</mo></mrow>",
                   "に かっこ エックス たす いち かっことじ ひく さんぶんのいち エックス イコール "
                   "マイナス かっこ マイナス エックス たす ご かっことじ",
                   "2(x+1)-\\frac{1}{3}x=-(-x+5)"},
        WriterCase{"NumberOverNumberAfterAPositiveTerm",
                   {{5, overNumber(false, 2, 7, true)}, {timesX(1)}},
                   "5＋(2/7)x＝x",
                   {"      2", " 5 ＋－x ＝ x", "      7"},
                   row(cell("5") + cell("＋") + fraction("2", "7") + cell("<i>x</i>") + cell("＝") +
                       cell("<i>x</i>")),
                   "5 ＋ ^2 _7 x ＝ x",
                   1,
                   "<mrow><mn>5</mn><mo>+</mo><mfrac><mrow><mn>2</mn></mrow><mn>7</mn></"
                   "mfrac><mi>x</mi></mrow><mo>=</mo><mrow><mi>x</mi></mrow>",
                   "ご たす ななぶんのに エックス イコール エックス",
                   "5+\\frac{2}{7}x=x"}),
    testing::rowName);

}  // namespace
}  // namespace pelworth

// The typeset writer measures with Qt's fonts, which need an application; no test here needs
// a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
