#pragma once

// pelworth-sheet as a user or a script runs it: arguments in, JSON Lines and exit status out.
// What the tests of each subject share: the program, a scratch folder per test, and ways to
// read back what the program printed.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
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

// Tests leave nothing behind outside their scratch folders: a file that a test program made or
// changed in the folder it runs from is reported as a failure of its own.
class LeavesTheWorkingFolderAlone : public ::testing::Environment {
  public:
    void SetUp() override { before_ = listing(); }
    void TearDown() override {
        for (const auto& [name, time] : listing()) {
            const auto found = before_.find(name);
            if (found == before_.end() || found->second != time) {
                ADD_FAILURE() << "left in the folder the tests run from: " << name;
            }
        }
    }

  private:
    using Listing = std::map<std::string, std::filesystem::file_time_type>;
    static Listing listing() {
        Listing files;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::current_path())) {
            if (entry.is_regular_file()) {
                files[entry.path().filename().string()] = entry.last_write_time();
            }
        }
        return files;
    }
    Listing before_;
};
inline ::testing::Environment* const kLeavesTheWorkingFolderAlone =
    ::testing::AddGlobalTestEnvironment(new LeavesTheWorkingFolderAlone);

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

// --- the JSON Lines, read back with Qt's JSON parser ----------------------------------------

// A JSON string as UTF-8 text; empty for any other value.
inline std::string textOf(const QJsonValue& value) { return value.toString().toStdString(); }

// `value` as compact JSON, as Qt writes it.
inline std::string compactJson(const QJsonValue& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2).toStdString();  // without the array's brackets
}

// A problem's object written with its keys in the order the JSON Lines promise: level,
// [version,] lines, answer, x, [steps], each step's "do" before its "eq". A key of any other
// name is left out.
inline std::string inPromisedOrder(const QJsonObject& problem) {
    std::string json;
    for (const char* key : {"level", "version", "lines", "answer", "x", "steps"}) {
        const QJsonValue value = problem.value(QLatin1StringView(key));
        if (value.isUndefined()) continue;
        json += (json.empty() ? "{\"" : ",\"") + std::string(key) + "\":";
        if (std::string_view(key) != "steps") {
            json += compactJson(value);
            continue;
        }
        std::string steps;
        for (const QJsonValue& step : value.toArray()) {
            steps += (steps.empty() ? "{\"do\":" : ",{\"do\":") + compactJson(step["do"]) +
                     ",\"eq\":" + compactJson(step["eq"]) + "}";
        }
        json += "[" + steps + "]";
    }
    return json + "}";
}

// One line of a sheet's JSON Lines, parsed, when it is one problem as promised: a whole level,
// its lines, its answer and a whole x, with nothing else than its keys in the promised order.
// QJsonObject sorts its keys, so the order is read off the line itself: the line must be the
// parsed object written again in that order, which a key out of place or one too many spoils.
inline std::optional<QJsonObject> readProblem(const std::string& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject problem = document.object();
    const auto whole = [](const QJsonValue& value) {
        return value.isDouble() && value.toDouble() == std::trunc(value.toDouble());
    };
    if (!whole(problem["level"]) || !problem["lines"].isArray() || !problem["answer"].isString() ||
        !whole(problem["x"]) || inPromisedOrder(problem) != line) {
        return std::nullopt;
    }
    return problem;
}

}  // namespace pelworth::testing
