// pelworth-sheet: worksheets of practice problems on the command line.

#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "json_writer.h"
#include "output.h"
#include "pdf_writer.h"
#include "sheet.h"
#include "sheet_options.h"
#include "text_writer.h"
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

std::string renderJson(const Sheet& sheet) {
    std::string out;
    for (const Problem& problem : sheet.problems) out += toJson(problem) + '\n';
    return out;
}

// The tool reports its own failures in one line; Qt's notes about its environment (such as a
// missing XDG_RUNTIME_DIR) are not the user's concern.
void onlyQtFailures(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << "pelworth-sheet: " << message.toStdString() << '\n';
    }
}

// PDF pages are drawn with Qt, which needs an application object but no display.
std::string renderPdfBytes(const Sheet& sheet, int columns, bool answers) {
    qInstallMessageHandler(onlyQtFailures);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "pelworth-sheet";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    const QByteArray pdf = renderPdf(sheet, columns, answers);
    return pdf.toStdString();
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
    std::optional<std::uint64_t> seed;
    std::string origin;
    if (options.uniformsPath) {
        try {
            source = std::make_unique<ReplaySource>(readUniformsFile(*options.uniformsPath));
        } catch (const UniformsFileError& error) {
            return fail(kInputFailure, error.what());
        }
        origin = "uniforms " + uniformsFileName(*options.uniformsPath);
    } else {
        seed = options.seed.value_or(clockSeed());
        source = std::make_unique<SeededSource>(*seed);
        origin = "seed " + std::to_string(*seed);
    }

    const Sheet sheet = makeSheet(options, *source, commandLine(options, seed), origin);
    if (!sheet.complete) {
        // JSON Lines to standard output keep the problems made before the values ran out;
        // every other output is a whole sheet or nothing.
        if (options.format == Format::json && !options.output) std::cout << renderJson(sheet);
        return fail(kInputFailure,
                    uniformsFileName(*options.uniformsPath) + ": " + sheet.stopReason);
    }

    std::string bytes;
    switch (options.format) {
        case Format::json:
            bytes = renderJson(sheet);
            break;
        case Format::text:
            bytes = renderText(sheet, options.columns.value_or(1), options.answers);
            break;
        case Format::pdf:
            bytes = renderPdfBytes(sheet, options.columns.value_or(2), options.answers);
            break;
    }

    if (options.output) {
        try {
            writeFileAtomically(*options.output, bytes);
        } catch (const OutputError& error) {
            return fail(kInputFailure, error.what());
        }
        return 0;
    }
    std::cout << bytes;
    if (!std::cout.flush()) return fail(kInputFailure, "cannot write the output");
    return 0;
}
