#pragma once

// What the window program does before its window exists: its options, and a clear line
// instead of Qt's abort when no display can be reached.

#include <QtGlobal>
#include <optional>
#include <string>
#include <vector>

namespace pelworth::launch {

enum class Request { window, practice, help, version };

// Throws std::invalid_argument naming the argument that is not understood.
Request parseArguments(const std::vector<std::string>& args);

std::string usageText();

// The environment that decides where Qt opens its window.
struct DisplayEnvironment {
    std::string platform;  // QT_QPA_PLATFORM
    std::string x11;       // DISPLAY
    std::string wayland;   // WAYLAND_DISPLAY
};

DisplayEnvironment displayEnvironment();

// Why no window can be opened, when that is clear before Qt starts.
std::optional<std::string> missingDisplay(const DisplayEnvironment& environment);

// What to tell the user when Qt's platform failed to start.
std::string platformFailure(const DisplayEnvironment& environment);

// Qt gives up on a platform it cannot start with qFatal, that is with a core dump, after a
// few warnings. While an object of this class lives, Qt's messages are held back, and a
// fatal one ends the program with one line on standard error and status 1. `started()`
// hands the held messages on, as if they had never been held.
class PlatformStartGuard {
  public:
    explicit PlatformStartGuard(DisplayEnvironment environment);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
    PlatformStartGuard(PlatformStartGuard&&) = delete;
    PlatformStartGuard& operator=(PlatformStartGuard&&) = delete;

    void started();

  private:
    QtMessageHandler previous_;
    bool active_ = true;
};

}  // namespace pelworth::launch
