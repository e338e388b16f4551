#include "qt_translations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace pelworth {

bool installQtTranslations(QCoreApplication& application) {
    // qtbase holds the widgets' and print support's texts.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace pelworth
