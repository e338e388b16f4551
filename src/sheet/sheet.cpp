/*
 * Builds worksheets: version letters, seeds and headings, and the loop that asks the generator for
 * each problem and hands it to a writer as soon as it is made. makeVersions gives each version its
 * own seeded source and calls begin with the heading before its problems. It finishes the writer
 * once, after the last version. Version k draws from seed + k, and its heading carries a command
 * line for that version alone, so any one version can be made again by itself.
 */
#include "sheet.h"

#include <optional>
#include <stdexcept>

#include "levels.h"
#include "quoting.h"

namespace pelworth::sheet {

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
    // Bijective base 26, built from the last letter: version 0 gives A and 25 gives Z. Version 26
    // gives rest 27, which writes A and leaves (27 - 1) / 26 = 1, another A, so AA.
    for (int rest = version + 1; rest > 0; rest = (rest - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    }
    return letters;
}

std::uint64_t versionSeed(std::uint64_t seed, int version) {
    // Unsigned arithmetic wraps, so version B of the largest seed gets seed 0.
    return seed + static_cast<std::uint64_t>(version);
}

std::string versionLabel(const Sheet& sheet) {
    return sheet.version.empty() ? "" : "［" + sheet.version + "］";
}

std::string titleLine(const Sheet& sheet) {
    return sheet.title + "（レベル " + sheet.levels + "）" + versionLabel(sheet);
}

Sheet sheetHeading(const Options& options, std::string command, std::string origin) {
    return {options.title.value_or("１次方程式 練習プリント"),
            options.random() ? "ランダム" : options.levelList,
            std::move(command),
            std::move(origin),
            {},
            {}};
}

Sheet versionHeading(const Options& options, int version) {
    // Checked here, before makeVersions dereferences the seed for the version's source.
    if (!options.seed) throw std::invalid_argument("versions need the sheet's seed");
    const std::uint64_t seed = versionSeed(*options.seed, version);
    // A copy with one version, so the footer's command line remakes just this version, with its
    // own seed.
    Options alone = options;
    alone.versions = 1;
    Sheet heading = sheetHeading(options, commandLine(alone, seed), "seed " + std::to_string(seed));
    if (options.versions > 1) heading.version = versionLetter(version);
    return heading;
}

void makeVersions(const Options& options, SheetWriter& writer) {
    for (int version = 0; version < options.versions; ++version) {
        writer.begin(versionHeading(options, version));
        SeededSource source(versionSeed(*options.seed, version));
        makeSheet(options, source, writer);
    }
    writer.finish();
}

std::vector<Sheet> makeVersions(const Options& options) {
    SheetCollector sheets;
    makeVersions(options, sheets);
    return std::move(sheets.sheets());
}

void makeSheet(const Options& options, UniformSource& source, SheetWriter& writer) {
    // Counts the problems already handed to the writer. It rises only after add returns, so made +
    // 1 is the number of the problem whose draws ran out, counted across all listed levels:
    // running out during the third problem gives problem 3.
    std::size_t made = 0;
    try {
        if (options.random()) {
            for (int i = 0; i < options.count; ++i, ++made) {
                writer.add(nextProblem(std::nullopt, source));
            }
        } else {
            for (const int level : options.levels) {
                for (int i = 0; i < options.count; ++i, ++made) {
                    writer.add(nextProblem(level, source));
                }
            }
        }
    } catch (const UniformsExhausted& error) {
        throw ValuesRanOut("the uniform values ran out after " + counted(error.used(), "value") +
                           ", in problem " + std::to_string(made + 1) + " of " +
                           std::to_string(problemCount(options)));
    }
}

}  // namespace pelworth::sheet
