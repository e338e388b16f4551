#include "settings.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace pelworth {

namespace {

// `path`, once the choices an earlier version kept are copied there (when only they exist).
QString withEarlierChoices(const QString& path) {
    if (QFileInfo::exists(path) || !QFileInfo::exists(Settings::earlierPath())) return path;
    const QSettings earlier(Settings::earlierPath(), QSettings::IniFormat);
    QSettings settings(path, QSettings::IniFormat);
    for (const QString& key : earlier.allKeys()) settings.setValue(key, earlier.value(key));
    return path;
}

}  // namespace

Settings::Settings() : QSettings(withEarlierChoices(path()), QSettings::IniFormat) {}

QString Settings::path() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/pelworth/pelworth.conf");
}

QString Settings::earlierPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Unknown Organization/Pelworth.conf");
}

}  // namespace pelworth
