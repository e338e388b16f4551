#include "worksheet_dialog.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QValidator>
#include <initializer_list>
#include <span>

#include "command.h"
#include "pdf_writer.h"
#include "settings.h"
#include "sheet.h"
#include "uniform_source.h"
#include "writers.h"

namespace pelworth {

namespace {

// Keys of the remembered choices.
const QString kLevels = QStringLiteral("worksheet/levels");
const QString kRandom = QStringLiteral("worksheet/random");
const QString kCount = QStringLiteral("worksheet/count");
const QString kVersions = QStringLiteral("worksheet/versions");
const QString kKey = QStringLiteral("worksheet/key");
const QString kTitle = QStringLiteral("worksheet/title");
const QString kColumns = QStringLiteral("worksheet/columns");
const QString kSpace = QStringLiteral("worksheet/space");
const QString kSize = QStringLiteral("worksheet/size");

// A list of `choices`, each item labelled as the table labels it and holding the value's name,
// which the settings remember: a name, unlike an index, keeps its meaning when a table grows.
template <typename Value>
QComboBox* choiceBox(std::span<const worksheet::Choice<Value>> choices) {
    auto* box = new QComboBox;
    for (const worksheet::Choice<Value>& choice : choices) {
        box->addItem(QString::fromUtf8(choice.label.data(), qsizetype(choice.label.size())),
                     QString::fromUtf8(choice.name.data(), qsizetype(choice.name.size())));
    }
    return box;
}

// The value of the item chosen in a box of choiceBox(choices).
template <typename Value>
Value chosenValue(const QComboBox* box, std::span<const worksheet::Choice<Value>> choices,
                  Value otherwise) {
    return worksheet::choiceNamed(choices, box->currentData().toString().toStdString())
        .value_or(otherwise);
}

// Chooses the value that `settings` keeps under `key`, or `standard`. Earlier versions kept the
// item's index, which was the value of the enumeration; such a number is read once, in the
// order the values had then, and kept again as the value's name.
template <typename Value>
void recallChoice(Settings& settings, const QString& key, QComboBox* box,
                  std::span<const worksheet::Choice<Value>> choices, Value standard,
                  std::initializer_list<Value> earlierOrder) {
    const QString kept = settings.value(key).toString();
    Value value = standard;
    bool isIndex = false;
    const int index = kept.toInt(&isIndex);
    if (isIndex) {
        if (index >= 0 && index < int(earlierOrder.size())) value = earlierOrder.begin()[index];
        settings.setValue(
            key, QString::fromStdString(std::string(worksheet::choiceName(choices, value))));
    } else if (const auto named = worksheet::choiceNamed(choices, kept.toStdString())) {
        value = *named;
    }
    const std::string_view name = worksheet::choiceName(choices, value);
    box->setCurrentIndex(box->findData(QString::fromUtf8(name.data(), qsizetype(name.size()))));
}

// A file dialog's filter of `format`: "Moodle GIFT (*.txt)", by the extension's last part.
QString filterOf(worksheet::Format format) {
    const worksheet::FormatFile& file = worksheet::formatFile(format);
    const std::string_view extension = file.extension.substr(file.extension.rfind('.') + 1);
    return QStringLiteral("%1 (*.%2)")
        .arg(QString::fromUtf8(file.fileType.data(), qsizetype(file.fileType.size())),
             QString::fromUtf8(extension.data(), qsizetype(extension.size())));
}

QString extensionOf(worksheet::Format format) {
    const std::string_view extension = worksheet::formatFile(format).extension;
    return QString::fromUtf8(extension.data(), qsizetype(extension.size()));
}

QSpinBox* spinBox(int lowest, int highest, int value) {
    auto* box = new QSpinBox;
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

// Exactly the seeds of the command line's --seed, 0 to 2^64 - 1, or nothing for a fresh one.
// Typing or pasting anything else is refused as a whole, so the field never holds a number
// that would have to be replaced.
class SeedValidator : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*position*/) const override {
        return input.isEmpty() || worksheet::parseSeed(input.toStdString()) ? Acceptable : Invalid;
    }
};

const QString kSeedRange = QStringLiteral(
    "シードは 0 から 18446744073709551615 までの整数です。空欄なら新しい問題になります。");

// A sheet made here records the command line that makes the same sheet in the same format,
// into a file of the name it is saved under: the file's own name, which the command makes in
// the folder it runs in, so that a sheet handed out does not show the teacher's folders.
worksheet::Remake remakeAs(worksheet::Format format, const QString& path) {
    return [format,
            name = QFileInfo(path).fileName().toStdString()](const worksheet::Worksheet& made) {
        return worksheet::sheetCommand(made, format, std::nullopt, name);
    };
}

}  // namespace

