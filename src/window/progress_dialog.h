#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "practice_records.h"

namespace pelworth {

// The share of right answers per day, drawn as a line over the days practised: the height is
// 0 to 100 %, the days stand at equal steps, oldest on the left.
class ShareChart : public QWidget {
    Q_OBJECT

  public:
    explicit ShareChart(QWidget* parent = nullptr);
    void setDays(std::vector<DayShare> days);
    const std::vector<DayShare>& days() const { return days_; }
    QSize sizeHint() const override { return {480, 220}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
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
    QLabel* status;

  signals:
    void pupilDeleted();

  private:
    void showChart();
    PracticeRecords& records_;
};

}  // namespace pelworth
