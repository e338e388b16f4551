#include "nfc.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace pelworth::worksheet {

namespace {

struct Decomposition {
    char32_t code;
    char32_t first;
    char32_t second;  // 0 for a character that decomposes to one
    bool composes;    // made again from first and second by composition
};

struct CombiningClass {
    char32_t code;
    std::uint8_t combiningClass;
};

#include "nfc_table.inc"

// Hangul syllables decompose and compose by arithmetic, not by the tables.
constexpr char32_t kSyllableBase = 0xAC00;
constexpr char32_t kLeadBase = 0x1100;
constexpr char32_t kVowelBase = 0x1161;
constexpr char32_t kLeads = 19;
constexpr char32_t kTrailBase = 0x11A7;
constexpr char32_t kVowels = 21;
constexpr char32_t kTrails = 28;
constexpr char32_t kSyllables = kLeads * kVowels * kTrails;

int combiningClass(char32_t code) {
    const auto* found =
        std::ranges::lower_bound(kCombiningClasses, code, {}, &CombiningClass::code);
    return found != std::end(kCombiningClasses) && found->code == code ? found->combiningClass : 0;
}

void decompose(char32_t code, std::u32string& out) {
    if (code >= kSyllableBase && code < kSyllableBase + kSyllables) {
        const char32_t index = code - kSyllableBase;
        out += static_cast<char32_t>(kLeadBase + index / (kVowels * kTrails));
        out += static_cast<char32_t>(kVowelBase + index % (kVowels * kTrails) / kTrails);
        if (index % kTrails != 0) out += static_cast<char32_t>(kTrailBase + index % kTrails);
        return;
    }
    const auto* found = std::ranges::lower_bound(kDecompositions, code, {}, &Decomposition::code);
    if (found == std::end(kDecompositions) || found->code != code) {
        out += code;
        return;
    }
    decompose(found->first, out);
    if (found->second != 0) decompose(found->second, out);
}

// The character that `first` and `second` compose to; 0 for none.
char32_t composed(char32_t first, char32_t second) {
    if (first >= kLeadBase && first < kLeadBase + kLeads && second >= kVowelBase &&
        second < kVowelBase + kVowels) {
        return kSyllableBase + ((first - kLeadBase) * kVowels + second - kVowelBase) * kTrails;
    }
    if (first >= kSyllableBase && first < kSyllableBase + kSyllables &&
        (first - kSyllableBase) % kTrails == 0 && second > kTrailBase &&
        second < kTrailBase + kTrails) {
        return first + (second - kTrailBase);
    }
    // The characters that composition makes, by the pair they are made of.
    using Pair = std::pair<char32_t, char32_t>;
    static const std::vector<std::pair<Pair, char32_t>> composites = [] {
        std::vector<std::pair<Pair, char32_t>> all;
        for (const Decomposition& d : kDecompositions) {
            if (d.composes) all.push_back({{d.first, d.second}, d.code});
        }
        std::ranges::sort(all);
        return all;
    }();
    const Pair pair{first, second};
    const auto found = std::ranges::lower_bound(
        composites, pair, {}, [](const std::pair<Pair, char32_t>& c) { return c.first; });
    return found != composites.end() && found->first == pair ? found->second : 0;
}

std::u32string decoded(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out += code;
        i += length;
    }
    return out;
}

std::string encoded(const std::u32string& codes) {
    std::string out;
    for (const char32_t code : codes) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::string nfc(std::string_view utf8) {
    std::u32string codes;
    for (const char32_t code : decoded(utf8)) decompose(code, codes);
    // Canonical order: each run of combining marks sorted by class, keeping the order of marks
    // of one class.
    for (auto run = codes.begin(); run != codes.end();) {
        const auto end =
            std::find_if(run, codes.end(), [](char32_t c) { return combiningClass(c) == 0; });
        std::stable_sort(
            run, end, [](char32_t a, char32_t b) { return combiningClass(a) < combiningClass(b); });
        run = end == codes.end() ? end : end + 1;
    }
    // Composition: each mark joins the last starter unless a mark of its class or a starter
    // stands between them (it is blocked).
    if (codes.empty()) return {};
    std::u32string out{codes.front()};
    std::size_t starter = 0;
    int lastClass = combiningClass(codes.front()) == 0 ? 0 : 256;
    for (std::size_t i = 1; i < codes.size(); ++i) {
        const char32_t code = codes[i];
        const int codeClass = combiningClass(code);
        const char32_t composite = composed(out[starter], code);
        if (composite != 0 && (lastClass < codeClass || lastClass == 0)) {
            out[starter] = composite;
            continue;
        }
        if (codeClass == 0) starter = out.size();
        lastClass = codeClass;
        out += code;
    }
    return encoded(out);
}

}  // namespace pelworth::worksheet
