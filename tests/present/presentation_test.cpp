// The course of a presentation: the set is the sheet's (as pelworth-sheet --format json writes
// it), and the keys move through it as the teacher expects.

#include "presentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json_writer.h"
#include "options.h"
#include "sheet.h"
#include "sink.h"
#include "writer_factory.h"

namespace pelworth::present {
namespace {

using Args = std::vector<std::string>;

// What pelworth-sheet --format json writes for the same set, one object a line.
std::vector<std::string> jsonLines(const Args& args) {
    Args sheetArgs = args;
    sheetArgs.insert(sheetArgs.end(), {"--format", "json"});
    const sheet::Options options = sheet::parseOptions(sheetArgs);
    worksheet::StringSink sink;
    const worksheet::Remake remake = [](const worksheet::Worksheet&) { return std::string(); };
    const auto writer =
        worksheet::makeTextualWriter(options.format, options.worksheet, remake, sink);
    worksheet::makeVersions(options.worksheet, remake, *writer);
    std::vector<std::string> lines;
    const std::string& bytes = sink.bytes();
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find('\n', start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(Presentation, ShowsTheSheetsProblemsInItsOrder) {
    const Args cases[] = {
        {"--level", "1", "--count", "20", "--seed", "42"},
        {"--level", "3,15,7", "--count", "4", "--seed", "7"},
        {"--level", "random", "--count", "30", "--seed", "18446744073709551615"},
        {"--level", "16-18", "--count", "5", "--seed", "0"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(args[1] + " seed " + args[5]);
        const Presentation shown(parsePresentOptions(args));
        const auto expected = jsonLines(args);
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(worksheet::toJson(shown.problems()[i]), expected[i]) << "problem " << i + 1;
        }
    }
}

TEST(Presentation, ReadsItsOptions) {
    struct Case {
        Args args;
        Args again;  // presentArguments() of what was read
    };
    const Case cases[] = {
        {{"--level", "1,2,3", "--count", "5", "--seed", "9"},
         {"--level", "1-3", "--count", "5", "--seed", "9", "--seconds", "0", "--reveal", "key"}},
        {{"--level=random", "--seed=12", "--seconds", "10", "--reveal", "auto"},
         {"--level", "random", "--count", "10", "--seed", "12", "--seconds", "10", "--reveal",
          "auto"}},
        {{"--seed", "1", "--seconds=3600"},
         {"--level", "1", "--count", "10", "--seed", "1", "--seconds", "3600", "--reveal", "key"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(presentArguments(parsePresentOptions(c.args)), c.again);
    }
    // Without a seed, one is drawn, and shown so that the set can be printed.
    EXPECT_TRUE(parsePresentOptions({}).worksheet.seed.has_value());
}

TEST(Presentation, RefusesWhatIsNotAPresentation) {
    const Args cases[] = {
        {"--seconds", "-1"}, {"--seconds", "3601"}, {"--seconds", "ten"}, {"--reveal", "always"},
        {"--versions", "2"}, {"--format", "json"},  {"--level", "19"},    {"--count", "0"},
        {"--seed", "x"},     {"--seconds"},         {"--output=a.txt"},   {"stray"},
    };
    for (const Args& args : cases) {
        EXPECT_THROW(parsePresentOptions(args), sheet::UsageError) << args[0];
    }
}

TEST(Presentation, MovesAndReveals) {
    // Each step: a command, then where the presentation stands.
    enum class Do { next, prev, first, reveal, steps, timeUp };
    struct Step {
        Do command;
        bool changed;
        std::size_t index;
        bool revealed;
        bool steps;
    };
    const auto run = [](const Args& args, const std::vector<Step>& steps) {
        Presentation shown(parsePresentOptions(args));
        EXPECT_EQ(shown.index(), 0U);
        EXPECT_FALSE(shown.revealed());
        int n = 0;
        for (const Step& step : steps) {
            SCOPED_TRACE("step " + std::to_string(++n));
            bool changed = true;
            switch (step.command) {
                case Do::next:
                    changed = shown.next();
                    break;
                case Do::prev:
                    changed = shown.prev();
                    break;
                case Do::first:
                    changed = shown.first();
                    break;
                case Do::reveal:
                    changed = shown.reveal();
                    break;
                case Do::steps:
                    shown.toggleSteps();
                    break;
                case Do::timeUp:
                    changed = shown.timeUp();
                    break;
            }
            EXPECT_EQ(changed, step.changed);
            EXPECT_EQ(shown.index(), step.index);
            EXPECT_EQ(shown.revealed(), step.revealed);
            EXPECT_EQ(shown.stepsShown(), step.steps);
        }
    };
    run({"--count", "3", "--seed", "5"}, {
                                             {Do::prev, false, 0, false, false},
                                             {Do::reveal, true, 0, true, false},
                                             {Do::reveal, false, 0, true, false},
                                             {Do::next, true, 1, false, false},
                                             {Do::steps, true, 1, true, true},
                                             {Do::steps, true, 1, true, false},
                                             {Do::steps, true, 1, true, true},
                                             {Do::next, true, 2, false, false},
                                             {Do::next, false, 2, false, false},
                                             {Do::timeUp, false, 2, false, false},
                                             {Do::prev, true, 1, false, false},
                                             {Do::first, true, 0, false, false},
                                             {Do::first, false, 0, false, false},
                                         });
    // Timed with the answer by itself: the answer, then the next problem.
    run({"--count", "2", "--seed", "5", "--seconds", "5", "--reveal", "auto"},
        {
            {Do::timeUp, true, 0, true, false},
            {Do::timeUp, true, 1, false, false},
            {Do::timeUp, true, 1, true, false},
            {Do::timeUp, false, 1, true, false},
        });
    // Timed with the answer on a key: the next problem at once.
    run({"--count", "2", "--seed", "5", "--seconds", "5"}, {
                                                               {Do::timeUp, true, 1, false, false},
                                                               {Do::timeUp, false, 1, false, false},
                                                           });
}

}  // namespace
}  // namespace pelworth::present
