#pragma once

// pelworth-sheet as a user or a script runs it: arguments in, JSON Lines and exit status out.
// What the tests of each subject share: the program, a scratch folder per test, and ways to
// read back what the program printed.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "scripted.h"

namespace pelworth::testing {

inline const std::string kSheet = PELWORTH_SHEET;

class SheetCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // A case may have locked a folder of its own.
        run("chmod -R u+rwx " + scratch_.string(), scratch_);
        std::filesystem::remove_all(scratch_);
    }

    // Writes the uniforms of the given draws for `level`, one per line.
    std::string uniformsFile(int level, const std::vector<int>& draws) {
        std::ostringstream text;
        text.precision(17);
        for (double u : uniformsFor(level, draws)) text << u << '\n';
        const auto path = scratch_ / "uniforms.txt";
        writeFile(path, text.str());
        return path.string();
    }

    RunResult sheet(const std::string& args) { return run(kSheet + " " + args, scratch_); }

    std::filesystem::path scratch_;
};

// The lines of `text`, without their line breaks.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Text read back from a PDF, without the spaces that a typeset line puts between its signs.
inline std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The folder of the program under test, for the PATH of shell scripts.
inline std::string sheetFolder() { return std::filesystem::path(kSheet).parent_path().string(); }

// The command line recorded in a text sheet ("# pelworth-sheet …"), with the program's name.
inline std::string recordedCommand(const std::string& sheet) {
    const auto start = sheet.find("\n# pelworth-sheet ");
    if (start == std::string::npos) return {};
    return sheet.substr(start + 3, sheet.find('\n', start + 1) - start - 3);
}

}  // namespace pelworth::testing
