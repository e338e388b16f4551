// Pelworth: the drill window, or with --practice the practice window.

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "cell_font.h"
#include "font_notice.h"
#include "form1.h"
#include "launch.h"
#include "practice_window.h"
#include "qt_translations.h"
#include "termination.h"
#include "uniform_source.h"

namespace {

// Help or version on standard output. A full disk or a closed descriptor is a failure, with
// the system's reason, as pelworth-sheet reports it.
int show(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        std::cerr << "pelworth: cannot write the output: " << std::strerror(errno) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pelworth::launch;

    // Help and version come before Qt, which cannot start without a display.
    Request request{};
    try {
        request = parseArguments({argv + 1, argv + argc});
    } catch (const std::invalid_argument& error) {
        std::cerr << "pelworth: " << error.what() << '\n';
        return 2;
    }
    if (request == Request::help) return show(usageText());
    if (request == Request::version) return show("pelworth " PELWORTH_VERSION "\n");

    const DisplayEnvironment environment = displayEnvironment();
    if (const auto missing = missingDisplay(environment)) {
        std::cerr << "pelworth: " << *missing << '\n';
        return 1;
    }
    PlatformStartGuard guard(environment);
    QApplication application(argc, argv);
    guard.started();

    QApplication::setApplicationName(QStringLiteral("Pelworth"));
    QGuiApplication::setDesktopFileName(QStringLiteral(PELWORTH_APP_ID));
    pelworth::installQtTranslations(application);
    pelworth::quitOnTermination();

    // Seeded once from the clock, so that every start gives another sequence of problems.
    pelworth::SeededSource source(pelworth::clockSeed());
    if (request == Request::practice) {
        pelworth::PracticeWindow practice(source);
        practice.show();
        pelworth::noticeMissingCharacters(practice, pelworth::cellFont());
        return QApplication::exec();
    }
    pelworth::Form1 form(source);
    form.show();
    pelworth::noticeMissingCharacters(form, pelworth::cellFont());
    return QApplication::exec();
}
