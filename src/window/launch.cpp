#include "launch.h"

#include <QMessageLogContext>
#include <QString>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "levels.h"
#include "quoting.h"

namespace pelworth::launch {

using worksheet::quoted;

namespace {

constexpr const char* kWithoutDisplay = "; pelworth-sheet works without a display";

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// A message of Qt's, kept with the parts of its context that a handler reads.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// A message handler is a plain function, so what it needs lives here, for the one guard
// that can exist while QApplication starts.
DisplayEnvironment heldEnvironment;
std::vector<HeldMessage> heldMessages;

const char* orNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

void holdWhilePlatformStarts(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
    if (type == QtFatalMsg) {
        std::cerr << "pelworth: " << platformFailure(heldEnvironment) << '\n';
        // Nothing of the half-built application may run any more: no destructors, no
        // handlers at exit.
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.file == nullptr ? "" : context.file, context.line,
                            context.function == nullptr ? "" : context.function,
                            context.category == nullptr ? "" : context.category, text});
}

}  // namespace

Request parseArguments(const std::vector<std::string>& args) {
    Request request = Request::window;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            request = Request::help;
        } else if (arg == "--version") {
            if (request != Request::help) request = Request::version;
        } else if (arg == "--practice") {
            if (request == Request::window) request = Request::practice;
        } else {
            throw std::invalid_argument("unknown argument " + quoted(arg) + " (see --help)");
        }
    }
    return request;
}

std::string usageText() {
    return R"(Usage: pelworth [--practice | --help | --version]
Opens the Pelworth window: practice problems for linear equations in one unknown,
levels 1 to )" +
           std::to_string(kLevelCount) +
           R"(, each with its answer.

The window needs a desktop session (DISPLAY or WAYLAND_DISPLAY); pelworth-sheet makes
worksheets on the command line without one.

  --practice  open the practice window, in which a pupil answers each problem, is
              told at once whether it is right, and the answers are kept
  --help      show this text
  --version   show the version
)";
}

DisplayEnvironment displayEnvironment() {
    return {environmentValue("QT_QPA_PLATFORM"), environmentValue("DISPLAY"),
            environmentValue("WAYLAND_DISPLAY")};
}

std::optional<std::string> missingDisplay(const DisplayEnvironment& environment) {
    // A named platform such as offscreen may need no display at all; Qt decides.
    if (!environment.platform.empty()) return std::nullopt;
    if (!environment.x11.empty() || !environment.wayland.empty()) return std::nullopt;
    return "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)" +
           std::string(kWithoutDisplay);
}

std::string platformFailure(const DisplayEnvironment& environment) {
    if (!environment.platform.empty()) {
        return "the Qt platform " + quoted(environment.platform) +
               " named by QT_QPA_PLATFORM could not start" + kWithoutDisplay;
    }
    if (!environment.x11.empty()) {
        return "cannot connect to the display " + quoted(environment.x11) + " (DISPLAY)" +
               kWithoutDisplay;
    }
    if (!environment.wayland.empty()) {
        return "cannot open a window on the Wayland display " + quoted(environment.wayland) +
               " (WAYLAND_DISPLAY; is qt6-wayland installed?)" + kWithoutDisplay;
    }
    return *missingDisplay(environment);
}

PlatformStartGuard::PlatformStartGuard(DisplayEnvironment environment) {
    heldEnvironment = std::move(environment);
    heldMessages.clear();
    previous_ = qInstallMessageHandler(holdWhilePlatformStarts);
}

PlatformStartGuard::~PlatformStartGuard() { started(); }

void PlatformStartGuard::started() {
    if (!active_) return;
    active_ = false;
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        previous_(message.type, context, message.text);
    }
}

}  // namespace pelworth::launch
