#include "progress_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "levels.h"

namespace pelworth {

namespace {

QString percent(int right, int answers) {
    return answers == 0 ? QStringLiteral("－")
                        : QStringLiteral("%1%").arg(qRound(100.0 * right / answers));
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

}  // namespace

ShareChart::ShareChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(240, 140);
    setAccessibleName(QStringLiteral("日ごとの正答率"));
}

void ShareChart::setDays(std::vector<DayShare> days) {
    days_ = std::move(days);
    // What the chart shows, in words, for a screen reader.
    QStringList spoken;
    for (const DayShare& day : days_) {
        spoken << day.day.toString(QStringLiteral("M月d日 ")) + percent(day.right, day.answers);
    }
    setAccessibleDescription(spoken.isEmpty() ? QStringLiteral("記録がありません")
                                              : spoken.join(QStringLiteral("、")));
    update();
}

void ShareChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int left = metrics.horizontalAdvance(QStringLiteral("100%")) + 8;
    const QRectF plot = QRectF(rect()).adjusted(left, metrics.height(), -16, -2 * metrics.height());

    // The grid at 0, 50 and 100 %, labelled on the left.
    painter.setPen(palette().color(QPalette::Mid));
    for (const int share : {0, 50, 100}) {
        const qreal y = plot.bottom() - plot.height() * share / 100;
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.drawText(QRectF(0, y - metrics.height() / 2.0, left - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(share));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    if (days_.empty()) {
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("記録がありません"));
        return;
    }
    const auto count = static_cast<qreal>(days_.size());
    auto pointOf = [&](std::size_t i) {
        const qreal x = count == 1
                            ? plot.center().x()
                            : plot.left() + plot.width() * static_cast<qreal>(i) / (count - 1);
        const DayShare& day = days_[i];
        return QPointF(x, plot.bottom() - plot.height() * day.right / std::max(1, day.answers));
    };
    QPainterPath line;
    line.moveTo(pointOf(0));
    for (std::size_t i = 1; i < days_.size(); ++i) line.lineTo(pointOf(i));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawPath(line);
    painter.setBrush(palette().color(QPalette::Highlight));
    // The first and the last day are labelled, and every day has its dot.
    for (std::size_t i = 0; i < days_.size(); ++i) painter.drawEllipse(pointOf(i), 3, 3);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF labels(plot.left(), plot.bottom() + 4, plot.width(), metrics.height());
    painter.drawText(labels, Qt::AlignLeft, days_.front().day.toString(Qt::ISODate));
    if (days_.size() > 1) {
        painter.drawText(labels, Qt::AlignRight, days_.back().day.toString(Qt::ISODate));
    }
}

ProgressDialog::ProgressDialog(PracticeRecords& records, QWidget* parent)
    : QDialog(parent), records_(records) {
    setWindowTitle(QStringLiteral("成績"));

    table = new QTableWidget(0, 6, this);
    table->setHorizontalHeaderLabels({QStringLiteral("名前"), QStringLiteral("レベル"),
                                      QStringLiteral("解答数"), QStringLiteral("正答率"),
                                      QStringLiteral("合格"), QStringLiteral("最後に練習した日")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    chartPupil = new QComboBox(this);
    chartPupil->setAccessibleName(QStringLiteral("グラフの名前"));
    chartLevel = new QComboBox(this);
    chartLevel->setAccessibleName(QStringLiteral("グラフのレベル"));
    for (int level = 1; level <= kLevelCount; ++level) {
        chartLevel->addItem(QStringLiteral("レベル %1").arg(level), level);
    }
    chart = new ShareChart(this);

    csvButton = new QPushButton(QStringLiteral("CSV で保存…"), this);
    csvButton->setShortcut(QKeySequence::Save);
    deleteButton = new QPushButton(QStringLiteral("この名前の記録を消す…"), this);
    status = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(new QLabel(QStringLiteral("グラフ"), this));
    chartRow->addWidget(chartPupil);
    chartRow->addWidget(chartLevel);
    chartRow->addStretch();
    chartRow->addWidget(deleteButton);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(csvButton);
    bottom->addWidget(status, 1);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table, 2);
    layout->addLayout(chartRow);
    layout->addWidget(chart, 1);
    layout->addLayout(bottom);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(chartPupil, &QComboBox::currentIndexChanged, this, &ProgressDialog::showChart);
    connect(chartLevel, &QComboBox::currentIndexChanged, this, &ProgressDialog::showChart);
    connect(csvButton, &QPushButton::clicked, this, [this] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString name = QStringLiteral("成績_%1.csv")
                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("CSV で保存"), folder + '/' + name, QStringLiteral("CSV (*.csv)"));
        if (!path.isEmpty()) saveCsv(path);
    });
    connect(deleteButton, &QPushButton::clicked, this,
            [this] { deletePupil(chartPupil->currentText()); });
    resize(640, 560);
}

void ProgressDialog::refresh() {
    const std::vector<LevelStats> stats = records_.stats();
    table->setRowCount(static_cast<int>(stats.size()));
    int row = 0;
    for (const LevelStats& s : stats) {
        table->setItem(row, 0, cell(s.pupil));
        table->setItem(row, 1, cell(QString::number(s.level), Qt::AlignRight));
        table->setItem(row, 2, cell(QString::number(s.answers), Qt::AlignRight));
        table->setItem(row, 3, cell(percent(s.right, s.answers), Qt::AlignRight));
        table->setItem(row, 4, cell(s.passed ? QStringLiteral("合格") : QString()));
        table->setItem(row, 5, cell(s.lastPractised.toString(Qt::ISODate)));
        ++row;
    }
    const QString shown = chartPupil->currentText();
    {
        const QSignalBlocker blocker(chartPupil);
        chartPupil->clear();
        chartPupil->addItems(records_.pupils());
        if (chartPupil->findText(shown) >= 0) chartPupil->setCurrentText(shown);
    }
    deleteButton->setEnabled(chartPupil->count() > 0);
    csvButton->setEnabled(records_.isOpen());
    showChart();
}

void ProgressDialog::showChart() {
    chart->setDays(records_.daily(chartPupil->currentText(), chartLevel->currentData().toInt()));
}

bool ProgressDialog::saveCsv(const QString& path) {
    // Records that cannot be read are said so; a file of headers alone is no copy of them.
    const std::optional<QString> csv = records_.csv();
    const QString error = csv ? writeCsvFile(path, *csv) : records_.error();
    status->setText(error.isEmpty() ? QStringLiteral("保存しました: %1").arg(isolated(path))
                                    : QStringLiteral("保存できません: %1").arg(error));
    return error.isEmpty();
}

bool ProgressDialog::deletePupil(const QString& pupil) {
    if (pupil.isEmpty()) return false;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("記録を消す"),
        QStringLiteral("「%1」の記録をすべて消します。元に戻せません。よろしいですか？").arg(pupil),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
    const bool deleted = records_.deletePupil(pupil);
    status->setText(deleted ? QStringLiteral("「%1」の記録を消しました").arg(pupil)
                            : records_.error());
    refresh();
    if (deleted) emit pupilDeleted();
    return deleted;
}

}  // namespace pelworth
