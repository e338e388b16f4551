// The window program started from a terminal: help and version without a display, and one
// clear line with status 1, never Qt's abort, when no window can be opened.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "process.h"

namespace pelworth::testing {
namespace {

const std::string kWindow = PELWORTH_WINDOW;

// No display, no Qt platform: what a terminal on a server or over ssh gives.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

struct Start {
    const char* name;
    std::string environment;  // an `env` command line
    std::string args;
    int status;
    std::string out;  // the start of standard output
    std::string err;  // all of standard error
};

std::ostream& operator<<(std::ostream& out, const Start& c) { return out << c.name; }

class WindowStartTest : public ::testing::TestWithParam<Start> {
  protected:
    void SetUp() override { scratch_ = scratchFolder("window-start"); }
    void TearDown() override { std::filesystem::remove_all(scratch_); }

    std::filesystem::path scratch_;
};

TEST_P(WindowStartTest, AnswersOrSaysWhatIsMissingInOneLine) {
    const Start& c = GetParam();
    // In braces, so that a redirection among the arguments stays the program's own.
    const RunResult result =
        run("{ " + c.environment + " " + kWindow + " " + c.args + "; }", scratch_);
    EXPECT_EQ(result.status, c.status);
    if (c.out.empty()) {
        EXPECT_EQ(result.out, "");
    } else {
        EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
    }
    EXPECT_EQ(result.err, c.err);
}

const std::string kWorksWithout = "; pelworth-sheet works without a display\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowStartTest,
    ::testing::Values(
        Start{"Help", kNoDisplay, "--help", 0,
              "Usage: pelworth [--practice | --help | --version]\nOpens the Pelworth window", ""},
        Start{"ShortHelp", kNoDisplay, "-h", 0, "Usage: pelworth", ""},
        Start{"Version", kNoDisplay, "--version", 0, "pelworth " PELWORTH_VERSION "\n", ""},
        Start{"HelpWinsOverVersion", kNoDisplay, "--version --help", 0, "Usage: pelworth", ""},
        Start{"HelpWinsOverPractice", kNoDisplay, "--practice --help", 0, "Usage: pelworth", ""},
        Start{"VersionWinsOverPractice", kNoDisplay, "--practice --version", 0,
              "pelworth " PELWORTH_VERSION "\n", ""},
        Start{"PracticeNeedsADisplay", kNoDisplay, "--practice", 1, "",
              "pelworth: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
              "is set)" +
                  kWorksWithout},
        Start{"UnknownArgument", kNoDisplay, "--colour", 2, "",
              "pelworth: unknown argument '--colour' (see --help)\n"},
        Start{"NoDisplay", kNoDisplay, "", 1, "",
              "pelworth: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
              "is set)" +
                  kWorksWithout},
        Start{"EmptyDisplayIsNoDisplay", kNoDisplay + " DISPLAY=", "", 1, "",
              "pelworth: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
              "is set)" +
                  kWorksWithout},
        // No X server listens on display 4711; Qt finds that out only once it starts.
        Start{"UnreachableDisplay", kNoDisplay + " DISPLAY=:4711", "", 1, "",
              "pelworth: cannot connect to the display ':4711' (DISPLAY)" + kWorksWithout},
        Start{"UnknownPlatform", kNoDisplay + " QT_QPA_PLATFORM=nowhere", "", 1, "",
              "pelworth: the Qt platform 'nowhere' named by QT_QPA_PLATFORM could not start" +
                  kWorksWithout},
        // Help and version that cannot be written are failures, as pelworth-sheet's.
        Start{"HelpToAFullDevice", kNoDisplay, "--help >/dev/full", 1, "",
              "pelworth: cannot write the output: No space left on device\n"},
        Start{"VersionToAFullDevice", kNoDisplay, "--version >/dev/full", 1, "",
              "pelworth: cannot write the output: No space left on device\n"},
        Start{"HelpToAClosedOutput", kNoDisplay, "--help >&-", 1, "",
              "pelworth: cannot write the output: Bad file descriptor\n"},
        // What the environment or the command line holds is shown escaped and cut short, as
        // pelworth-sheet shows it: it can neither break the line nor drive the terminal.
        Start{
            "ControlsInTheDisplay", kNoDisplay + " DISPLAY=\"$(printf '\\033]2;x\\a:0')\"", "", 1,
            "",
            "pelworth: cannot connect to the display '\\x1b]2;x\\x07:0' (DISPLAY)" + kWorksWithout},
        Start{"LineBreakInTheWaylandDisplay",
              kNoDisplay + " WAYLAND_DISPLAY=\"$(printf 'wayland\\n0')\"", "", 1, "",
              "pelworth: cannot open a window on the Wayland display 'wayland\\n0' "
              "(WAYLAND_DISPLAY; is qt6-wayland installed?)" +
                  kWorksWithout},
        Start{"LongDisplayIsCutShort", kNoDisplay + " DISPLAY=\"$(printf '%05000d' 0)\"", "", 1, "",
              "pelworth: cannot connect to the display '" + std::string(60, '0') + "…' (DISPLAY)" +
                  kWorksWithout},
        Start{"ControlsInThePlatform", kNoDisplay + " QT_QPA_PLATFORM=\"$(printf 'no\\033where')\"",
              "", 1, "",
              "pelworth: the Qt platform 'no\\x1bwhere' named by QT_QPA_PLATFORM could not "
              "start" +
                  kWorksWithout},
        Start{"ControlsInAnArgument", kNoDisplay, "\"$(printf -- '--x\\033[2J')\"", 2, "",
              "pelworth: unknown argument '--x\\x1b[2J' (see --help)\n"}));

}  // namespace
}  // namespace pelworth::testing
