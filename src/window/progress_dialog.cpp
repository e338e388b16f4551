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
#include <algorithm>

#include "answers_csv.h"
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

QRectF ShareChart::plotArea() const {
    const QFontMetrics metrics(font());
    const int left = metrics.horizontalAdvance(QStringLiteral("100%")) + 8;
    return QRectF(rect()).adjusted(left, metrics.height(), -16, -2 * metrics.height());
}

std::vector<ShareChart::AxisMark> ShareChart::axis() const {
    std::vector<AxisMark> marks;
    if (days_.empty()) return marks;
    const QRectF plot = plotArea();
    const QFontMetrics metrics(font());
    const qint64 span = days_.front().day.daysTo(days_.back().day);
    for (const DayShare& day : days_) {
        const qreal x =
            span == 0 ? plot.center().x()
                      : plot.left() + plot.width() *
                                          static_cast<qreal>(days_.front().day.daysTo(day.day)) /
                                          static_cast<qreal>(span);
        marks.push_back({day.day, x, day.day.toString(QStringLiteral("M/d"))});
    }
    // Labels from the left while they fit; the last day's always, so the one before it gives
    // way where the two would meet.
    const auto widthOf = [&](const AxisMark& mark) {
        return static_cast<qreal>(metrics.horizontalAdvance(mark.label)) +
               metrics.averageCharWidth();
    };
    qreal freeFrom = -1e9;
    const AxisMark& last = marks.back();
    const qreal lastStarts = last.x - widthOf(last) / 2;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        AxisMark& mark = marks[i];
        const qreal half = widthOf(mark) / 2;
        const bool isLast = i + 1 == marks.size();
        if (!isLast && (mark.x - half < freeFrom || (i > 0 && mark.x + half > lastStarts))) {
            mark.label.clear();
            continue;
        }
        freeFrom = mark.x + half;
    }
    return marks;
}

void ShareChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const QRectF plot = plotArea();
    const qreal left = plot.left();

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
    const std::vector<AxisMark> marks = axis();
    auto pointOf = [&](std::size_t i) {
        const DayShare& day = days_[i];
        return QPointF(marks[i].x,
                       plot.bottom() - plot.height() * day.right / std::max(1, day.answers));
    };
    // A tick under every day, and its label where it fits.
    for (const AxisMark& mark : marks) {
        painter.drawLine(QPointF(mark.x, plot.bottom()), QPointF(mark.x, plot.bottom() + 3));
        if (mark.label.isEmpty()) continue;
        const qreal width = metrics.horizontalAdvance(mark.label);
        painter.drawText(QRectF(mark.x - width / 2, plot.bottom() + 4, width, metrics.height()),
                         Qt::AlignCenter, mark.label);
    }
    QPainterPath line;
    line.moveTo(pointOf(0));
    for (std::size_t i = 1; i < days_.size(); ++i) line.lineTo(pointOf(i));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawPath(line);
    painter.setBrush(palette().color(QPalette::Highlight));
    for (std::size_t i = 0; i < days_.size(); ++i) painter.drawEllipse(pointOf(i), 3, 3);
}

