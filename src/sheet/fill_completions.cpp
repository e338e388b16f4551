// Fills the shell completions' templates from the program's own tables, so that the words they
// offer are the words the command line takes: each @WORDS(choice)@, @ZSH(choice)@ and
// @FISH(choice)@ becomes that choice's names (with their help lines for zsh and fish), and
// @LEVELS@, @COLUMNS@, @MAX_COUNT@ and @MAX_VERSIONS@ the ranges of the numbers.
// Usage: fill_completions TEMPLATE OUTPUT

#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

#include "command.h"
#include "levels.h"
#include "options.h"
#include "worksheet.h"

using namespace pelworth;
using namespace pelworth::worksheet;

namespace {

// A help line goes into the shells' quotes as it is: it may hold no quote, backslash or dollar
// sign, which would end them or be read inside them.
std::string_view plain(std::string_view help) {
    if (help.find_first_of("'\"\\$`") != std::string_view::npos) {
        throw std::invalid_argument("a help line holds a quote, a backslash or a dollar sign: " +
                                    std::string(help));
    }
    return help;
}

template <typename Value>
void addChoice(std::map<std::string, std::string>& fill, const std::string& option,
               std::span<const Choice<Value>> choices, Value standard) {
    std::string words;
    std::string zsh;
    std::string fish;
    for (const Choice<Value>& choice : choices) {
        std::string help(plain(choice.help));
        if (choice.value == standard) help += ", the default";
        // zsh: NAME\:"help", escaping each colon, which would end a part of the option's entry.
        std::string zshHelp;
        for (const char ch : help) zshHelp += ch == ':' ? std::string("\\:") : std::string(1, ch);
        // fish: a tab before the description, which starts with a capital, as fish's own do.
        help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
        words += (words.empty() ? "" : " ") + std::string(choice.name);
        zsh += (zsh.empty() ? "" : " ") + std::string(choice.name) + "\\:\"" + zshHelp + "\"";
        fish += (fish.empty() ? "" : "\n") + ("    " + std::string(choice.name)) + "\\t\"" + help +
                "\"";
    }
    fill["@WORDS(" + option + ")@"] = words;
    fill["@ZSH(" + option + ")@"] = zsh;
    fill["@FISH(" + option + ")@"] = fish;
}

// @NAME@ or @NAME(choice)@: capitals and underscores, then a lower-case word in brackets. Written
// out rather than as a std::regex, whose automaton g++ 12 warns about when optimised.
bool isMark(std::string_view text) {
    if (text.size() < 3 || text.front() != '@' || text.back() != '@') return false;
    text = text.substr(1, text.size() - 2);
    const std::size_t name = text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_");
    if (name == 0) return false;
    if (name == std::string_view::npos) return true;
    const std::string_view choice = text.substr(name);
    return choice.size() > 2 && choice.front() == '(' && choice.back() == ')' &&
           choice.substr(1, choice.size() - 2).find_first_not_of("abcdefghijklmnopqrstuvwxyz-") ==
               std::string_view::npos;
}

std::string upTo(int last) {
    std::string words;
    for (int n = 1; n <= last; ++n) words += (n > 1 ? " " : "") + std::to_string(n);
    return words;
}

std::map<std::string, std::string> fills() {
    const sheet::Options standard;
    const Worksheet& sheet = standard.worksheet;
    std::map<std::string, std::string> fill{
        {"@LEVELS@", upTo(kLevelCount)},
        {"@COLUMNS@", upTo(kMaxColumns)},
        {"@MAX_COUNT@", std::to_string(kMaxCount)},
        {"@MAX_VERSIONS@", std::to_string(kMaxVersions)},
    };
    addChoice(fill, "format", formatChoices(), standard.format);
    addChoice(fill, "question-type", questionTypeChoices(), sheet.questionType);
    addChoice(fill, "space", spaceChoices(), sheet.space);
    addChoice(fill, "size", sizeChoices(), sheet.size);
    return fill;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fill_completions TEMPLATE OUTPUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error("cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const std::map<std::string, std::string> fill = fills();
        // A mark is @NAME@ or @NAME(choice)@; any other @ (an e-mail address, say) stays.
        std::string out;
        std::size_t last = 0;
        for (std::size_t at = source.find('@'); at != std::string::npos;
             at = source.find('@', at + 1)) {
            const std::size_t close = source.find('@', at + 1);
            if (close == std::string::npos) break;
            const std::string candidate = source.substr(at, close - at + 1);
            if (!isMark(candidate)) continue;
            const auto found = fill.find(candidate);
            if (found == fill.end()) throw std::runtime_error("no words for " + candidate);
            out.append(source, last, at - last);
            out += found->second;
            last = close + 1;
            at = close;
        }
        out.append(source, last);
        std::ofstream written(argv[2], std::ios::binary);
        written << out;
        if (!written.flush())
            throw std::runtime_error(std::string(argv[2]) + ": cannot be written");
    } catch (const std::exception& error) {
        std::cerr << "fill_completions: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
