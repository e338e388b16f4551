#include "html_writer.h"

#include "digest.h"
#include "equation_mathml.h"
#include "equation_reading.h"
#include "escaping.h"
#include "json.h"
#include "page_assets.h"
#include "quoting.h"
#include "worked_steps.h"

namespace pelworth::worksheet {

namespace {

// A digest written in hexadecimal as the policy wants it: base64 of its bytes.
std::string hexToBase64(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return text::base64(bytes);
}

// What a user typed, on one line, as text of the page.
std::string userText(std::string_view text) { return text::html(oneLine(text)); }

// A JSON string on one line that cannot end the <script> element it stands in.
std::string scriptString(std::string_view text) { return text::scriptString(oneLine(text)); }

// The equation as MathML, read aloud by its Japanese reading.
std::string math(const Equation& equation) {
    return "<math aria-label=\"" + text::html(reading(equation)) + "\">" + mathml(equation) +
           "</math>";
}

std::string keyOf(const std::string& seed, std::size_t number) {
    return seed + ":" + std::to_string(number);
}

// The worked steps as the page shows them on request: each line typeset, its note beside it.
std::string stepsHtml(const Problem& problem) {
    std::string out = "<ol class=\"steps\">";
    for (const Step& step : workedSteps(problem.equation)) {
        out += "<li>" + math(step.equation) + "<span>" + text::html(step.note) + "</span></li>";
    }
    return out + "</ol>";
}

std::string answerHtml(const Problem& problem) { return math(Equation{{timesX(1)}, {problem.x}}); }

// The seed a version's answers are keyed with: its own, or for replayed values the values'
// file, which is all the page knows of them.
std::string seedOf(const Sheet& sheet) {
    return sheet.seed ? std::to_string(*sheet.seed) : originLabel(sheet);
}

class Page {
  public:
    Page(const std::vector<Sheet>& sheets, Key key) : sheets_(sheets), key_(key) {
        Sheet named = sheets.front();
        named.version.clear();
        // Isolated as the heading is, so that direction marks in the title turn nothing
        // around it, in the window's title or in the copied result.
        pageTitle_ = shownTitleLine(named);
    }

    std::string write() {
        const Sheet& first = sheets_.front();
        const std::string title = userText(pageTitle_);
        out_ += "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n";
        // Nothing is fetched, and nothing runs or styles the page but its own script and
        // style: a title that holds markup stays text.
        out_ +=
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "script-src 'sha256-" +
            hexToBase64(kPageScriptSha256) + "'; style-src 'sha256-" +
            hexToBase64(kPageStyleSha256) + "'; base-uri 'none'; form-action 'none'\">\n";
        out_ += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
        out_ += "<title>" + title + "</title>\n<style>" + std::string(kPageStyle) +
                "</style>\n</head>\n<body>\n<main>\n";
        out_ += "<h1><bdi>" + userText(first.title) + "</bdi>（レベル " + userText(first.levels) +
                "）</h1>\n";
        out_ +=
            "<div class=\"bar\"><label>名前 <input id=\"name\" type=\"text\" "
            "autocomplete=\"off\"></label><span class=\"score\" id=\"score\" "
            "aria-live=\"polite\"></span><span class=\"score\" id=\"time\"></span></div>\n";
        if (sheets_.size() > 1) versionChooser();
        for (const Sheet& sheet : sheets_) section(sheet);
        out_ +=
            "<div class=\"actions\"><button type=\"button\" id=\"check-all\">答え合わせ</button>"
            "<button type=\"button\" id=\"copy\">結果をコピー</button>"
            "<button type=\"button\" id=\"restart\">やり直す</button>"
            "<span id=\"copied\" role=\"status\"></span></div>\n</main>\n";
        data();
        out_ += "<script>" + std::string(kPageScript) + "</script>\n</body>\n</html>\n";
        return std::move(out_);
    }

