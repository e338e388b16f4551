// pelworth-sheet.wasm: pelworth-sheet as a WASI command, for every format but PDF. It takes
// the same options and writes the same bytes to standard output, so that the browser's core
// can be run beside the native program. No files, no signals; a failure is one line on
// stderr and status 1 (2 for bad options), as on the desktop.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <variant>

#include "thrown.h"
#include "web_sheet.h"

namespace {

class StandardOutput final : public pelworth::worksheet::Sink {
  public:
    void write(std::string_view bytes) override {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
            pelworth::web::endThrown(pelworth::web::Thrown::failure, "cannot write the output");
        }
    }
};

}  // namespace

namespace pelworth::web {

void endThrown(Thrown kind, std::string_view message) {
    std::fflush(stdout);
    std::cerr << "pelworth-sheet: " << message << '\n' << std::flush;
    std::_Exit(kind == Thrown::usage ? 2 : 1);
}

}  // namespace pelworth::web

int main(int argc, char** argv) {
    auto read = pelworth::web::readSheetOptions({argv + 1, argv + argc});
    if (const auto* refusal = std::get_if<pelworth::sheet::Refusal>(&read)) {
        pelworth::web::endThrown(pelworth::web::Thrown::usage, refusal->message);
    }
    const auto& options = std::get<pelworth::sheet::Options>(read);
    StandardOutput output;
    if (options.help) {
        output.write(pelworth::sheet::usageText());
    } else if (options.version) {
        output.write("pelworth-sheet " PELWORTH_VERSION "\n");
    } else {
        pelworth::web::writeSheet(options, output);
    }
    if (std::fflush(stdout) != 0) {
        pelworth::web::endThrown(pelworth::web::Thrown::failure, "cannot write the output");
    }
    return 0;
}