ProgressDialog::ProgressDialog(PracticeRecords& records, QWidget* parent)
    : QDialog(parent), records_(records) {
    setWindowTitle(QStringLiteral("成績"));

    // 解答数 and 正答率 count every answer, second tries too; 1回目の正答率 and 合格 count the
    // first try at each problem only, as passing does. Both are shown, each labelled.
    table = new QTableWidget(0, 7, this);
    table->setHorizontalHeaderLabels({QStringLiteral("名前"), QStringLiteral("レベル"),
                                      QStringLiteral("解答数"), QStringLiteral("正答率"),
                                      QStringLiteral("1回目の正答率"), QStringLiteral("合格"),
                                      QStringLiteral("最後に練習した日")});
    table->horizontalHeaderItem(2)->setToolTip(QStringLiteral("やり直しの答えも数えます"));
    table->horizontalHeaderItem(3)->setToolTip(QStringLiteral("やり直しの答えも数えます"));
    table->horizontalHeaderItem(4)->setToolTip(QStringLiteral("各問題の最初の答えだけを数えます"));
    table->horizontalHeaderItem(5)->setToolTip(
        QStringLiteral("各問題の最初の答えの、最近の10問で8問正解"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->setTextElideMode(Qt::ElideRight);
    // Tab goes on to the next control, as everywhere else in the window; the arrow keys move
    // within the table.
    table->setTabKeyNavigation(false);
    legend = new QLabel(QStringLiteral("解答数・正答率：やり直しの答えも数えます。"
                                       "1回目の正答率・合格：各問題の最初の答えだけを数えます"
                                       "（合格は最近の10問で8問正解）。"),
                        this);
    legend->setWordWrap(true);

    chartPupil = new QComboBox(this);
    chartPupil->setAccessibleName(QStringLiteral("グラフの名前"));
    chartPupil->setMinimumContentsLength(12);
    chartPupil->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chartLevel = new QComboBox(this);
    chartLevel->setAccessibleName(QStringLiteral("グラフのレベル"));
    for (int level = 1; level <= kLevelCount; ++level) {
        chartLevel->addItem(QStringLiteral("レベル %1").arg(level), level);
    }
    chart = new ShareChart(this);

    csvButton = new QPushButton(QStringLiteral("CSV で保存…"), this);
    csvButton->setShortcut(QKeySequence::Save);
    deleteButton = new QPushButton(QStringLiteral("この名前の記録を消す…"), this);
    status = new ElidedLabel(this);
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
    layout->addWidget(legend);
    layout->addLayout(chartRow);
    layout->addWidget(chart, 1);
    layout->addLayout(bottom);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(chartPupil, &QComboBox::currentIndexChanged, this, &ProgressDialog::choosePupil);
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

void ProgressDialog::say(const QString& text) { status->setFullText(text); }

void ProgressDialog::refresh() {
    const std::optional<std::vector<RecordedAnswer>> answers = records_.answers();
    answers_ = answers.value_or(std::vector<RecordedAnswer>{});
    summary_ = summarize(answers_);
    table->setRowCount(static_cast<int>(summary_.size()));
    int row = 0;
    for (const LevelSummary& s : summary_) {
        const QString pupil = QString::fromStdString(s.pupil);
        QTableWidgetItem* name = cell(pupil);
        name->setToolTip(pupil);
        table->setItem(row, 0, name);
        table->setItem(row, 1, cell(QString::number(s.level), Qt::AlignRight));
        table->setItem(row, 2, cell(QString::number(s.answers), Qt::AlignRight));
        table->setItem(row, 3, cell(percent(s.right, s.answers), Qt::AlignRight));
        table->setItem(row, 4, cell(percent(s.firstRight, s.firstTries), Qt::AlignRight));
        table->setItem(row, 5, cell(s.passed ? QStringLiteral("合格") : QString()));
        table->setItem(row, 6, cell(QString::fromStdString(s.lastPractised)));
        ++row;
    }
    // Columns as wide as what they hold, but a long name is cut (its tooltip is whole) rather
    // than widening the table past the dialog.
    table->resizeColumnsToContents();
    const int widestName = QFontMetrics(table->font()).averageCharWidth() * 16;
    if (table->columnWidth(0) > widestName) table->setColumnWidth(0, widestName);

    const QString shown = chartPupil->currentText();
    {
        const QSignalBlocker blocker(chartPupil);
        chartPupil->clear();
        for (const std::string& name : pupilsOf(answers_)) {
            const QString pupil = QString::fromStdString(name);
            chartPupil->addItem(pupil);
            chartPupil->setItemData(chartPupil->count() - 1, pupil, Qt::ToolTipRole);
        }
        if (chartPupil->findText(shown) >= 0) chartPupil->setCurrentText(shown);
    }
    deleteButton->setEnabled(chartPupil->count() > 0);
    csvButton->setEnabled(records_.isOpen());
    choosePupil();
    if (!answers) say(records_.error());
}

void ProgressDialog::choosePupil() {
    const QString pupil = chartPupil->currentText();
    chartPupil->setToolTip(pupil);
    std::vector<int> levels;
    for (const LevelSummary& s : summary_) {
        if (s.pupil == pupil.toStdString()) levels.push_back(s.level);
    }
    const int level = chartLevel->currentData().toInt();
    if (!levels.empty() && std::find(levels.begin(), levels.end(), level) == levels.end()) {
        const QSignalBlocker blocker(chartLevel);
        chartLevel->setCurrentIndex(chartLevel->findData(levels.front()));
    }
    showChart();
}

void ProgressDialog::showChart() {
    std::vector<DayShare> days;
    for (const DaySummary& day : byDay(answers_, chartPupil->currentText().toStdString(),
                                       chartLevel->currentData().toInt())) {
        days.push_back({QDate::fromString(QString::fromStdString(day.day), Qt::ISODate),
                        day.answers, day.right});
    }
    chart->setDays(std::move(days));
}

bool ProgressDialog::saveCsv(const QString& path) {
    // Records that cannot be read are said so; a file of headers alone is no copy of them.
    const std::optional<std::vector<RecordedAnswer>> answers = records_.answers();
    const QString error = answers ? writeCsvFile(path, QString::fromStdString(answersCsv(*answers)))
                                  : records_.error();
    say(error.isEmpty() ? QStringLiteral("保存しました: %1").arg(isolated(path))
                        : QStringLiteral("保存できません: %1").arg(error));
    return error.isEmpty();
}

bool ProgressDialog::deletePupil(const QString& pupil) {
    if (pupil.isEmpty()) return false;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("記録を消す"),
        QStringLiteral("「%1」の記録をすべて消します。元に戻せません。よろしいですか？")
            .arg(isolated(pupil)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
    const bool deleted = records_.deletePupil(pupil);
    say(deleted ? QStringLiteral("「%1」の記録を消しました").arg(isolated(pupil))
                : records_.error());
    refresh();
    if (deleted) emit pupilDeleted();
    return deleted;
}

}  // namespace pelworth
