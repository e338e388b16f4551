// The catalogue the web app builds its lists from, read back by Qt's JSON parser: it holds
// exactly the core's tables, in their order, so that a front end that reads it writes none of
// them again.

#include "catalogue.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <set>

#include "command.h"
#include "level_ring.h"
#include "practice_modes.h"
#include "worksheet.h"

namespace pelworth::worksheet {
namespace {

QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QJsonObject catalogue() {
    QJsonParseError error{};
    const std::string json = catalogueJson();
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(json.data(), qsizetype(json.size())), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

TEST(Catalogue, LevelsAreTheRingsPositionsWithTheirCaptions) {
    const QJsonObject levels = catalogue()["levels"].toObject();
    EXPECT_EQ(levels["count"].toInt(), kLevelCount);
    const QJsonArray ring = levels["ring"].toArray();
    ASSERT_EQ(ring.size(), LevelRing::kPositions);
    for (int position = 1; position <= LevelRing::kPositions; ++position) {
        const QJsonObject entry = ring[position - 1].toObject();
        EXPECT_EQ(entry["position"].toInt(), position);
        EXPECT_EQ(entry["caption"].toString(), qtext(LevelRing::caption(position)));
        if (LevelRing(position).isRandom()) {
            EXPECT_TRUE(entry["level"].isNull());
        } else {
            EXPECT_EQ(entry["level"].toInt(), position);
        }
    }
}

TEST(Catalogue, PracticeModesAreNamedAndNumberedAsTheCoreTakesThem) {
    const QJsonArray modes = catalogue()["practiceModes"].toArray();
    ASSERT_EQ(modes.size(), qsizetype(practiceModes().size()));
    std::set<QString> names;
    for (const QJsonValue& value : modes) {
        const QJsonObject mode = value.toObject();
        const std::string name = mode["name"].toString().toStdString();
        ASSERT_TRUE(names.insert(mode["name"].toString()).second) << name;
        const auto named = practiceModeNamed(name);
        ASSERT_TRUE(named) << name;
        EXPECT_EQ(practiceModeOf(mode["choice"].toInt()), named) << name;
        EXPECT_EQ(practiceModeChoice(*named), mode["choice"].toInt()) << name;
        EXPECT_FALSE(mode["label"].toString().isEmpty()) << name;
        if (named->kind == LevelMode::Kind::fixed) {
            EXPECT_EQ(mode["kind"].toString(), "fixed");
            EXPECT_EQ(mode["level"].toInt(), named->level);
        } else {
            EXPECT_TRUE(mode["level"].isNull()) << name;
        }
    }
    // Every level, then ランダム and おまかせ by name, not by a number past the levels.
    EXPECT_EQ(modes.size(), kLevelCount + 2);
    EXPECT_EQ(practiceModeNamed("random"), LevelMode{LevelMode::Kind::random});
    EXPECT_EQ(practiceModeNamed("automatic"), LevelMode{LevelMode::Kind::automatic});
    EXPECT_FALSE(practiceModeNamed("0"));
    EXPECT_FALSE(practiceModeOf(0));
    EXPECT_FALSE(practiceModeOf(kLevelCount + 3));
}

TEST(Catalogue, FormatsAreTheWritersTableWithTheirFiles) {
    const QJsonArray formats = catalogue()["formats"].toArray();
    ASSERT_EQ(formats.size(), qsizetype(formatChoices().size()));
    std::set<QString> extensions;
    for (std::size_t i = 0; i < formatChoices().size(); ++i) {
        const Choice<Format>& choice = formatChoices()[i];
        const FormatFile& file = formatFile(choice.value);
        const QJsonObject format = formats[qsizetype(i)].toObject();
        SCOPED_TRACE(choice.name);
        EXPECT_EQ(format["name"].toString(), qtext(choice.name));
        EXPECT_EQ(format["label"].toString(), qtext(choice.label));
        EXPECT_EQ(format["help"].toString(), qtext(choice.help));
        EXPECT_EQ(format["fileType"].toString(), qtext(file.fileType));
        EXPECT_EQ(format["extension"].toString(), qtext(file.extension));
        EXPECT_EQ(format["mediaType"].toString(), qtext(file.mediaType));
        EXPECT_EQ(format["forSystems"].toBool(), file.forSystems);
        EXPECT_EQ(format["textual"].toBool(), choice.value != Format::pdf);
        QStringList options;
        for (const FormatOption option : kFormatOptions) {
            if (file.uses(option)) options << qtext(formatOptionName(option));
        }
        EXPECT_EQ(format["options"].toVariant().toStringList(), options);
        // A saved file of each format can be told from the others by its name alone.
        EXPECT_TRUE(extensions.insert(format["extension"].toString()).second);
        EXPECT_FALSE(choice.label.empty());
        EXPECT_FALSE(file.fileType.empty());
    }
}

// Each choice of a sheet, every value with its name and label, the worksheet's own default,
// and the command-line option that takes it.
TEST(Catalogue, ChoicesAreTheCommandLinesTablesWithTheirLabels) {
    const QJsonObject choices = catalogue()["choices"].toObject();
    const Worksheet standard;
    const auto expectChoice = [&](const char* key, const QJsonValue& option, auto table,
                                  auto standardValue) {
        SCOPED_TRACE(key);
        const QJsonObject choice = choices[key].toObject();
        EXPECT_EQ(choice["option"], option);
        EXPECT_EQ(choice["default"].toString(), qtext(choiceName(table, standardValue)));
        const QJsonArray values = choice["values"].toArray();
        ASSERT_EQ(values.size(), qsizetype(table.size()));
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(values[qsizetype(i)]["name"].toString(), qtext(table[i].name));
            EXPECT_EQ(values[qsizetype(i)]["label"].toString(), qtext(table[i].label));
            EXPECT_FALSE(table[i].label.empty()) << table[i].name;
        }
    };
    EXPECT_EQ(choices.size(), 4);
    expectChoice("key", QJsonValue::Null, keyListChoices(), standard.key);
    expectChoice("questionType", "question-type", questionTypeChoices(), standard.questionType);
    expectChoice("space", "space", spaceChoices(), standard.space);
    expectChoice("size", "size", sizeChoices(), standard.size);
    // The key's list: none, then each key of its flag, in the order of worksheet::Key.
    ASSERT_EQ(keyListChoices().size(), keyChoices().size() + 1);
    EXPECT_EQ(keyListChoices()[0].value, Key::none);
    for (std::size_t i = 0; i < keyListChoices().size(); ++i) {
        EXPECT_EQ(keyListChoices()[i].value, static_cast<Key>(i));
    }
}

TEST(Catalogue, NumbersAndTitleAreTheWorksheetsLimitsAndDefaults) {
    const QJsonObject made = catalogue();
    const QJsonObject numbers = made["numbers"].toObject();
    const auto expectRange = [&](const char* key, int lowest, int highest, int standard) {
        SCOPED_TRACE(key);
        const QJsonObject range = numbers[key].toObject();
        EXPECT_EQ(range["min"].toInt(), lowest);
        EXPECT_EQ(range["max"].toInt(), highest);
        EXPECT_EQ(range["default"].toInt(), standard);
    };
    expectRange("count", 1, kMaxCount, kDefaultCount);
    expectRange("versions", 1, kMaxVersions, 1);
    expectRange("columns", 1, kMaxColumns, kDefaultPdfColumns);
    EXPECT_EQ(made["defaultTitle"].toString(), qtext(kDefaultTitle));
}

}  // namespace
}  // namespace pelworth::worksheet
