/*
 * Collects every character the laid-out pages draw, grouped by font, and asks each font once about
 * its own set. Page texts are sorted into the sheet's own text and what the user typed, and every
 * formula's texts count as own. Own characters are checked with missingCharacters and typed ones
 * with undrawableCharacters. The results are merged so that each character appears once, in
 * first-drawn order.
 */
#include "glyph_check.h"

#include <QFont>
#include <map>
#include <set>
#include <utility>

#include "cell_font.h"

namespace pelworth::worksheet {

namespace {

// The distinct characters drawn in each font, kept once each however many pages draw them:
// a font is asked about a character once, not once a problem.
class DrawnCharacters {
  public:
    void add(const QFont& font, const QString& text) {
        // Fonts are told apart by QFont::key(), so two equal fonts share one entry; order_ records
        // a key only when its entry is new.
        auto [found, fresh] = fonts_.try_emplace(font.key());
        if (fresh) {
            found->second.font = font;
            order_.push_back(font.key());
        }
        Drawn& drawn = found->second;
        for (const char32_t code : text.toUcs4()) {
            // toUcs4 yields whole code points, so a surrogate pair counts as one character and is
            // appended once, in the order first seen.
            if (drawn.seen.insert(code).second) drawn.characters += QString::fromUcs4(&code, 1);
        }
    }
    // Each font with what it draws, in the order the fonts first appear.
    template <typename Each>
    void forEach(Each each) const {
        for (const QString& key : order_) {
            const Drawn& drawn = fonts_.at(key);
            each(drawn.font, drawn.characters);
        }
    }

  private:
    struct Drawn {
        QFont font;
        QString characters;
        std::set<char32_t> seen;
    };
    std::map<QString, Drawn> fonts_;
    std::vector<QString> order_;
};

void addOnce(QString& list, const QString& characters) {
    for (const char32_t code : characters.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        // The same character can be missing from several fonts, and this check keeps only its
        // first occurrence in the result.
        if (!list.contains(character)) list += character;
    }
}

}  // namespace

MissingGlyphs missingGlyphs(const std::vector<Page>& pages) {
    DrawnCharacters own;
    DrawnCharacters typed;
    for (const Page& page : pages) {
        for (const PageItem& item : page) {
            if (const auto* text = std::get_if<PageText>(&item)) {
                (text->typed ? typed : own).add(text->font, text->text);
            } else if (const auto* formula = std::get_if<PageFormula>(&item)) {
                for (const TypesetEquation::Text& part : formula->equation.texts()) {
                    own.add(formula->equation.font(), part.text);
                }
            }
        }
    }
    MissingGlyphs missing;
    own.forEach([&](const QFont& font, const QString& characters) {
        addOnce(missing.own, missingCharacters(font, characters));
    });
    typed.forEach([&](const QFont& font, const QString& characters) {
        addOnce(missing.typed, undrawableCharacters(font, characters));
    });
    return missing;
}

}  // namespace pelworth::worksheet
