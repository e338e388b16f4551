#pragma once

// Runs a command through the shell and captures what it printed, for end-to-end tests of the
// command-line tool.

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pelworth::testing {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder of this test's own under the system's temporary folder. The name of a case of
// a table ("Test/Row") names one folder, not a folder in a shared one, which would stay behind
// and, made by another user, be closed to the next.
inline std::filesystem::path scratchFolder(std::string name) {
    std::replace(name.begin(), name.end(), '/', '.');
    const auto folder = std::filesystem::temp_directory_path() /
                        ("pelworth-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Runs `command` in the scratch folder, so that whatever it writes by a relative name (an
// --output, a picture from pdftoppm) stays there rather than in the folder the tests run from.
inline RunResult run(const std::string& command, const std::filesystem::path& scratch) {
    const auto out = scratch / "stdout", err = scratch / "stderr";
    const std::string inScratch = "cd '" + scratch.string() + "' && {\n" + command + "\n}";
    const int raw = std::system((inScratch + " >" + out.string() + " 2>" + err.string()).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
}

// The command a PDF's footer records, in the PDF's text as pdftotext reads it: its first line,
// from "pelworth-sheet", and each line that continues it (a line ending in " \\" goes on in
// the next), as a terminal takes them when they are copied. Empty when there is none.
inline std::string footerCommand(const std::string& pdfText) {
    const auto start = pdfText.find("pelworth-sheet ");
    if (start == std::string::npos) return {};
    auto end = pdfText.find('\n', start);
    while (end != std::string::npos && pdfText.compare(end - 2, 2, " \\") == 0) {
        end = pdfText.find('\n', end + 1);
    }
    return pdfText.substr(start, end - start);
}

}  // namespace pelworth::testing
