// pelworth-sheet: worksheets of practice problems on the command line.

#include <QGuiApplication>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <optional>

#include "options.h"
#include "output.h"
#include "quoting.h"
#include "sheet.h"
#include "uniform_source.h"
#include "uniforms_file.h"
#include "writers.h"

using namespace pelworth;
using namespace pelworth::sheet;
using namespace pelworth::worksheet;

namespace {

constexpr int kUsageFailure = 2;
constexpr int kFailure = 1;

int fail(int status, const std::string& message) {
    std::cerr << "pelworth-sheet: " << message << '\n';
    return status;
}

int show(const std::string& text) {
    Output output;
    output.write(text);
    output.commit();
    return 0;
}

// The tool reports its own failures in one line. Qt's notes about its environment (a missing
// or unusable XDG_RUNTIME_DIR or TMPDIR, which Qt reports as critical) change nothing about
// the sheet and are not the user's concern. Only a fatal one, after which Qt cannot go on, is
// told: in one line and status 1 instead of Qt's abort.
void onlyQtFatals(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type != QtFatalMsg) return;
    std::cerr << "pelworth-sheet: " << printable(message.toStdString(), kShownName) << '\n';
    std::_Exit(kFailure);
}

// Pages are drawn with Qt, which needs an application object but no display.
void startQt(std::optional<QGuiApplication>& application) {
    qInstallMessageHandler(onlyQtFatals);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pelworth-sheet";
    static char* argv[] = {name, nullptr};
    application.emplace(argc, argv);
}

int writeSheet(Options options) {
    // Replayed values make one sheet; a seed (the clock's when none is given) makes every
    // version. The values are opened before the output, which a bad file then leaves alone.
    std::unique_ptr<UniformsFile> values;
    Worksheet& sheet = options.worksheet;
    if (options.uniformsPath) {
        values = std::make_unique<UniformsFile>(*options.uniformsPath);
    } else {
        sheet.seed = sheet.seed.value_or(clockSeed());
    }
    std::optional<QGuiApplication> application;
    if (options.format == Format::pdf) startQt(application);
    const auto output =
        options.output ? std::make_unique<Output>(*options.output) : std::make_unique<Output>();
    // Each sheet records the command that makes it again, in this format and from these values.
    const Remake remake = [&options](const Worksheet& made) { return commandLine(options, made); };
    const auto writer = makeWriter(options.format, sheet, remake, *output);
    try {
        if (values) {
            Sheet heading = sheetHeading(sheet, remake(sheet));
            heading.valuesFile = uniformsFileName(*options.uniformsPath);
            writer->begin(std::move(heading));
            makeSheet(sheet, *values, *writer);
            writer->finish();
        } else {
            makeVersions(sheet, remake, *writer);
        }
        output->commit();
    } catch (...) {
        output->abandon();
        throw;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file that would grow past the size limit (ulimit -f) fails its write with a message,
    // instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);

    Options options;
    try {
        options = parseOptions({argv + 1, argv + argc});
        if (options.help) return show(usageText());
        if (options.version) return show("pelworth-sheet " PELWORTH_VERSION "\n");
        return writeSheet(options);
    } catch (const UsageError& error) {
        return fail(kUsageFailure, error.what());
    } catch (const ValuesRanOut& error) {
        return fail(kFailure, uniformsFileName(*options.uniformsPath) + ": " + error.what());
    } catch (const std::bad_alloc&) {
        return fail(kFailure, "out of memory");
    } catch (const std::exception& error) {
        // Output, uniforms and PDF errors, and any other failure, in one line.
        return fail(kFailure, error.what());
    }
}
