/*
 * Checks that generated ids stay unique within a run, across restarts and when the settings file
 * can't be read. An id is the installation id, the date and time to the second, and a four-digit
 * counter; the fixture holds the clock still, so within one installation only the counter tells
 * ids apart. Identifier and counter live in globals and are kept in the settings file.
 * ResetSceneState plays the restart: it drops the globals, and the next NewUniqueId picks up what
 * was kept.
 */
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"
#include "support/ReadFaults.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

namespace {
class SceneIds : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        SetClockForTest([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
    }
    void TearDown() override
    {
        SetClockForTest({});
        kv::test::ResetProgramState();
    }
};
}  // namespace

TEST_F(SceneIds, FirstIdOfARunAndTheCounter)
{
    gInstallationId = QStringLiteral("T01");
    // Reads as T01, 240305 for the date, 070809 for the time and 0001. The counter goes up before
    // it is used, so it starts at 0 and equals the last number given out.
    EXPECT_EQ(NewUniqueId(), QStringLiteral("T012403050708090001"));
    EXPECT_EQ(NewUniqueId(), QStringLiteral("T012403050708090002"));
    EXPECT_EQ(gUniqueIdCounter, 2);
}

TEST_F(SceneIds, CounterWrapsFrom9999To1)
{
    gInstallationId = QStringLiteral("T01");
    // The next two numbers are 9999 and 0001: 0000 is skipped, and the counter part stays four
    // digits wide.
    gUniqueIdCounter = 9998;
    EXPECT_TRUE(NewUniqueId().endsWith(QStringLiteral("9999")));
    EXPECT_EQ(NewUniqueId(), QStringLiteral("T012403050708090001"));
}

TEST_F(SceneIds, DateAndTimeAreTwoDigitsEach)
{
    gInstallationId = QStringLiteral("X");
    SetClockForTest([] { return QDateTime(QDate(2099, 12, 31), QTime(23, 59, 58)); });
    EXPECT_EQ(NewUniqueId(), QStringLiteral("X9912312359580001"));
}

TEST_F(SceneIds, GameIdAndKindPatternByCategoryAndArea)
{
    gInstallationId = QStringLiteral("T01");
    struct Case {
        short category;
        const char* area;
        const char* gameId;
        const char* pattern;
    };
    // The two functions fall back in opposite ways when the area is neither word: MakeGameId takes
    // Tboard and SceneKindSuffix takes Tactics. Categories 5, 8 and 3 have prefixes of their own;
    // 11 and 2 share Game, whose pattern has an extra asterisk in the middle.
    const Case cases[] = {
        {11, "Senjutu", "GameTacticsT01", "Game*Tactics*"},
        {11, "Sakusen", "GameTboardT01", "Game*Tboard*"},
        {5, "Senjutu", "FutsalTacticsT01", "FutsalTactics*"},
        {5, "Sakusen", "FutsalTboardT01", "FutsalTboard*"},
        {8, "Sakusen", "M8miniTboardT01", "M8miniTboard*"},
        {8, "Senjutu", "M8miniTacticsT01", "M8miniTactics*"},
        {3, "Sakusen", "BeachTboardT01", "BeachTboard*"},
        {2, "Senjutu", "GameTacticsT01", "Game*Tactics*"},
        {11, "", "GameTboardT01", "Game*Tactics*"},          // neither area
        {11, "senjutu", "GameTboardT01", "Game*Tactics*"},   // case matters
    };
    for (const Case& c : cases) {
        gGameCategory = c.category;
        gMenuArea = QString::fromUtf8(c.area);
        EXPECT_EQ(MakeGameId(), QString::fromUtf8(c.gameId)) << c.category << " " << c.area;
        EXPECT_EQ(SceneKindSuffix(), QString::fromUtf8(c.pattern)) << c.category << " " << c.area;
    }
}

