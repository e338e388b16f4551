#pragma once

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "elided_label.h"
#include "practice_records.h"
#include "records_summary.h"

namespace pelworth {

// One day of the chart: the core's DaySummary with its day as a date.
struct DayShare {
    QDate day;
    int answers = 0;
    int right = 0;
};

// The share of right answers per day, drawn as a line over a time axis: the height is 0 to
// 100 %, each day stands at its date (a week's gap is wider than a day's), oldest on the left,
// every day has a tick and as many days are labelled as fit without overlapping, the first and
// the last always.
class ShareChart : public QWidget {
    Q_OBJECT

  public:
    explicit ShareChart(QWidget* parent = nullptr);
    void setDays(std::vector<DayShare> days);
    const std::vector<DayShare>& days() const { return days_; }
    QSize sizeHint() const override { return {480, 220}; }

    // Where each day stands on the time axis at the chart's present size, and its label.
    struct AxisMark {
        QDate day;
        qreal x = 0;
        QString label;  // empty where a label would overlap another
    };
    std::vector<AxisMark> axis() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF plotArea() const;
    std::vector<DayShare> days_;
};

// 成績: per pupil and level the answers, the share right, 合格, and the last day practised;
// the chart of one pupil's level by day; the records as CSV; and a pupil's records deleted.
class ProgressDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ProgressDialog(PracticeRecords& records, QWidget* parent = nullptr);

    // Reads the records again.
    void refresh();
    // Writes every answer as CSV to `path`; a failure is shown in the dialog in one line.
    bool saveCsv(const QString& path);
    // Deletes the pupil's records after one confirmation.
    bool deletePupil(const QString& pupil);

    QTableWidget* table;
    QComboBox* chartPupil;
    QComboBox* chartLevel;
    ShareChart* chart;
    QPushButton* csvButton;
    QPushButton* deleteButton;
    QLabel* legend;  // what 解答数 and 正答率 count, and what 合格 counts
    ElidedLabel* status;

  signals:
    void pupilDeleted();

  private:
    void showChart();
    // A pupil's chart starts at a level the pupil has practised.
    void choosePupil();
    void say(const QString& text);
    PracticeRecords& records_;
    // The answers as last read, and 成績 of them: the practice library's, as in the browser.
    std::vector<RecordedAnswer> answers_;
    std::vector<LevelSummary> summary_;
};

}  // namespace pelworth
