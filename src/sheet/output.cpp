#include "output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "quoting.h"
#include "worksheet.h"

namespace pelworth::sheet {

using worksheet::kShownName;
using worksheet::printable;

namespace {

constexpr std::size_t kFlushSize = 64UL * 1024;
// Links followed before giving up, as the kernel does.
constexpr int kMaxLinks = 40;
// The longest part of the file's name that goes into the temporary file's name, so that the
// dot and the random suffix still fit into a name the file system allows.
constexpr std::size_t kMaxNameInTemporary = 200;

// The temporary file as the signal handler sees it: a fixed buffer and a flag, all that an
// async-signal-safe handler may touch. One output at a time has a temporary file.
char gTemporary[PATH_MAX];
volatile std::sig_atomic_t gTemporaryExists = 0;

// Removes the temporary file, then ends the process as the signal would have.
extern "C" void removeTemporaryAndDie(int signal) {
    if (gTemporaryExists != 0) ::unlink(gTemporary);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The signals whose default action ends the process, each of which can be caught (SIGKILL
// cannot): a time or size limit, a timer, a closed pipe, a user's signal, a fault. Those that
// stop the process or are ignored by default let the run go on to its end.
sigset_t cleanupSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal :
         {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
          SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
          SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS}) {
        sigaddset(&set, signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
    return set;
}

void installCleanup() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    const sigset_t signals = cleanupSignals();
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        if (sigismember(&signals, signal) != 1) continue;
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        // Only the default action ends the process: a signal ignored by whoever started us
        // (nohup, a background job) or by main (SIGXFSZ) stays ignored, and one with a handler
        // of its own (a sanitizer's, for a fault) keeps it.
        if (current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = removeTemporaryAndDie;
        action.sa_mask = signals;
        ::sigaction(signal, &action, nullptr);
    }
}

// Holds the clean-up signals back while the temporary file and its flag change together.
class SignalsHeld {
  public:
    SignalsHeld() {
        const sigset_t set = cleanupSignals();
        ::sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The descriptor that `path` names when it lies in the process's own descriptor folder
// (/proc/self/fd, where /dev/fd and /dev/stdout lead), -1 for a name there that is no number;
// nothing for a path elsewhere. Such a name is a link to the open file, which opening it anew
// would not share: a file deleted since (whose link reads "… (deleted)"), the position and the
// append mode of a redirection.
std::optional<int> descriptorNamed(const std::string& path) {
    const std::string folder = folderOf(path);
    std::error_code error;
    const auto real = std::filesystem::canonical(folder.empty() ? "." : folder, error);
    if (error) return std::nullopt;
    const bool own = std::ranges::any_of(
        std::array{"/proc/self/fd", "/proc/thread-self/fd"}, [&real](const char* ownFolder) {
            std::error_code unknown;
            return std::filesystem::canonical(ownFolder, unknown) == real && !unknown;
        });
    if (!own) return std::nullopt;
    return worksheet::parseWhole<int>(std::string_view(path).substr(folder.size())).value_or(-1);
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

Output::Output() = default;

Output::Output(const std::string& path) : fd_(-1), name_(printable(path, kShownName)) {
    // "-" is standard output, as it is standard input for --uniforms.
    if (path == "-") {
        name_.clear();
        useDescriptor(STDOUT_FILENO);
        return;
    }

    // The file a write would land on: `path`, or the final target of the links it names (a
    // link that leads nowhere names the file to make). A link may lead to one of the
    // process's own descriptors (/dev/stdout, /dev/fd/3), which is then written as it is.
    target_ = path;
    for (int links = 0;; ++links) {
        if (const auto descriptor = descriptorNamed(target_)) {
            target_.clear();
            useDescriptor(*descriptor);
            return;
        }
        struct stat link {};
        if (::lstat(target_.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
        if (links == kMaxLinks) fail(ELOOP);
        std::string next(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target_.c_str(), next.data(), next.size());
        if (length < 0) fail(errno);
        next.resize(static_cast<std::size_t>(length));
        target_ = next.starts_with('/') ? next : folderOf(target_) + next;
    }

    struct stat status {};
    if (::stat(target_.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) fail(EISDIR);
        if (!S_ISREG(status.st_mode)) {
            target_.clear();
            fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
            if (fd_ < 0) fail(errno);
            return;
        }
        // Replacing a file is writing it: one the user may not write stays as it is.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);
        replaces_ = true;
        mode_ = status.st_mode & 07777;
        owner_ = status.st_uid;
        group_ = status.st_gid;
    } else if (errno != ENOENT) {
        fail(errno);
    }

    const std::string folder = folderOf(target_);
    const std::string name = target_.substr(folder.size(), kMaxNameInTemporary);
    const std::string pattern = folder + "." + name + ".XXXXXX";
    if (pattern.size() >= sizeof gTemporary) fail(ENAMETOOLONG);
    installCleanup();
    int error = 0;
    {
        const SignalsHeld held;
        std::memcpy(gTemporary, pattern.c_str(), pattern.size() + 1);
        fd_ = ::mkostemp(gTemporary, O_CLOEXEC);
        error = errno;
        if (fd_ >= 0) gTemporaryExists = 1;
    }
    if (fd_ >= 0) return;
    target_.clear();
    if (error == ENOENT || error == ENOTDIR) fail(error);
    // The file itself may well be writable: what failed is the folder.
    const std::string shownFolder = folder.size() > 1 ? folder.substr(0, folder.size() - 1)
                                    : folder.empty()  ? "."
                                                      : folder;
    throw OutputError(name_ + ": no temporary file can be made in the folder '" +
                      printable(shownFolder, kShownName) + "': " + std::strerror(error));
}

void Output::useDescriptor(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) fail(EBADF);
    // A duplicate shares the open file with the descriptor, its position and append mode too,
    // and can be closed when the sheet is complete.
    fd_ = ::fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (fd_ < 0) fail(errno);
}

Output::~Output() {
    removeTemporary();
    if (fd_ > 2) ::close(fd_);
}

void Output::fail(int error) const {
    if (name_.empty())
        throw OutputError(std::string("cannot write the output: ") + std::strerror(error));
    throw OutputError(name_ + ": cannot be written: " + std::strerror(error));
}

void Output::write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() < kFlushSize) {
        buffer_ += bytes;
        return;
    }
    flush();
    writeAll(bytes);
}

void Output::flush() {
    const std::string pending = std::exchange(buffer_, {});
    writeAll(pending);
}

void Output::writeAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) fail(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Output::commit() {
    flush();
    if (target_.empty()) {
        if (fd_ > 2) {
            const int closed = ::close(fd_);
            fd_ = -1;
            if (closed != 0) fail(errno);
        }
        return;
    }

    mode_t mode = 0666 & ~currentUmask();
    if (replaces_) {
        // The owner and the group are kept where the process may set them; set-user and
        // set-group bits only with both.
        struct stat made {};
        ::fstat(fd_, &made);
        bool kept = made.st_uid == owner_ && made.st_gid == group_;
        if (!kept) kept = ::fchown(fd_, owner_, group_) == 0;
        if (!kept && made.st_gid != group_) ::fchown(fd_, static_cast<uid_t>(-1), group_);
        mode = kept ? mode_ : mode_ & 0777;
    }
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) fail(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) fail(errno);

    int error = 0;
    {
        const SignalsHeld held;
        if (::rename(gTemporary, target_.c_str()) == 0) {
            gTemporaryExists = 0;
        } else {
            error = errno;
        }
    }
    if (error != 0) fail(error);
    target_.clear();
}

void Output::abandon() noexcept {
    if (!target_.empty()) {
        removeTemporary();
        return;
    }
    try {
        flush();
    } catch (const OutputError&) {
        // The failure that ended the sheet is the one to report.
    }
}

void Output::removeTemporary() noexcept {
    if (target_.empty()) return;
    const SignalsHeld held;
    if (gTemporaryExists != 0) ::unlink(gTemporary);
    gTemporaryExists = 0;
}

}  // namespace pelworth::sheet
