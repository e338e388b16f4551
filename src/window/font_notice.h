#pragma once

#include <QFont>
#include <QWidget>

namespace pelworth {

// When `font` lacks characters that the window draws (the full-width signs, the kana of the
// labels), says so once on standard error and in a message box over `window`, naming the
// package to install. The box does not block: the window stays usable, if less legible.
// Returns whether anything was missing.
bool noticeMissingCharacters(QWidget& window, const QFont& font);

}  // namespace pelworth
