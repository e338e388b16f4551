#include "worksheet.h"

#include "levels.h"

namespace pelworth::worksheet {

namespace {

std::optional<int> parseLevel(std::string_view text) {
    const auto level = parseWhole<int>(text);
    if (!level || !isLevel(*level)) return std::nullopt;
    return level;
}

}  // namespace

std::optional<LevelList> LevelList::parse(std::string_view text) {
    if (text == "random") return random();
    if (text.empty() || text.back() == ',') return std::nullopt;
    std::vector<int> levels;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        const auto dash = item.find('-');
        const auto first = parseLevel(item.substr(0, dash));
        const auto last =
            dash == std::string_view::npos ? first : parseLevel(item.substr(dash + 1));
        if (!first || !last || *first > *last) return std::nullopt;
        for (int level = *first; level <= *last; ++level) levels.push_back(level);
        start = comma + 1;
    }
    return of(levels);
}

LevelList LevelList::of(const std::vector<int>& levels) {
    std::string text;
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t last = i;
        while (last + 1 < levels.size() && levels[last + 1] == levels[last] + 1) ++last;
        if (!text.empty()) text += ',';
        text += std::to_string(levels[i]);
        if (last > i) text += '-' + std::to_string(levels[last]);
        i = last + 1;
    }
    return {levels, text};
}

}  // namespace pelworth::worksheet