WorksheetDialog::WorksheetDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("プリントを作る"));

    auto* levels = new QGroupBox(QStringLiteral("レベル"));
    auto* grid = new QGridLayout(levels);
    // The levels six to a row, and ランダム on a row of its own under them.
    constexpr int kColumns = 6;
    for (int level = 1; level <= kLevelCount; ++level) {
        auto* box = new QCheckBox(QString::number(level));
        levelBoxes[static_cast<std::size_t>(level - 1)] = box;
        grid->addWidget(box, (level - 1) / kColumns, (level - 1) % kColumns);
        connect(box, &QCheckBox::toggled, this, &WorksheetDialog::enableButtons);
    }
    randomBox = new QCheckBox(QStringLiteral("ランダム"));
    grid->addWidget(randomBox, (kLevelCount + kColumns - 1) / kColumns, 0, 1, kColumns);
    // At random a fresh level is picked before each problem: the listed levels do not count.
    connect(randomBox, &QCheckBox::toggled, this, [this](bool random) {
        for (QCheckBox* box : levelBoxes) box->setEnabled(!random);
        enableButtons();
    });

    countBox = spinBox(1, 100, worksheet::kDefaultCount);
    versionsBox = spinBox(1, worksheet::kMaxVersions, 1);
    keyBox = choiceBox(worksheet::keyListChoices());
    titleEdit = new QLineEdit;
    titleEdit->setPlaceholderText(
        QString::fromUtf8(worksheet::kDefaultTitle.data(), worksheet::kDefaultTitle.size()));
    columnsBox = spinBox(1, worksheet::kMaxColumns, worksheet::kDefaultPdfColumns);
    // The most a level's problems take: a level too wide for them takes fewer.
    columnsBox->setToolTip(
        QStringLiteral("各レベルの問題は、この数までで全部が入るいちばん多い列に並びます。"));
    spaceBox = choiceBox(worksheet::spaceChoices());
    sizeBox = choiceBox(worksheet::sizeChoices());
    seedEdit = new QLineEdit;
    seedEdit->setPlaceholderText(QStringLiteral("空欄: 新しい問題"));
    seedEdit->setValidator(new SeedValidator(this));
    // What the field refused is said beside it; the next edit it takes clears the note.
    seedNote = new QLabel(kSeedRange);
    seedNote->setWordWrap(true);
    seedNote->hide();
    connect(seedEdit, &QLineEdit::inputRejected, seedNote, &QWidget::show);
    connect(seedEdit, &QLineEdit::textChanged, seedNote,
            [this] { seedNote->setVisible(!seedEdit->hasAcceptableInput()); });

    auto* form = new QFormLayout;
    // Every field can be reached from the keyboard: Alt and the letter of its label.
    form->addRow(QStringLiteral("問題数 (レベルごと)(&N)"), countBox);
    form->addRow(QStringLiteral("版の数 (A, B, …)(&V)"), versionsBox);
    form->addRow(QStringLiteral("解答(&K)"), keyBox);
    form->addRow(QStringLiteral("題名(&T)"), titleEdit);
    form->addRow(QStringLiteral("列の数 (最大)(&C)"), columnsBox);
    form->addRow(QStringLiteral("計算の余白(&W)"), spaceBox);
    form->addRow(QStringLiteral("文字の大きさ(&Z)"), sizeBox);
    form->addRow(QStringLiteral("シード(&D)"), seedEdit);

    previewButton = new QPushButton(QStringLiteral("プレビュー"));
    printButton = new QPushButton(QStringLiteral("印刷…"));
    saveButton = new QPushButton(QStringLiteral("PDF で保存…"));
    saveHtmlButton = new QPushButton(QStringLiteral("HTML で保存…"));
    exportButton = new QPushButton(QStringLiteral("書き出し…"));
    previewButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
    printButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    saveButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    saveHtmlButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_H));
    exportButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_E));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    buttons->addButton(previewButton, QDialogButtonBox::ActionRole);
    buttons->addButton(printButton, QDialogButtonBox::ActionRole);
    buttons->addButton(saveButton, QDialogButtonBox::ActionRole);
    buttons->addButton(saveHtmlButton, QDialogButtonBox::ActionRole);
    buttons->addButton(exportButton, QDialogButtonBox::ActionRole);
    connect(previewButton, &QPushButton::clicked, this, &WorksheetDialog::preview);
    connect(printButton, &QPushButton::clicked, this, &WorksheetDialog::print);
    connect(saveButton, &QPushButton::clicked, this, &WorksheetDialog::save);
    connect(saveHtmlButton, &QPushButton::clicked, this, &WorksheetDialog::saveAsHtml);
    connect(exportButton, &QPushButton::clicked, this, &WorksheetDialog::exportSheet);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(levels);
    layout->addLayout(form);
    layout->addWidget(seedNote);
    layout->addWidget(buttons);

    recall();
    enableButtons();
    levelBoxes[0]->setFocus();
}

