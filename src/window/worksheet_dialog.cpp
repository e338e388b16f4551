#include "worksheet_dialog.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QVBoxLayout>

#include "output.h"
#include "pdf_writer.h"
#include "sheet.h"
#include "uniform_source.h"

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

enum Key { noKey, answersKey, stepsKey };

QSpinBox* spinBox(int lowest, int highest, int value) {
    auto* box = new QSpinBox;
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

// The checked levels as the command line writes them: "1-3,7,15".
std::string levelList(const std::vector<int>& levels) {
    std::string list;
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t last = i;
        while (last + 1 < levels.size() && levels[last + 1] == levels[last] + 1) ++last;
        if (!list.empty()) list += ',';
        list += std::to_string(levels[i]);
        if (last > i) list += '-' + std::to_string(levels[last]);
        i = last + 1;
    }
    return list;
}

}  // namespace

WorksheetDialog::WorksheetDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("プリントを作る"));

    auto* levels = new QGroupBox(QStringLiteral("レベル"));
    auto* grid = new QGridLayout(levels);
    for (int level = 1; level <= kLevelCount; ++level) {
        auto* box = new QCheckBox(QString::number(level));
        levelBoxes[static_cast<std::size_t>(level - 1)] = box;
        grid->addWidget(box, (level - 1) / 6, (level - 1) % 6);
        connect(box, &QCheckBox::toggled, this, &WorksheetDialog::enableButtons);
    }
    randomBox = new QCheckBox(QStringLiteral("ランダム"));
    grid->addWidget(randomBox, 3, 0, 1, 6);
    // At random a fresh level is picked before each problem: the listed levels do not count.
    connect(randomBox, &QCheckBox::toggled, this, [this](bool random) {
        for (QCheckBox* box : levelBoxes) box->setEnabled(!random);
        enableButtons();
    });

    countBox = spinBox(1, 100, 10);
    versionsBox = spinBox(1, sheet::kMaxVersions, 1);
    keyBox = new QComboBox;
    keyBox->addItems(
        {QStringLiteral("なし"), QStringLiteral("解答"), QStringLiteral("解答と解き方")});
    titleEdit = new QLineEdit;
    titleEdit->setPlaceholderText(QStringLiteral("１次方程式 練習プリント"));
    columnsBox = spinBox(1, sheet::kMaxColumns, 2);
    seedEdit = new QLineEdit;
    seedEdit->setPlaceholderText(QStringLiteral("空欄: 新しい問題"));
    seedEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), this));

    auto* form = new QFormLayout;
    // Every field can be reached from the keyboard: Alt and the letter of its label.
    form->addRow(QStringLiteral("問題数 (レベルごと)(&N)"), countBox);
    form->addRow(QStringLiteral("版の数 (A, B, …)(&V)"), versionsBox);
    form->addRow(QStringLiteral("解答(&K)"), keyBox);
    form->addRow(QStringLiteral("題名(&T)"), titleEdit);
    form->addRow(QStringLiteral("列の数(&C)"), columnsBox);
    form->addRow(QStringLiteral("シード(&D)"), seedEdit);

    previewButton = new QPushButton(QStringLiteral("プレビュー"));
    printButton = new QPushButton(QStringLiteral("印刷…"));
    saveButton = new QPushButton(QStringLiteral("PDF で保存…"));
    previewButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
    printButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    saveButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    buttons->addButton(previewButton, QDialogButtonBox::ActionRole);
    buttons->addButton(printButton, QDialogButtonBox::ActionRole);
    buttons->addButton(saveButton, QDialogButtonBox::ActionRole);
    connect(previewButton, &QPushButton::clicked, this, &WorksheetDialog::preview);
    connect(printButton, &QPushButton::clicked, this, &WorksheetDialog::print);
    connect(saveButton, &QPushButton::clicked, this, &WorksheetDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(levels);
    layout->addLayout(form);
    layout->addWidget(buttons);

    recall();
    enableButtons();
    levelBoxes[0]->setFocus();
}

