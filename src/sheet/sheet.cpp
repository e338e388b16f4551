#include "sheet.h"

#include <optional>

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

std::string titleLine(const Sheet& sheet) {
    return sheet.title + "（レベル " + sheet.levels + "）";
}

Sheet sheetHeading(const Options& options, std::string command, std::string origin) {
    return {options.title.value_or("１次方程式 練習プリント"),
            options.random() ? "ランダム" : options.levelList,
            std::move(command),
            std::move(origin),
            {}};
}

void makeSheet(const Options& options, UniformSource& source, SheetWriter& writer) {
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
    writer.finish();
}

}  // namespace pelworth::sheet
