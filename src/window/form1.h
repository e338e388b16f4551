#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "equation_model.h"
#include "level_ring.h"
#include "uniform_source.h"

namespace pelworth {

class PracticeWindow;
class WorksheetDialog;

// The level ring's last position, after the levels 1 to kLevelCount: a fresh level at random
// before each problem.
inline constexpr int kRandomPosition = LevelRing::kRandomPosition;

// The drill window. Its controls keep their numbered names; the level ring lives in
// levelSentaku (a level, or kRandomPosition) and the level of the next problem in mondaiLevel.
class Form1 : public QWidget {
    Q_OBJECT

  public:
    // The window draws every uniform value from `source`: clock-seeded in the program,
    // scripted in tests.
    explicit Form1(UniformSource& source, QWidget* parent = nullptr);

    std::int16_t levelSentaku() const {
        return static_cast<std::int16_t>(levelSentaku_.position());
    }
    int mondaiLevel() const { return mondaiLevel_; }

    // The text that "出題" puts on the clipboard: the equation line, or the three lines of
    // a stacked-fraction problem.
    QString problemText() const;
    // The same equation as HTML, typeset so that a fraction pastes as a fraction; empty
    // before the first problem.
    QString problemHtml() const;

    QPushButton* Command1;  // level ring
    QPushButton* Command2;  // 出題
    QPushButton* Command3;  // 式をコピー
    QLabel* Label1;         // numerator line
    QLabel* Label2;         // equation line, or bar line
    QLabel* Label3;         // denominator line
    QLabel* Label4;
    QLabel* Label5;  // answer line
    QLabel* Label6;
    QLabel* Label7;  // yellow panel behind Label1–Label3
    QLabel* Image1;  // credit picture
    QLabel* Image2;  // title picture

    // The worksheet dialog, opened by Ctrl+P or the right-click menu; made at first use.
    WorksheetDialog* openWorksheetDialog();
    // The practice window, opened by Ctrl+R or the right-click menu; made at first use.
    PracticeWindow* openPracticeWindow();

  public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

  private:
    void Form_Load();
    void shutsudai();
    void showProblemLines(const QStringList& lines);

    UniformSource& source_;
    LevelRing levelSentaku_;
    int mondaiLevel_ = 1;
    std::optional<Equation> equation_;  // of the problem shown
    WorksheetDialog* worksheet_ = nullptr;
    PracticeWindow* practice_ = nullptr;
    QFont cellFont_;
};

// The caption of Command1 for a ring position.
QString levelCaption(int levelSentaku);

// Clears the clipboard, then puts plain text and, when given, HTML on it (and on the X11
// selection, where the platform has one, for middle-click paste).
void putOnClipboard(const QString& text, const QString& html = {});

}  // namespace pelworth