std::optional<sheet::Options> WorksheetDialog::options() {
    sheet::Options options;
    options.levels.clear();  // an empty list: a fresh level before each problem
    if (randomBox->isChecked()) {
        options.levelList = "random";
    } else {
        for (int level = 1; level <= kLevelCount; ++level) {
            if (levelBoxes[static_cast<std::size_t>(level - 1)]->isChecked()) {
                options.levels.push_back(level);
            }
        }
        if (options.levels.empty()) return std::nullopt;
        options.levelList = levelList(options.levels);
    }
    options.count = countBox->value();
    options.versions = versionsBox->value();
    options.answers = keyBox->currentIndex() != noKey;
    options.steps = keyBox->currentIndex() == stepsKey;
    if (!titleEdit->text().isEmpty()) options.title = titleEdit->text().toStdString();
    options.columns = columnsBox->value();
    options.format = sheet::Format::pdf;
    bool parsed = false;
    const qulonglong seed = seedEdit->text().toULongLong(&parsed);
    if (!parsed) {
        options.seed = clockSeed();
        seedEdit->setText(QString::number(*options.seed));
    } else {
        options.seed = seed;
    }
    remember();
    return options;
}

QString WorksheetDialog::defaultFileName() {
    return QStringLiteral("プリント_%1.pdf").arg(QDate::currentDate().toString(Qt::ISODate));
}

bool WorksheetDialog::savePdf(const QString& path) {
    const auto chosen = options();
    if (!chosen) return false;
    try {
        const QByteArray pdf = sheet::renderPdf(checkedVersions(*chosen), *chosen);
        // Through a temporary file renamed into place: a failure leaves nothing half-written.
        sheet::Output output(path.toStdString());
        output.write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        output.commit();
        return true;
    } catch (const std::exception& error) {
        warn(QStringLiteral("PDF を保存できませんでした。"), error.what());
        return false;
    }
}

bool WorksheetDialog::paintPages(QPrinter& printer) {
    const auto chosen = options();
    if (!chosen) return false;
    try {
        printer.setPageSize(QPageSize(QPageSize::A4));
        sheet::drawPages(checkedVersions(*chosen), *chosen, printer);
        return true;
    } catch (const std::exception& error) {
        warn(QStringLiteral("プリントを作れませんでした。"), error.what());
        return false;
    }
}

std::vector<sheet::Sheet> WorksheetDialog::checkedVersions(const sheet::Options& chosen) {
    std::vector<sheet::Sheet> versions = sheet::makeVersions(chosen);
    const QString missing = sheet::missingPdfCharacters(versions, chosen);
    if (!missing.isEmpty()) {
        throw sheet::PdfError("the font lacks " + missing.toStdString() +
                              ", which the sheet draws; install the package fonts-ipafont-gothic");
    }
    return versions;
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
        this, QStringLiteral("PDF で保存"), defaultFileName(), QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty()) savePdf(path);
}

void WorksheetDialog::remember() const {
    QSettings settings;
    QList<QVariant> levels;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (levelBoxes[static_cast<std::size_t>(level - 1)]->isChecked()) levels << level;
    }
    settings.setValue(kLevels, levels);
    settings.setValue(kRandom, randomBox->isChecked());
    settings.setValue(kCount, countBox->value());
    settings.setValue(kVersions, versionsBox->value());
    settings.setValue(kKey, keyBox->currentIndex());
    settings.setValue(kTitle, titleEdit->text());
    settings.setValue(kColumns, columnsBox->value());
}

void WorksheetDialog::recall() {
    const QSettings settings;
    const QList<QVariant> levels = settings.value(kLevels, QList<QVariant>{1}).toList();
    for (const QVariant& level : levels) {
        const int number = level.toInt();
        if (isLevel(number)) levelBoxes[static_cast<std::size_t>(number - 1)]->setChecked(true);
    }
    randomBox->setChecked(settings.value(kRandom, false).toBool());
    countBox->setValue(settings.value(kCount, 10).toInt());
    versionsBox->setValue(settings.value(kVersions, 1).toInt());
    keyBox->setCurrentIndex(std::clamp(settings.value(kKey, answersKey).toInt(), 0, 2));
    titleEdit->setText(settings.value(kTitle).toString());
    columnsBox->setValue(settings.value(kColumns, 2).toInt());
}

void WorksheetDialog::enableButtons() {
    bool any = randomBox->isChecked();
    for (const QCheckBox* box : levelBoxes) any = any || box->isChecked();
    for (QPushButton* button : {previewButton, printButton, saveButton}) button->setEnabled(any);
}

}  // namespace pelworth
