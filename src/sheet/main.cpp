// pelworth-sheet: worksheets of practice problems on the command line.

#include <csignal>
#include <iostream>
#include <memory>
#include <new>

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

std::unique_ptr<SheetWriter> writerFor(const Options& options, Output& output) {
    switch (options.format) {
        case Format::json:
            return std::make_unique<JsonWriter>(options.steps, output);
        case Format::text:
            return std::make_unique<TextWriter>(options.columns.value_or(1), options.key(),
                                                options.steps, output);
        case Format::pdf:
            return std::make_unique<PdfWriter>(options, output);
    }
    return nullptr;
}

int writeSheet(Options options) {
    // Replayed values make one sheet; a seed (the clock's when none is given) makes every
    // version. The values are opened before the output, which a bad file then leaves alone.
    std::unique_ptr<UniformsFile> values;
    if (options.uniformsPath) {
        values = std::make_unique<UniformsFile>(*options.uniformsPath);
    } else {
        options.seed = options.seed.value_or(clockSeed());
    }
    const auto output =
        options.output ? std::make_unique<Output>(*options.output) : std::make_unique<Output>();
    const auto writer = writerFor(options, *output);
    try {
        if (values) {
            writer->begin(sheetHeading(options, commandLine(options, std::nullopt),
                                       "uniforms " + uniformsFileName(*options.uniformsPath)));
            makeSheet(options, *values, *writer);
            writer->finish();
        } else {
            makeVersions(options, *writer);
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
