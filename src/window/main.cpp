// Pelworth: the drill window.

#include <QApplication>

#include "cell_font.h"
#include "font_notice.h"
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
    pelworth::noticeMissingCharacters(form, pelworth::cellFont());
    return QApplication::exec();
}
