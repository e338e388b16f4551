// pelworth-sheet: the problem generator on the command line.

#include <iostream>
#include <memory>

#include "draws.h"
#include "json_writer.h"
#include "levels.h"
#include "sheet_options.h"
#include "uniform_source.h"
#include "uniforms_file.h"

using namespace pelworth;
using namespace pelworth::sheet;

namespace {

constexpr int kUsageFailure = 2;
constexpr int kInputFailure = 1;

int fail(int status, const std::string& message) {
    std::cout.flush();
    std::cerr << "pelworth-sheet: " << message << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);

    Options options;
    try {
        options = parseOptions({argv + 1, argv + argc});
    } catch (const UsageError& error) {
        return fail(kUsageFailure, error.what());
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "pelworth-sheet " PELWORTH_VERSION "\n";
        return 0;
    }

    std::unique_ptr<UniformSource> source;
    if (options.uniformsPath) {
        try {
            source = std::make_unique<ReplaySource>(readUniformsFile(*options.uniformsPath));
        } catch (const UniformsFileError& error) {
            return fail(kInputFailure, error.what());
        }
    } else {
        source = std::make_unique<SeededSource>(options.seed.value_or(clockSeed()));
    }

    for (int i = 1; i <= options.count; ++i) {
        try {
            const int level = options.level ? *options.level : levelPick(source->next());
            const auto problem = makeLevelProblem(level, *source);
            if (!problem) {
                return fail(kInputFailure,
                            "level " + std::to_string(level) + " is not available in this version");
            }
            std::cout << toJson(*problem) << '\n';
        } catch (const UniformsExhausted& error) {
            return fail(kInputFailure, uniformsFileName(*options.uniformsPath) + ": " +
                                           error.what() + ", in problem " + std::to_string(i) +
                                           " of " + std::to_string(options.count));
        }
    }
    if (!std::cout.flush()) return fail(kInputFailure, "cannot write the output");
    return 0;
}
