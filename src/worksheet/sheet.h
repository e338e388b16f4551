#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "problem.h"
#include "uniform_source.h"
#include "worksheet.h"

namespace pelworth::worksheet {

// One worksheet as every writer renders it: its heading, then its problems.
struct Sheet {
    std::string title;    // as given, or the default one
    std::string levels;   // as the title line names them: "1-3,15", or "ランダム"
    std::string command;  // what makes this sheet again, for the footer
    // Where its problems come from: the seed they were drawn from, or for replayed values
    // (which have no seed) the values' file as messages name it ("standard input" for "-").
    std::optional<std::uint64_t> seed;
    std::string valuesFile;
    std::string version;  // "A", "B", … when the sheet is one of several versions; else empty
    std::vector<Problem> problems;
};

// What makes a worksheet again, as its footer records it: a program with a command line
// gives the line that makes this worksheet (of this seed and number of versions).
using Remake = std::function<std::string(const Worksheet&)>;

// Version 0 is "A", 25 "Z", 26 "AA", 27 "AB", … as spreadsheet columns are named.
std::string versionLetter(int version);
// The seed of a version: the sheet's seed plus the version, wrapping around past 2^64 - 1,
// so that version A is the sheet of the seed itself.
std::uint64_t versionSeed(std::uint64_t seed, int version);

// The title with its levels, and its version: "１次方程式 練習プリント（レベル 1-3,15）［B］".
std::string titleLine(const Sheet& sheet);
// The title as the heading of a page shows it: on one line (oneLine()) and isolated between
// U+2068 (first-strong isolate) and U+2069, so that direction marks or right-to-left text in
// it cannot turn around the levels that follow it.
std::string isolatedTitle(std::string_view title);
// titleLine() with isolatedTitle(): the first line of a text sheet.
std::string shownTitleLine(const Sheet& sheet);
// A list of levels as a title line of limited room shows it: whole when it is short, else its
// first entries and how many there are, "1,1,1,…（60 個）": a sheet may list thousands.
std::string shortLevels(const std::string& levels);
// The version as the title and the footer show it: "［B］", or nothing.
std::string versionLabel(const Sheet& sheet);
// Where the problems come from, as a footer records it: "seed 42", "uniforms values.txt".
std::string originLabel(const Sheet& sheet);

// Renders sheets whose problems arrive one at a time, in order, as they are made: a writer
// that needs one problem at a time (JSON Lines) keeps none of them, so that its memory stays
// flat however long the sheet.
class SheetWriter {
  public:
    virtual ~SheetWriter() = default;
    // Before the problems of each sheet (each version).
    virtual void begin(Sheet heading) = 0;
    virtual void add(Problem problem) = 0;
    // After the last problem of the last sheet.
    virtual void finish() = 0;
};

// Keeps every sheet with its problems, for writers that lay out all of them at once.
class SheetCollector : public SheetWriter {
  public:
    void begin(Sheet heading) override { sheets_.push_back(std::move(heading)); }
    void add(Problem problem) override { sheets_.back().problems.push_back(std::move(problem)); }
    void finish() override {}
    const std::vector<Sheet>& sheets() const { return sheets_; }
    std::vector<Sheet>& sheets() { return sheets_; }

  private:
    std::vector<Sheet> sheets_;
};

// The uniform values ran out before the sheet was complete; the message says after how many
// values, and in which problem.
class ValuesRanOut : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The heading of the worksheet with its title, what remakes it and its seed, and no problems
// yet. A sheet of replayed values names their file in `valuesFile` instead.
Sheet sheetHeading(const Worksheet& worksheet, std::string command);

// Makes the problems of one sheet in order — COUNT of each listed level, or COUNT of freshly
// picked levels — and hands each to `writer` as soon as it is made. Throws ValuesRanOut, and
// whatever the source or the writer throw.
void makeSheet(const Worksheet& worksheet, UniformSource& source, SheetWriter& writer);

// Every version of the worksheet, whose seed must be set (std::invalid_argument otherwise):
// for each its heading — its letter (none when there is one version), its own seed, and
// what remakes that version alone (its seed, one version) — then its problems from its own
// seed; then finishes the writer.
void makeVersions(const Worksheet& worksheet, const Remake& remake, SheetWriter& writer);

// makeVersions() into memory.
std::vector<Sheet> makeVersions(const Worksheet& worksheet, const Remake& remake);

}  // namespace pelworth::worksheet
