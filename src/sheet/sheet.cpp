#include "sheet.h"

#include "levels.h"

namespace pelworth::sheet {

namespace {

std::string titleOf(const Options& options) {
    const std::string levels = options.random() ? "ランダム" : options.levelList;
    return options.title.value_or("１次方程式 練習プリント") + "（レベル " + levels + "）";
}

}  // namespace

Sheet makeSheet(const Options& options, UniformSource& source, const std::string& command,
                const std::string& origin) {
    Sheet sheet{titleOf(options), command, origin, {}, true, {}};
    const std::size_t total =
        static_cast<std::size_t>(options.count) * (options.random() ? 1 : options.levels.size());
    sheet.problems.reserve(total);
    try {
        if (options.random()) {
            for (int i = 0; i < options.count; ++i) {
                // The level pick comes from the same source, before the problem's own draws.
                const int level = pickLevel(source);
                sheet.problems.push_back(makeLevelProblem(level, source));
            }
        } else {
            for (const int level : options.levels) {
                for (int i = 0; i < options.count; ++i) {
                    sheet.problems.push_back(makeLevelProblem(level, source));
                }
            }
        }
    } catch (const UniformsExhausted& error) {
        sheet.complete = false;
        sheet.stopReason = std::string(error.what()) + ", in problem " +
                           std::to_string(sheet.problems.size() + 1) + " of " +
                           std::to_string(total);
    }
    return sheet;
}

}  // namespace pelworth::sheet
