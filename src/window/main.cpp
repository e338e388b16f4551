// Pelworth: the drill window, or with --practice the practice window.

#include <QApplication>
#include <iostream>
#include <stdexcept>

#include "cell_font.h"
#include "font_notice.h"
#include "form1.h"
#include "launch.h"
#include "practice_window.h"
#include "qt_translations.h"
#include "uniform_source.h"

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
    if (request == Request::help) {
        std::cout << usageText();
        return 0;
    }
    if (request == Request::version) {
        std::cout << "pelworth " PELWORTH_VERSION "\n";
        return 0;
    }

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