std::optional<worksheet::Worksheet> WorksheetDialog::worksheet() {
    worksheet::Worksheet chosen;
    if (randomBox->isChecked()) {
        chosen.levels = worksheet::LevelList::random();
    } else {
        std::vector<int> levels;
        for (int level = 1; level <= kLevelCount; ++level) {
            if (levelBoxes[static_cast<std::size_t>(level - 1)]->isChecked()) {
                levels.push_back(level);
            }
        }
        if (levels.empty()) return std::nullopt;
        chosen.levels = worksheet::LevelList::of(levels);
    }
    chosen.count = countBox->value();
    chosen.versions = versionsBox->value();
    chosen.key = chosenValue(keyBox, worksheet::keyListChoices(), worksheet::Key::none);
    if (!titleEdit->text().isEmpty()) chosen.title = titleEdit->text().toStdString();
    chosen.columns = columnsBox->value();
    chosen.space = chosenValue(spaceBox, worksheet::spaceChoices(), worksheet::Space::small);
    chosen.size = chosenValue(sizeBox, worksheet::sizeChoices(), worksheet::PrintSize::normal);
    if (seedEdit->text().isEmpty()) {
        chosen.seed = clockSeed();
        seedEdit->setText(QString::number(*chosen.seed));
    } else if (const auto seed = worksheet::parseSeed(seedEdit->text().toStdString())) {
        chosen.seed = *seed;
    } else {
        // Only a text set from outside gets past the validator; it stays for the user to mend.
        seedNote->show();
        warn(QStringLiteral("プリントを作れませんでした。"), kSeedRange.toStdString());
        return std::nullopt;
    }
    remember();
    return chosen;
}

QString WorksheetDialog::defaultFileName(const QString& suffix) {
    return QStringLiteral("プリント_%1.%2").arg(QDate::currentDate().toString(Qt::ISODate), suffix);
}

bool WorksheetDialog::saveAs(const QString& path, worksheet::Format format) {
    const auto chosen = worksheet();
    if (!chosen) return false;
    try {
        worksheet::StringSink sink;
        const worksheet::Remake remake = remakeAs(format, path);
        worksheet::makeVersions(*chosen, remake,
                                *worksheet::makeWriter(format, *chosen, remake, sink));
        // Through a temporary file renamed into place: a failure leaves nothing half-written.
        QSaveFile file(path);
        const auto size = static_cast<qint64>(sink.bytes().size());
        if (!file.open(QIODevice::WriteOnly) || file.write(sink.bytes().data(), size) != size ||
            !file.commit()) {
            throw std::runtime_error(file.errorString().toStdString());
        }
        return true;
    } catch (const std::exception& error) {
        warn(QStringLiteral("%1 を保存できませんでした。")
                 .arg(QString::fromStdString(worksheet::formatName(format)).toUpper()),
             error.what());
        return false;
    }
}

bool WorksheetDialog::paintPages(QPrinter& printer) {
    const auto chosen = worksheet();
    if (!chosen) return false;
    try {
        printer.setPageSize(QPageSize(QPageSize::A4));
        // A printed sheet records the file a PDF of it is printed to, or would be saved as.
        const QString file = printer.outputFileName();
        const worksheet::Remake remake =
            remakeAs(worksheet::Format::pdf, file.isEmpty() ? defaultFileName() : file);
        worksheet::drawPages(worksheet::makeVersions(*chosen, remake), *chosen, remake, printer);
        return true;
    } catch (const std::exception& error) {
        warn(QStringLiteral("プリントを作れませんでした。"), error.what());
        return false;
    }
}

