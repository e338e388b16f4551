// What goes wrong, and what a hostile user may try: each ends in one clear line, the right
// status and the files as they were promised to be.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <system_error>

#include "command.h"
#include "fonts.h"
#include "levels.h"
#include "process.h"
#include "row_name.h"
#include "sheet_cli.h"

namespace pelworth::testing {
namespace {

// The last level, and the first number past it.
const std::string kLast = std::to_string(kLevelCount);
const std::string kPastTheLast = std::to_string(kLevelCount + 1);

// The names of `choices` as the message lists them: "'text', 'json' or 'forms'".
template <typename Value>
std::string quotedNames(std::span<const worksheet::Choice<Value>> choices) {
    std::string names;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) names += i + 1 == choices.size() ? " or " : ", ";
        names += "'" + std::string(choices[i].name) + "'";
    }
    return names;
}

struct BadInput {
    const char* name;
    std::string args;
    std::string uniforms;  // written to u.txt when not empty
    int status;
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const BadInput& c) { return out << c.name; }

class SheetBadInputTest : public SheetCliTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(SheetBadInputTest, OneClearLineAndTheRightStatus) {
    const BadInput& c = GetParam();
    if (!c.uniforms.empty()) writeFile(scratch_ / "u.txt", c.uniforms);
    const RunResult result =
        run("cd " + scratch_.string() + " && " + kSheet + " " + c.args, scratch_);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, "pelworth-sheet: " + c.message + "\n");
    EXPECT_EQ(result.out, "");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "stdout" || name == "stderr" || name == "u.txt" || name == "folder")
            << "left behind: " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetBadInputTest,
    ::testing::Values(
        BadInput{"UnknownOption", "--colour red", "", 2, "unknown option '--colour' (see --help)"},
        BadInput{"LevelOutOfRange", "--level " + kPastTheLast, "", 2,
                 "--level: expected levels from 1 to " + kLast +
                     " such as '3' or '1-3,7,15', or 'random', got '" + kPastTheLast + "'"},
        BadInput{"CountNotANumber", "--count ten", "", 2,
                 "--count: expected a whole number from 1 to 10000, got 'ten'"},
        BadInput{"CountZero", "--count=0", "", 2,
                 "--count: expected a whole number from 1 to 10000, got '0'"},
        BadInput{"SeedNegative", "--seed -1", "", 2,
                 "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        BadInput{"MissingValue", "--level", "", 2, "--level: a value is missing"},
        BadInput{"VersionsPastTheLimit", "--versions 41", "", 2,
                 "--versions: expected a whole number from 1 to 40, got '41'"},
        BadInput{"VersionsOfReplayedValues", "--versions 2 --uniforms u.txt", "0.5\n", 2,
                 "--versions and --uniforms cannot be used together"},
        BadInput{"VersionsPastTheProblemLimit", "--count 10000 --level 1-3 --versions 4", "", 2,
                 "a sheet holds at most 100000 problems, not 120000 (3 levels × --count 10000 × "
                 "--versions 4)"},
        // Apps Script stops a run after six minutes: a script that could not finish is refused.
        BadInput{"FormsPastTheItemLimit", "--format forms --count 201 --level 1,2", "", 2,
                 "--format forms: a script makes at most 400 items, which Apps Script runs "
                 "within its six minutes, not 402; make several scripts of fewer versions or "
                 "problems"},
        BadInput{"UnknownFormat", "--format xml", "", 2,
                 "--format: expected " + quotedNames(worksheet::formatChoices()) + ", got 'xml'"},
        BadInput{"UnknownQuestionType", "--format gift --question-type essay", "", 2,
                 "--question-type: expected 'numerical' or 'shortanswer', got 'essay'"},
        BadInput{"UnknownSpace", "--space wide", "", 2,
                 "--space: expected 'none', 'small' or 'large', got 'wide'"},
        BadInput{"UnknownSize", "--size=huge", "", 2,
                 "--size: expected 'normal' or 'large', got 'huge'"},
        BadInput{"MalformedLevelList", "--level 1-3,,7", "", 2,
                 "--level: expected levels from 1 to " + kLast +
                     " such as '3' or '1-3,7,15', or 'random', got '1-3,,7'"},
        BadInput{"CountTooLarge", "--count 10001", "", 2,
                 "--count: expected a whole number from 1 to 10000, got '10001'"},
        BadInput{"SeedPast64Bits", "--seed 18446744073709551616", "", 2,
                 "--seed: expected a whole number from 0 to 18446744073709551615, got "
                 "'18446744073709551616'"},
        BadInput{"TitleNotUtf8", "--title \"$(printf 'ab\\377c')\"", "", 2,
                 "--title: expected UTF-8 text, got 'ab\\xffc' (byte 3 is not UTF-8)"},
        BadInput{"PdfWithoutOutput", "--format pdf", "", 2, "--format pdf needs --output FILE"},
        BadInput{"OutputFolderMissing", "--output missing/sheet.txt", "", 1,
                 "missing/sheet.txt: cannot be written: No such file or directory"},
        BadInput{"OutputIsAFolder", "--format pdf --output .", "", 1,
                 ".: cannot be written: Is a directory"},
        BadInput{"ValuesRunOutBeforeTheFileIsComplete",
                 "--level 2 --count 2 --format pdf --output sheet.pdf --uniforms u.txt",
                 "0.6875\n0.375\n0.5\n", 1,
                 "u.txt: the uniform values ran out after 3 values, in problem 2 of 2"},
        BadInput{"SeedAndUniforms", "--seed 1 --uniforms u.txt", "0.5\n", 2,
                 "--seed and --uniforms cannot be used together"},
        BadInput{"UnreadableUniforms", "--uniforms missing.txt", "", 1,
                 "missing.txt: cannot be opened for reading: No such file or directory"},
        BadInput{"ValueNotANumber", "--uniforms u.txt", "0.5\nhalf\n", 1,
                 "u.txt:2: 'half' is not a decimal number"},
        BadInput{"ValueOne", "--uniforms u.txt", "0.5\n\n1.0\n", 1,
                 "u.txt:3: 1.0 is outside [0, 1)"},
        BadInput{"ValueNegative", "--uniforms u.txt", "-0.25\n", 1,
                 "u.txt:1: -0.25 is outside [0, 1)"}),
    rowName);

