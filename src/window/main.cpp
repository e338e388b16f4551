// Pelworth: the drill window.

#include <QApplication>

#include "form1.h"
#include "uniform_source.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelworth"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pelworth"));

    // Seeded once from the clock, so that every start gives another sequence of problems.
    pelworth::SeededSource source(pelworth::clockSeed());
    pelworth::Form1 form(source);
    form.show();
    return QApplication::exec();
}