// A message of its own that does not block the dialog, so that it can be read and closed
// like any window.
void WorksheetDialog::warn(const QString& what, const std::string& reason) {
    auto* box =
        new QMessageBox(QMessageBox::Warning, windowTitle(),
                        what + '\n' + QString::fromStdString(reason), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void WorksheetDialog::preview() {
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* device) { paintPages(*device); });
    dialog.exec();
}

void WorksheetDialog::print() {
    QPrinter printer;
    // Without a printer Qt's dialog still offers printing to a file.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) paintPages(printer);
}

void WorksheetDialog::save() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("PDF で保存"), defaultFileName(extensionOf(worksheet::Format::pdf)),
        filterOf(worksheet::Format::pdf));
    if (!path.isEmpty()) saveAs(path, worksheet::Format::pdf);
}

void WorksheetDialog::saveAsHtml() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("HTML で保存"), defaultFileName(extensionOf(worksheet::Format::html)),
        filterOf(worksheet::Format::html));
    if (!path.isEmpty()) saveAs(path, worksheet::Format::html);
}

const std::vector<WorksheetDialog::ExportFormat>& WorksheetDialog::exportFormats() {
    static const std::vector<ExportFormat> formats = [] {
        std::vector<ExportFormat> made;
        for (const worksheet::Choice<worksheet::Format>& format : worksheet::formatChoices()) {
            if (worksheet::formatFile(format.value).forSystems) {
                made.push_back({format.value, filterOf(format.value), extensionOf(format.value)});
            }
        }
        return made;
    }();
    return formats;
}

void WorksheetDialog::exportSheet() {
    QStringList filters;
    for (const ExportFormat& format : exportFormats()) filters << format.filter;
    QString chosen = filters.front();
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("書き出し"), defaultFileName(exportFormats().front().suffix),
        filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) return;
    saveAs(path, exportFormats()[static_cast<std::size_t>(filters.indexOf(chosen))].format);
}

void WorksheetDialog::remember() const {
    Settings settings;
    QList<QVariant> levels;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (levelBoxes[static_cast<std::size_t>(level - 1)]->isChecked()) levels << level;
    }
    settings.setValue(kLevels, levels);
    settings.setValue(kRandom, randomBox->isChecked());
    settings.setValue(kCount, countBox->value());
    settings.setValue(kVersions, versionsBox->value());
    settings.setValue(kKey, keyBox->currentData());
    settings.setValue(kTitle, titleEdit->text());
    settings.setValue(kColumns, columnsBox->value());
    settings.setValue(kSpace, spaceBox->currentData());
    settings.setValue(kSize, sizeBox->currentData());
}

void WorksheetDialog::recall() {
    Settings settings;
    const QList<QVariant> levels = settings.value(kLevels, QList<QVariant>{1}).toList();
    for (const QVariant& level : levels) {
        const int number = level.toInt();
        if (isLevel(number)) levelBoxes[static_cast<std::size_t>(number - 1)]->setChecked(true);
    }
    randomBox->setChecked(settings.value(kRandom, false).toBool());
    countBox->setValue(settings.value(kCount, worksheet::kDefaultCount).toInt());
    versionsBox->setValue(settings.value(kVersions, 1).toInt());
    using worksheet::Key, worksheet::Space, worksheet::PrintSize;
    recallChoice(settings, kKey, keyBox, worksheet::keyListChoices(), Key::answers,
                 {Key::none, Key::answers, Key::steps});
    titleEdit->setText(settings.value(kTitle).toString());
    columnsBox->setValue(settings.value(kColumns, worksheet::kDefaultPdfColumns).toInt());
    recallChoice(settings, kSpace, spaceBox, worksheet::spaceChoices(), Space::small,
                 {Space::none, Space::small, Space::large});
    recallChoice(settings, kSize, sizeBox, worksheet::sizeChoices(), PrintSize::normal,
                 {PrintSize::normal, PrintSize::large});
}

void WorksheetDialog::enableButtons() {
    bool any = randomBox->isChecked();
    for (const QCheckBox* box : levelBoxes) any = any || box->isChecked();
    for (QPushButton* button :
         {previewButton, printButton, saveButton, saveHtmlButton, exportButton}) {
        button->setEnabled(any);
    }
}

}  // namespace pelworth