  private:
    void versionChooser() {
        out_ += "<nav class=\"versions\" aria-label=\"版\">";
        for (const Sheet& sheet : sheets_) {
            out_ += "<a href=\"#" + sheet.version + "\">" + sheet.version + "</a>";
        }
        out_ += "</nav>\n";
    }

    void section(const Sheet& sheet) {
        out_ += R"(<section class="sheet" data-version=")" + sheet.version + "\">\n";
        if (!sheet.version.empty()) out_ += "<h2>" + versionLabel(sheet) + "</h2>\n";
        out_ += "<ol class=\"problems\">\n";
        for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
            const std::string number = std::to_string(i + 1);
            out_ += R"(<li class="problem" data-problem=")" + number +
                    R"("><span class="number">()" + number + ")</span>" +
                    math(sheet.problems[i].equation) +
                    // Plain text: a number field drops full-width digits, and a numeric
                    // keyboard on a tablet may have no minus key. The script sets the rest
                    // of the field's attributes, which would repeat on every problem.
                    "<label class=\"answer\"><var>x</var> ＝ <input type=\"text\"></label></li>\n";
        }
        const std::string version = versionLabel(sheet);
        out_ += "</ol>\n<footer>" +
                userText(version + (version.empty() ? "" : " ") + originLabel(sheet) + "   " +
                         sheet.command) +
                "</footer>\n</section>\n";
    }

    // What the script needs, as data that does not run: each version's seed, the hashes of
    // its answers, and with a key its answers and steps, encoded.
    void data() {
        // Strings as a script may hold them (scriptString), written as they are.
        text::JsonWriter json;
        json.openObject().key("title").raw(scriptString(pageTitle_)).key("key").string(keyName());
        json.key("sheets").openArray();
        for (const Sheet& sheet : sheets_) {
            const std::string seed = seedOf(sheet);
            json.openObject().key("seed").raw(scriptString(seed));
            list(json, "hashes", sheet, [&](const Problem& problem, std::size_t number) {
                return pageHash(keyOf(seed, number) + ":" + std::to_string(problem.x));
            });
            if (key_ != Key::none) {
                list(json, "answers", sheet, [&](const Problem& problem, std::size_t number) {
                    return pageEncode(answerHtml(problem), keyOf(seed, number));
                });
            }
            if (key_ == Key::steps) {
                list(json, "steps", sheet, [&](const Problem& problem, std::size_t number) {
                    return pageEncode(stepsHtml(problem), keyOf(seed, number));
                });
            }
            json.closeObject();
        }
        json.closeArray().closeObject();
        out_ += R"(<script id="page-data" type="application/json">)" + json.take() + "</script>\n";
    }

    // A list named `name` of one string per problem.
    template <typename Item>
    static void list(text::JsonWriter& json, std::string_view name, const Sheet& sheet,
                     const Item& item) {
        json.key(name).openArray();
        for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
            json.raw(scriptString(item(sheet.problems[i], i + 1)));
        }
        json.closeArray();
    }

    std::string keyName() const {
        switch (key_) {
            case Key::none:
                return "none";
            case Key::answers:
                return "answers";
            case Key::steps:
                return "steps";
        }
        return {};
    }

    const std::vector<Sheet>& sheets_;
    Key key_;
    std::string pageTitle_;  // of the page, whichever version it shows
    std::string out_;
};

}  // namespace

std::string pageHash(std::string_view text) { return text::hexDigits(text::fnv1a32(text)); }

std::string pageEncode(std::string_view text, std::string_view key) {
    std::string turned(text);
    std::size_t count = 0;
    for (char& ch : turned) {
        if (ch < 0x20 || ch > 0x7E) continue;
        const auto shift = static_cast<unsigned char>(key[count++ % key.size()]) % 95;
        ch = static_cast<char>(0x20 + (ch - 0x20 + shift) % 95);
    }
    return turned;
}

std::string renderHtml(const std::vector<Sheet>& sheets, Key key) {
    if (sheets.empty()) return {};
    return Page(sheets, key).write();
}

}  // namespace pelworth::worksheet
