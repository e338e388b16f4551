#include "font_notice.h"

#include <QMessageBox>
#include <iostream>

#include "cell_font.h"

namespace pelworth {

bool noticeMissingCharacters(QWidget& window, const QFont& font) {
    const QString missing = missingCharacters(
        font, QStringLiteral("0123456789x().＋－＝レベル【】最大ランダム出題式をコピー"));
    if (missing.isEmpty()) return false;
    const QString message = missingFontMessage(
        font, missing,
        QStringLiteral("the window draws: the signs show as empty boxes and stacked fractions "
                       "fall out of line"));
    std::cerr << "pelworth: " << message.toStdString() << '\n';
    QString sentence = message + QLatin1Char('.');
    sentence[0] = sentence[0].toUpper();
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Pelworth"), sentence,
                                QMessageBox::Ok, &window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return true;
}

}  // namespace pelworth
