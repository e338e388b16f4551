#pragma once

#include <QCoreApplication>

namespace pelworth {

// Qt's own texts — the buttons of dialogs, the print preview's tools, the file dialog — in
// Japanese whatever the locale, as every text of the program is Japanese. The catalogues come
// from Debian's qt6-translations-l10n; without them Qt's texts stay English. Returns whether
// they were loaded.
bool installQtTranslations(QCoreApplication& application);

}  // namespace pelworth
