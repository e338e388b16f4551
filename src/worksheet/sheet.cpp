#include "sheet.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "levels.h"
#include "quoting.h"

namespace pelworth::worksheet {

namespace {

// The one place that asks the generator for a problem: of a listed level, or of a level
// picked from the same source, before the problem's own draws.
Problem nextProblem(std::optional<int> listedLevel, UniformSource& source) {
    const int level = listedLevel ? *listedLevel : pickLevel(source);
    return makeLevelProblem(level, source);
}

}  // namespace

std::string versionLetter(int version) {
    std::string letters;
    for (int rest = version + 1; rest > 0; rest = (rest - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    }
    return letters;
}

std::uint64_t versionSeed(std::uint64_t seed, int version) {
    return seed + static_cast<std::uint64_t>(version);
}

std::string versionLabel(const Sheet& sheet) {
    return sheet.version.empty() ? "" : "［" + sheet.version + "］";
}

std::string shortLevels(const std::string& levels) {
    constexpr std::size_t kWholeLevels = 48;  // every level 1 to 18 listed one by one
    constexpr std::size_t kFirstLevels = 20;
    if (levels.size() <= kWholeLevels) return levels;
    const auto entries = std::count(levels.begin(), levels.end(), ',') + 1;
    return levels.substr(0, levels.rfind(',', kFirstLevels) + 1) + "…（" + std::to_string(entries) +
           " 個）";
}

std::string originLabel(const Sheet& sheet) {
    return sheet.seed ? "seed " + std::to_string(*sheet.seed) : "uniforms " + sheet.valuesFile;
}

namespace {

std::string headingOf(std::string_view title, const Sheet& sheet) {
    return std::string(title) + "（レベル " + sheet.levels + "）" + versionLabel(sheet);
}

}  // namespace

std::string titleLine(const Sheet& sheet) { return headingOf(sheet.title, sheet); }

std::string isolatedTitle(std::string_view title) { return isolatedLine(title); }

std::string shownTitleLine(const Sheet& sheet) {
    return headingOf(isolatedTitle(sheet.title), sheet);
}

Sheet sheetHeading(const Worksheet& worksheet, std::string command) {
    return {.title = worksheet.shownTitle(),
            .levels = worksheet.levels.shown(),
            .command = std::move(command),
            .seed = worksheet.seed,
            .valuesFile = {},
            .version = {},
            .problems = {}};
}

void makeVersions(const Worksheet& worksheet, const Remake& remake, SheetWriter& writer) {
    if (!worksheet.seed) throw std::invalid_argument("versions need the sheet's seed");
    for (int version = 0; version < worksheet.versions; ++version) {
        Worksheet alone = worksheet;
        alone.seed = versionSeed(*worksheet.seed, version);
        alone.versions = 1;
        Sheet heading = sheetHeading(alone, remake(alone));
        if (worksheet.versions > 1) heading.version = versionLetter(version);
        writer.begin(std::move(heading));
        SeededSource source(*alone.seed);
        makeSheet(worksheet, source, writer);
    }
    writer.finish();
}

std::vector<Sheet> makeVersions(const Worksheet& worksheet, const Remake& remake) {
    SheetCollector sheets;
    makeVersions(worksheet, remake, sheets);
    return std::move(sheets.sheets());
}

void makeSheet(const Worksheet& worksheet, UniformSource& source, SheetWriter& writer) {
    std::size_t made = 0;
    try {
        if (worksheet.levels.isRandom()) {
            for (int i = 0; i < worksheet.count; ++i, ++made) {
                writer.add(nextProblem(std::nullopt, source));
            }
        } else {
            for (const int level : worksheet.levels.levels()) {
                for (int i = 0; i < worksheet.count; ++i, ++made) {
                    writer.add(nextProblem(level, source));
                }
            }
        }
    } catch (const UniformsExhausted& error) {
        throw ValuesRanOut("the uniform values ran out after " + counted(error.used(), "value") +
                           ", in problem " + std::to_string(made + 1) + " of " +
                           std::to_string(worksheet.problemCount()));
    }
}

}  // namespace pelworth::worksheet
