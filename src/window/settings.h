#pragma once

#include <QSettings>
#include <QString>

namespace pelworth {

// The window's remembered choices, in a file under the program's own name:
// $XDG_CONFIG_HOME/pelworth/pelworth.conf, that is ~/.config/pelworth/pelworth.conf.
//
// Earlier versions set no organisation name, so Qt kept the choices in
// "~/.config/Unknown Organization/Pelworth.conf". While the new file does not exist yet, the
// old one's choices are copied into it; the old file itself is left as it is, as the user's
// own file, which an earlier version may still read.
class Settings : public QSettings {
  public:
    Settings();

    static QString path();
    static QString earlierPath();
};

}  // namespace pelworth
