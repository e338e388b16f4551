// The table of practice sessions (tests/data/practice_sessions.json) through the native
// course: every Return's problem, reaction, mark, progress line and recorded try as the table
// holds them. The browser's core runs the same table (tests/browser/practice_core.test.mjs), so
// both give the same problems and verdicts.
//
// PELWORTH_RECORD_SESSIONS=<file> writes the table with what this build gives instead, for
// a table of new sessions.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <string>

#include "answers_file.h"
#include "equation_text.h"
#include "practice_course.h"
#include "records_summary.h"

namespace pelworth {
namespace {

const char* reactionName(Reaction reaction) {
    switch (reaction) {
        case Reaction::nothing:
            return "nothing";
        case Reaction::hint:
            return "hint";
        case Reaction::right:
            return "right";
        case Reaction::wrong:
            return "wrong";
        case Reaction::nextProblem:
            return "nextProblem";
    }
    return "";
}

LevelMode modeOf(int choice) {
    if (choice == kLevelCount + 1) return {LevelMode::Kind::random};
    if (choice == kLevelCount + 2) return {LevelMode::Kind::automatic};
    return {LevelMode::Kind::fixed, choice};
}

// What a key of the table types for the answer x: R right, W and V wrong, H no whole number,
// E nothing but spaces, F right in full-width characters.
std::string typedFor(const std::string& key, int x) {
    if (key == "R") return std::to_string(x);
    if (key == "W") return std::to_string(x + 1);
    if (key == "V") return std::to_string(x + 2);
    if (key == "H") return "1.5";
    if (key == "E") return "　 ";
    std::string wide = "ｘ＝";
    for (const char c : std::to_string(x)) {
        // U+FF10 and on: EF BC 90 + digit; the minus as U+FF0D.
        wide += c == '-' ? std::string("－")
                         : std::string("\xEF\xBC") + static_cast<char>(0x90 + (c - '0'));
    }
    return wide;
}

// The state after a Return that did `reaction` (or after the start or a change of mode).
QJsonObject stepOf(const PracticeCourse& course, Reaction reaction = Reaction::nothing) {
    const bool checked = reaction == Reaction::right || reaction == Reaction::wrong;
    return {{"equation", QString::fromStdString(inlineText(course.problem().equation))},
            {"level", course.problem().level},
            {"repeat", course.session().isRepeat()},
            {"reaction", reactionName(reaction)},
            {"mark", reactionName(course.lastReaction())},
            {"feedback", QString::fromStdString(course.feedback())},
            {"stepsOffered", course.stepsOffered()},
            {"progress", QString::fromStdString(course.progressLine())},
            {"attempt", checked ? course.checked().attempt : 0}};
}

// One session: the state after it starts, then after each key.
QJsonArray run(const QJsonObject& session) {
    std::string lines;
    for (const auto& answer : session["history"].toArray()) {
        lines +=
            QJsonDocument(answer.toObject()).toJson(QJsonDocument::Compact).toStdString() + "\n";
    }
    const ExchangeRead history = readAnswerLines(lines);
    EXPECT_TRUE(history.ok()) << history.error;
    const std::string pupil = session["pupil"].toString().toStdString();
    SeededSource source(std::stoull(session["seed"].toString().toStdString()));
    PracticeCourse course(source, modeOf(session["choice"].toInt()), [&](int level, int count) {
        return recentCounted(history.answers, pupil, level, count);
    });
    QJsonArray steps{stepOf(course)};
    for (const auto& each : session["keys"].toArray()) {
        const std::string key = each.toString().toStdString();
        if (key.starts_with("mode:")) {
            course.setMode(modeOf(std::stoi(key.substr(5))));
            steps.append(stepOf(course));
        } else {
            const Reaction reaction = course.enter(typedFor(key, course.problem().x));
            steps.append(stepOf(course, reaction));
        }
    }
    return steps;
}

QJsonArray table() {
    QFile file(PELWORTH_SESSIONS_TABLE);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).array();
}

TEST(SessionTableTest, EveryReturnAsTheTableHoldsIt) {
    QJsonArray sessions = table();
    ASSERT_GE(sessions.size(), 10);
    if (const char* record = std::getenv("PELWORTH_RECORD_SESSIONS")) {
        for (qsizetype i = 0; i < sessions.size(); ++i) {
            QJsonObject session = sessions[i].toObject();
            session["steps"] = run(session);
            sessions[i] = session;
        }
        QFile out(QString::fromLocal8Bit(record));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(sessions).toJson());
        return;
    }
    for (const auto& each : sessions) {
        const QJsonObject session = each.toObject();
        SCOPED_TRACE(session["name"].toString().toStdString());
        const QJsonArray made = run(session);
        const QJsonArray want = session["steps"].toArray();
        ASSERT_EQ(made.size(), want.size());
        for (qsizetype i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].toObject(), want[i].toObject())
                << "step " << i << ": "
                << QJsonDocument(made[i].toObject()).toJson(QJsonDocument::Compact).toStdString();
        }
    }
}

}  // namespace
}  // namespace pelworth