// A signal whose default action ends the process, sent during a run, removes the temporary
// file, and the process ends as the signal would: an interrupt, a hang-up, a CPU-time limit
// (SIGXCPU), a timer, a pipe closed under it, a user's signal. The sheet waits for its values
// from a FIFO, which the test holds open without writing, after it has made its temporary
// file. (The faults, SIGSEGV and its kind, are the sanitizers' in their build.)
struct SignalCase {
    const char* name;
    int signal;
};

std::ostream& operator<<(std::ostream& out, const SignalCase& c) { return out << c.name; }

class SheetSignalTest : public SheetCliTest, public ::testing::WithParamInterface<SignalCase> {
  protected:
    bool temporaryExists() const {
        for (const auto& entry : std::filesystem::directory_iterator(scratch_)) {
            if (entry.path().filename().string().starts_with(".sheet.pdf.")) return true;
        }
        return false;
    }
};

TEST_P(SheetSignalTest, RemovesTheTemporaryFileAndEndsAsTheSignalWould) {
    const int signal = GetParam().signal;
    const auto values = scratch_ / "values", pdf = scratch_ / "sheet.pdf";
    ASSERT_EQ(::mkfifo(values.c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As a shell would start it: the signal neither ignored nor blocked, and no core file.
        std::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::execl(kSheet.c_str(), "pelworth-sheet", "--uniforms", values.c_str(), "--format", "pdf",
                "--output", pdf.c_str(), nullptr);
        ::_exit(127);
    }
    const int writer = ::open(values.c_str(), O_WRONLY);
    // Waits (up to a minute, far longer than it takes) for the temporary file.
    for (int i = 0; i < 6000 && !temporaryExists(); ++i) ::usleep(10'000);
    const bool made = temporaryExists();
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(writer);
    ASSERT_TRUE(made) << "no temporary file appeared";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_FALSE(temporaryExists());
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SheetSignalTest,
    ::testing::Values(SignalCase{"Int", SIGINT}, SignalCase{"Term", SIGTERM},
                      SignalCase{"Hup", SIGHUP}, SignalCase{"Quit", SIGQUIT},
                      SignalCase{"CpuTimeLimit", SIGXCPU}, SignalCase{"Alarm", SIGALRM},
                      SignalCase{"VirtualTimer", SIGVTALRM}, SignalCase{"Profiler", SIGPROF},
                      SignalCase{"User1", SIGUSR1}, SignalCase{"User2", SIGUSR2},
                      SignalCase{"BrokenPipe", SIGPIPE}, SignalCase{"Poll", SIGIO},
                      SignalCase{"RealTime", SIGRTMIN}),
    rowName);

// What a hostile user may try: odd files, devices, links, permissions, limits and values.
// Each case is a shell script run in a scratch folder with pelworth-sheet on the PATH, after
// a setup script; afterwards a shell test of the folder holds, and no temporary file is left.
enum class Needs {
    nothing,
    root,               // device nodes and files of another owner
    noPrivileges,       // permissions, which root ignores: run as nobody when the test is root
    latinFonts,         // a font configuration without Japanese fonts
    noFontHasTheTitle,  // no installed font has U+0F40 and U+20000, as with Debian's fonts
};

// Some installed font has U+0F40 (Tibetan) or U+20000 (a CJK ideograph past the BMP).
bool someFontHasTheTitle() {
    return std::system("fc-list :charset=f40 | grep -q . || fc-list :charset=20000 | grep -q .") ==
           0;
}

struct Hostile {
    const char* name;
    std::string setup;
    std::string env;      // exported before the command
    std::string command;  // in the scratch folder
    int status;
    std::string message;  // in the one line on standard error; empty: nothing there
    std::string after;    // a shell test in the scratch folder afterwards
    Needs needs = Needs::nothing;
};

std::ostream& operator<<(std::ostream& out, const Hostile& c) { return out << c.name; }

class SheetHostileTest : public SheetCliTest, public ::testing::WithParamInterface<Hostile> {};

// A copy of the program that every user may run, for the cases run as nobody: the build
// folder may lie where only its owner can reach it (a clone in root's 0700 home). The copy
// needs nothing beside it: the pages' assets are built in, the libraries are the system's.
class ProgramForEveryone {
  public:
    ProgramForEveryone() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "pelworth-sheet-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), folder);
        folder_ = folder;
        const auto program = folder_ / "pelworth-sheet";
        std::filesystem::copy_file(kSheet, program);
        using std::filesystem::perms;
        const perms everyone = perms::owner_all | perms::group_read | perms::group_exec |
                               perms::others_read | perms::others_exec;
        std::filesystem::permissions(folder_, everyone);
        std::filesystem::permissions(program, everyone);
    }
    ~ProgramForEveryone() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ProgramForEveryone(const ProgramForEveryone&) = delete;
    ProgramForEveryone& operator=(const ProgramForEveryone&) = delete;

    std::string folder() const { return folder_.string(); }

  private:
    std::filesystem::path folder_;
};

TEST_P(SheetHostileTest, EndsInOneLineAndLeavesTheFilesAsPromised) {
    const Hostile& c = GetParam();
    const bool root = ::geteuid() == 0;
    if (c.needs == Needs::root && !root) GTEST_SKIP() << "needs root: " << c.setup;
    if (c.needs == Needs::latinFonts && latinFontsOnly(scratch_).empty()) {
        GTEST_SKIP() << "needs DejaVu Sans (fonts-dejavu-core) for a font set without Japanese";
    }
    if (c.needs == Needs::noFontHasTheTitle && someFontHasTheTitle()) {
        GTEST_SKIP() << "a font here has U+0F40 or U+20000";
    }
    const std::string folder = "cd " + scratch_.string() + " && ";
    writeFile(scratch_ / "setup.sh", c.setup + "\n");
    const RunResult prepared = run(folder + "sh setup.sh", scratch_);
    if (prepared.status != 0 && c.needs == Needs::root) {
        GTEST_SKIP() << "this machine does not allow '" << c.setup << "': " << prepared.err;
    }
    ASSERT_EQ(prepared.status, 0) << prepared.err;
    const bool asNobody = c.needs == Needs::noPrivileges && root;
    std::optional<ProgramForEveryone> copy;
    if (asNobody) copy.emplace();
    writeFile(scratch_ / "run.sh", "export PATH=" + (copy ? copy->folder() : sheetFolder()) +
                                       ":$PATH " + c.env + "\n" + c.command + "\n");
    const std::string user = asNobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const RunResult result = run(folder + user + "sh run.sh", scratch_);

    EXPECT_EQ(result.status, c.status) << result.err;
    if (c.message.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_TRUE(result.err.starts_with("pelworth-sheet: ")) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    if (!c.after.empty()) {
        EXPECT_EQ(std::system((folder + "{ " + c.after + "; } >/dev/null 2>&1").c_str()), 0)
            << c.after;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             scratch_, std::filesystem::directory_options::skip_permission_denied)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("."))
            << "left behind: " << entry.path();
    }
}

