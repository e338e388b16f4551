#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <array>
#include <optional>
#include <vector>

#include "command.h"
#include "levels.h"
#include "worksheet.h"

namespace pelworth {

// A worksheet made from the window: its description in fields, previewed, printed or saved
// as a PDF drawn by the same writer as pelworth-sheet's. The choices, but not the seed, are
// remembered between runs.
class WorksheetDialog : public QDialog {
    Q_OBJECT

  public:
    explicit WorksheetDialog(QWidget* parent = nullptr);

    // The worksheet of the fields. An empty seed field gets a fresh seed, which the field
    // then shows, so that the sheet can be made again. Nothing when no level is chosen, or
    // when the seed field holds no seed (then with a message).
    std::optional<worksheet::Worksheet> worksheet();

    // Writes the current worksheet in `format` to `path`, whole or not at all; a failure is
    // shown in a message box. Returns whether the file was written.
    bool saveAs(const QString& path, worksheet::Format format);

    // Draws the sheet of the current options on `printer`, as the preview and 印刷… do;
    // a failure is shown in a message box. Returns whether the pages were drawn.
    bool paintPages(QPrinter& printer);

    // The file name offered by "PDF で保存…" or "HTML で保存…", with today's date.
    static QString defaultFileName(const QString& suffix = QStringLiteral("pdf"));

    std::array<QCheckBox*, kLevelCount> levelBoxes{};
    QCheckBox* randomBox;   // ランダム: a fresh level before each problem
    QSpinBox* countBox;     // problems per level, or in all at random
    QSpinBox* versionsBox;  // versions A, B, … of the same sheet
    // The lists hold each value's name (worksheet::Choice), which the settings remember.
    QComboBox* keyBox;     // none, answers, worked solutions: worksheet::keyListChoices()
    QLineEdit* titleEdit;  // empty: the default title
    QSpinBox* columnsBox;  //
    QComboBox* spaceBox;   // the room to work: worksheet::spaceChoices()
    QComboBox* sizeBox;    // the size of print: worksheet::sizeChoices()
    QLineEdit* seedEdit;   // empty: a fresh seed
    QLabel* seedNote;      // shown when the seed field refused what was typed or pasted
    QPushButton* previewButton;
    QPushButton* printButton;
    QPushButton* saveButton;
    QPushButton* saveHtmlButton;
    QPushButton* exportButton;  // 書き出し…: for the systems teachers use

  public slots:
    void preview();
    void print();
    void save();
    void saveAsHtml();
    void exportSheet();

  public:
    // The formats 書き出し… offers (those for the systems teachers use), each with its file
    // type as the file dialog names it, from the table of formats.
    struct ExportFormat {
        worksheet::Format format;
        QString filter;
        QString suffix;
    };
    static const std::vector<ExportFormat>& exportFormats();

  private:
    void warn(const QString& what, const std::string& reason);
    void remember() const;
    void recall();
    void enableButtons();
};

}  // namespace pelworth