TEST_F(SceneIds, InstallationIdAndCounterSurviveARestart)
{
    test::TempRoots roots(false);
    // First run: an installation id is made and kept.
    const QString first = NewUniqueId();
    const QString id = gInstallationId;
    ASSERT_FALSE(id.isEmpty());
    EXPECT_LE(id.size(), 15);
    EXPECT_TRUE(first.startsWith(id));
    EXPECT_TRUE(first.endsWith(QStringLiteral("0001")));
    // Six digits of date, six of time and four of counter make 16. With at most 15 characters
    // before them an id has at most 31, so a four-letter prefix still fits a 35-character field.
    EXPECT_EQ(first.size(), id.size() + 16);
    QStringList firstRun{first};
    for (int i = 0; i < 120; ++i)
        firstRun << NewUniqueId();

    // Restart within the same second: same installation, no id repeats.
    ResetSceneState();
    // The clock stands still, so a counter that began again at 1 would repeat the first run's ids
    // one by one. Only the kept counter prevents that.
    QStringList secondRun;
    for (int i = 0; i < 120; ++i)
        secondRun << NewUniqueId();
    EXPECT_EQ(gInstallationId, id);
    for (const QString& s : secondRun)
        EXPECT_FALSE(firstRun.contains(s)) << s.toStdString();
}

TEST_F(SceneIds, RestartNearTheWrapGoesOnFromTheStart)
{
    test::TempRoots roots(false);
    settings::SetValue(QStringLiteral("Identity/InstallationId"), QStringLiteral("T01"));
    settings::SetValue(QStringLiteral("Identity/IdCounter"), 9990);
    QStringList firstRun;
    for (int i = 0; i < 20; ++i)
        firstRun << NewUniqueId();
    EXPECT_TRUE(firstRun.first().endsWith(QStringLiteral("9991")));
    // Nine ids, 9991 to 9999, come before the wrap, so index 9 is the first after it and the run
    // ends at 0011. After the restart any number the run did not use will do.
    EXPECT_TRUE(firstRun[9].endsWith(QStringLiteral("0001")));
    ResetSceneState();
    const QString next = NewUniqueId();
    EXPECT_FALSE(firstRun.contains(next)) << next.toStdString();
}

// A read of the settings file that fails below the program at the run's
// first new key (the identifier's read or the counter's, once or from then
// on) is told as a read of that file, with its cause, and never taken for a
// file without them: the identifier and the counter stay as kept, nothing is
// written over the file, and the keys of the run are unique all the same.
// The next run, whose reads work, goes on with the kept identifier and
// counter.
TEST_F(SceneIds, ASettingsFileThatCannotBeReadKeepsItsIdentifier)
{
    auto bytesOf = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    std::vector<test::ReadFaultRow> rows = test::ReadFaults();
    rows.push_back({"the counter's read fails", 2, false, 0});
    for (const test::ReadFaultRow& row : rows) {
        SCOPED_TRACE(row.name);
        test::TempRoots roots(false);
        test::ScriptedDialogs dialogs;
        settings::SetValue(QStringLiteral("Identity/InstallationId"), QStringLiteral("T01"));
        settings::SetValue(QStringLiteral("Identity/IdCounter"), 700);
        const QString ini = settings::SettingsFilePath();
        const QByteArray kept = bytesOf(ini);
        // bytesOf gives an empty array for a file it can't open, and two empty arrays would pass
        // the comparison below.
        ASSERT_FALSE(kept.isEmpty());
        ResetSceneState();

        QStringList keys;
        {
            const test::ReadFault fault(ini, row);
            keys << NewUniqueId() << MakeGameId();
        }
        // The fault has ended with its block, yet the run keeps its substitute identifier. Even
        // with reads working again, these 600 keys must not cause a save over the kept values.
        for (int i = 0; i < 600; ++i)
            keys << NewUniqueId();
        EXPECT_EQ(QString::fromUtf8(bytesOf(ini)), QString::fromUtf8(kept));
        EXPECT_FALSE(gInstallationId.isEmpty());
        EXPECT_NE(gInstallationId, QStringLiteral("T01"));
        // removeDuplicates returns how many entries it dropped, so 0 means that all 602 keys
        // differ.
        EXPECT_EQ(keys.removeDuplicates(), 0);
        ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages[0], QString::fromUtf8("設定を読み込めませんでした。\r\n\r\n「%1」の読み書きで、"
                                                         "ディスクのエラーが起きました。ディスクを確かめてから、もう一度"
                                                         "操作してください。")
                                           .arg(ini));

        ResetSceneState();
        const QString next = NewUniqueId();
        EXPECT_EQ(gInstallationId, QStringLiteral("T01"));
        // The kept 700 goes on at 0701: the run with the failed read did not move the stored
        // counter.
        EXPECT_TRUE(next.endsWith(QStringLiteral("0701"))) << next.toStdString();
        EXPECT_EQ(dialogs.messages.size(), 1);
    }
}