// Every level, 3000 times over.
constexpr int kTimesOver = 3000;
const std::string kLevelsPastTheLimit = [] {
    std::string list = "1-" + kLast;
    for (int i = 1; i < kTimesOver; ++i) list += ",1-" + kLast;
    return list;
}();

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetHostileTest,
    ::testing::Values(
        // Output files
        Hostile{"DeviceIsWrittenStraightThrough", "mknod full c 1 7", "",
                "pelworth-sheet --output full", 1,
                "full: cannot be written: No space left on device", "test -c full", Needs::root},
        Hostile{"NullDeviceStaysADevice", "mknod null c 1 3", "", "pelworth-sheet --output null", 0,
                "", "test -c null", Needs::root},
        Hostile{"FifoIsWrittenStraightThrough", "mkfifo pipe", "",
                "pelworth-sheet --output pipe --count 2 & cat pipe >read.txt; wait $!", 0, "",
                "test -p pipe && grep '^# pelworth-sheet' read.txt"},
        Hostile{"StandardOutputByName", "", "", "pelworth-sheet --output /dev/stdout --count 2", 0,
                "", "test -L /dev/stdout && grep '^# pelworth-sheet' stdout"},
        Hostile{"DescriptorPathIntoAPipe", "", "",
                "pelworth-sheet --output /dev/fd/1 --count 2 | cat >piped.txt", 0, "",
                "grep '^# pelworth-sheet' piped.txt"},
        // A descriptor by name is written where it stands: what comes before and after the
        // sheet stays, in order. The sheet to compare with (whose header records the same
        // --output) is written into a pipe, where a descriptor's name always wrote straight
        // through.
        Hostile{"AppendedByName", "echo before >log.txt", "",
                "pelworth-sheet --seed 7 --output /dev/stdout >>log.txt", 0, "",
                "{ echo before; " + kSheet + " --seed 7 --output /dev/stdout; } | cmp - log.txt"},
        Hostile{"BetweenHeaderAndFooter", "", "",
                "{ echo header; pelworth-sheet --seed 7 --output /dev/stdout; echo footer; } "
                ">made.txt",
                0, "",
                "{ echo header; " + kSheet +
                    " --seed 7 --output /dev/stdout; echo footer; } | cmp - made.txt"},
        Hostile{"DescriptorThree", "", "",
                "{ echo header >&3; pelworth-sheet --seed 7 --output /dev/fd/3; echo footer >&3; "
                "} 3>made.txt",
                0, "",
                "{ echo header; " + kSheet +
                    " --seed 7 --output /dev/fd/3 3>&1; echo footer; } | cmp - made.txt"},
        Hostile{"ProcDescriptorAppended", "echo before >log.txt", "",
                "{ pelworth-sheet --seed 7 --output /proc/self/fd/4; echo after >&4; } 4>>log.txt",
                0, "",
                "{ echo before; " + kSheet +
                    " --seed 7 --output /proc/self/fd/4 4>&1; echo after; } | cmp - log.txt"},
        Hostile{
            "DeletedStandardOutput", "", "",
            "exec 3>gone.txt 4<gone.txt && rm gone.txt && "
            "pelworth-sheet --seed 7 --output /dev/stdout >&3 && cat <&4 >kept.txt",
            0, "",
            kSheet + " --seed 7 --output /dev/stdout | cmp - kept.txt && ! ls | grep -q deleted"},
        Hostile{"DashIsStandardOutput", "", "", "pelworth-sheet --seed 7 --output - >made.txt", 0,
                "", "test ! -e - && " + kSheet + " --seed 7 --output - | cmp - made.txt"},
        Hostile{"ReadOnlyDescriptor", "", "", "pelworth-sheet --output /dev/stdin </dev/null", 1,
                "/dev/stdin: cannot be written: Bad file descriptor", ""},
        Hostile{"LinkIsFollowedAndStays", "printf old >real.txt && ln -s real.txt link.txt", "",
                "pelworth-sheet --output link.txt", 0, "",
                "test -L link.txt && grep '^# pelworth-sheet' real.txt"},
        Hostile{"LinkToNothingMakesItsTarget", "ln -s made.txt link.txt", "",
                "pelworth-sheet --output link.txt", 0, "", "test -L link.txt && test -f made.txt"},
        Hostile{"ModeIsKept", "printf old >private.txt && chmod 600 private.txt", "",
                "pelworth-sheet --output private.txt", 0, "",
                "test $(stat -c %a private.txt) = 600 && grep pelworth private.txt"},
        Hostile{"OwnerAndGroupAreKept",
                "printf old >theirs.txt && chown 65534:65534 theirs.txt && chmod 640 theirs.txt",
                "", "pelworth-sheet --output theirs.txt", 0, "",
                "test $(stat -c %u:%g:%a theirs.txt) = 65534:65534:640", Needs::root},
        Hostile{"LinkLoop", "ln -s a b && ln -s b a", "", "pelworth-sheet --output a", 1,
                "a: cannot be written: Too many levels of symbolic links", "test -L a"},
        Hostile{"NameTooLong", "", "", "pelworth-sheet --output " + std::string(300, 'n'), 1,
                "cannot be written: File name too long", ""},
        Hostile{"FolderNotSearchable", "mkdir locked && chmod 0 locked", "",
                "pelworth-sheet --output locked/sheet.txt", 1,
                "locked/sheet.txt: cannot be written: Permission denied", "", Needs::noPrivileges},
        Hostile{"FolderNotWritable",
                "mkdir shared && printf old >shared/sheet.txt && chmod 666 shared/sheet.txt && "
                "chmod 555 shared",
                "", "pelworth-sheet --output shared/sheet.txt", 1,
                "shared/sheet.txt: no temporary file can be made in the folder 'shared': "
                "Permission denied",
                "grep old shared/sheet.txt", Needs::noPrivileges},
        Hostile{"ReadOnlyFileStays",
                "mkdir open && chmod 777 open && printf old >open/kept.txt && "
                "chmod 444 open/kept.txt",
                "", "pelworth-sheet --output open/kept.txt", 1,
                "open/kept.txt: cannot be written: Permission denied", "grep old open/kept.txt",
                Needs::noPrivileges},
        Hostile{"FailedWriteLeavesNothing", "", "",
                "ulimit -f 1; pelworth-sheet --count 100 --output big.txt", 1,
                "big.txt: cannot be written: File too large", "test ! -e big.txt"},
        Hostile{"FullStandardOutput", "", "", "pelworth-sheet >/dev/full", 1,
                "cannot write the output: No space left on device", ""},
        Hostile{"HelpToAFullDevice", "", "", "pelworth-sheet --help >/dev/full", 1,
                "cannot write the output: No space left on device", ""},
        Hostile{"VersionToAFullDevice", "", "", "pelworth-sheet --version >/dev/full", 1,
                "cannot write the output: No space left on device", ""},
        // Bounded work
        Hostile{"TooManyProblems", "", "",
                "pelworth-sheet --uniforms /dev/null --count 10000 --level " + kLevelsPastTheLimit,
                2,
                "a sheet holds at most 100000 problems, not " +
                    std::to_string(kTimesOver* kLevelCount * 10000) + " (" +
                    std::to_string(kTimesOver* kLevelCount) + " levels × --count 10000)",
                ""},
        Hostile{"EndlessValues", "", "",
                "yes 0.6 | pelworth-sheet --uniforms - --count 3 --format json >made.txt", 0, "",
                "test $(wc -l <made.txt) = 3"},
        Hostile{"OneEndlessLine", "", "", "pelworth-sheet --uniforms /dev/zero", 1,
                "/dev/zero:1: the line is longer than 100 characters", ""},
        Hostile{"LongLineNamesItsNumber", "printf '0.6\\n\\n0.%0200d\\n' 0 >u.txt", "",
                "pelworth-sheet --uniforms u.txt", 1,
                "u.txt:3: the line is longer than 100 characters", ""},
        // A byte-order mark, as editors on Windows write it, before the first value only.
        Hostile{"ByteOrderMarkIsSkipped", "printf '\\357\\273\\2770.25\\n0.6\\n' >u.txt", "",
                "pelworth-sheet --uniforms u.txt --count 1 --format json >made.txt", 0, "",
                "grep -qF '\"lines\":[\" 4x＝－40\"],\"answer\":\" x＝－10\"' made.txt"},
        Hostile{"ByteOrderMarkOnStandardInput", "", "",
                "printf '\\357\\273\\2770.25\\n0.6\\n' | pelworth-sheet --uniforms - --count 1 "
                "--format json >made.txt",
                0, "", "grep -q '\"x\":-10}' made.txt"},
        Hostile{"ByteOrderMarkOnlyAtTheStart", "printf '0.25\\n\\357\\273\\2770.6\\n' >u.txt", "",
                "pelworth-sheet --uniforms u.txt --count 1", 1, "u.txt:2: '", ""},
        Hostile{"ValuesPastTheSheetAreNotRead", "printf '0.6\\n0.6\\nhalf\\n' >u.txt", "",
                "pelworth-sheet --uniforms u.txt --count 1", 0, "", ""},
        // Honest results and messages
        Hostile{"NoJapaneseFont", "", "FONTCONFIG_FILE=$PWD/fonts.conf",
                "pelworth-sheet --format pdf --output sheet.pdf", 1,
                "which the sheet draws; install the package fonts-ipafont-gothic",
                "test ! -e sheet.pdf", Needs::latinFonts},
        // Qt cannot make its runtime folder in a TMPDIR or XDG_RUNTIME_DIR that is no folder;
        // the sheet needs none, and Qt's note about it is hidden.
        Hostile{"TmpdirNoFolder", "printf x >file", "TMPDIR=$PWD/file XDG_RUNTIME_DIR=",
                "pelworth-sheet --format pdf --output sheet.pdf", 0, "", "test -s sheet.pdf"},
        Hostile{"RuntimeDirNoFolder", "printf x >file", "XDG_RUNTIME_DIR=$PWD/file/run",
                "pelworth-sheet --format pdf --output sheet.pdf", 0, "", "test -s sheet.pdf"},
        Hostile{"NoFontAtAll",
                "printf '<?xml version=\"1.0\"?><fontconfig><cachedir>%s/font-cache</cachedir>"
                "</fontconfig>\\n' \"$PWD\" >empty.conf",
                "FONTCONFIG_FILE=$PWD/empty.conf", "pelworth-sheet --format pdf --output sheet.pdf",
                1, "no font is installed for '", "test ! -e sheet.pdf"},
        Hostile{"TitleThatNoFontHas", "", "",
                "pelworth-sheet --format pdf --output sheet.pdf --title \"$(printf "
                "'\\340\\275\\200 \\360\\240\\200\\200')\"",
                1,
                "no installed font has 'ཀ𠀀', which the title (or the command in the footer) "
                "draws; use other characters or install a font that has them",
                "test ! -e sheet.pdf", Needs::noFontHasTheTitle},
        Hostile{"TitleOnOneLineInText", "", "",
                "pelworth-sheet --count 1 --title \"$(printf 'a\\nb\\033[2Jc')\" >sheet.txt", 0, "",
                R"sh(test "$(head -n 1 sheet.txt)" = )sh"
                R"sh("$(printf '\342\201\250a b [2Jc\342\201\251')（レベル 1）" )sh"
                R"sh(&& ! grep -q "$(printf '\033')" sheet.txt)sh"},
        Hostile{"RightToLeftTitleInText", "", "",
                "pelworth-sheet --count 1 --title \"$(printf 'abc\\342\\200\\256def')\" >sheet.txt",
                0, "",
                R"sh(test "$(head -n 1 sheet.txt)" = )sh"
                R"sh("$(printf '\342\201\250abc\342\200\256def\342\201\251')（レベル 1）")sh"},
        Hostile{"AnswersTakesNoValue", "", "", "pelworth-sheet --answers=no", 2,
                "--answers: takes no value, got '--answers=no'", ""},
        Hostile{"HelpTakesNoValue", "", "", "pelworth-sheet --help=x", 2,
                "--help: takes no value, got '--help=x'", ""},
        Hostile{"VersionTakesNoValue", "", "", "pelworth-sheet --version=9", 2,
                "--version: takes no value, got '--version=9'", ""},
        Hostile{"LineBreakInAValue", "", "", "pelworth-sheet --level \"$(printf '1\\n2')\"", 2,
                "or 'random', got '1\\n2'", ""},
        Hostile{"ControlsInAValuesFile", "printf '\\033[2J\\rx\\000y\\n' >u.txt", "",
                "pelworth-sheet --uniforms u.txt", 1,
                "u.txt:1: '\\x1b[2J\\rx\\x00y' is not a decimal number", ""},
        Hostile{"LongValueIsCutShort", "", "", "pelworth-sheet --count " + std::string(1000, '9'),
                2, "got '" + std::string(60, '9') + "…'", ""},
        Hostile{"UnderflowIsZero", "printf '1e-400\\n0.6\\n' >u.txt", "",
                "pelworth-sheet --uniforms u.txt --count 1 --format json", 0, "",
                "grep '\"level\":1' stdout"},
        Hostile{"RoundsToOne", "printf '0.9999999999999999999\\n' >u.txt", "",
                "pelworth-sheet --uniforms u.txt", 1,
                "u.txt:1: 0.9999999999999999999 rounds to 1, which is not below 1", ""},
        Hostile{"OneValue", "printf '0.6\\n' >u.txt", "", "pelworth-sheet --uniforms u.txt", 1,
                "u.txt: the uniform values ran out after 1 value, in problem 1 of 10", ""}),
    rowName);

}  // namespace
}  // namespace pelworth::testing
