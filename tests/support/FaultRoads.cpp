/*
 * Drives a user's action through the program's windows while its database files fail, then reads
 * the SQLite user database back to see what survived. The Stored functions turn the database into
 * sorted texts or unscaled places, and the Same functions compare two such results and explain a
 * difference. takeRoad runs one action and judges what the user was told; sweep calls it again and
 * again, moving the fault one file step further each time. FullDiskRoadTest replaces the simulated
 * fault with a small file system that is really filled. The fault setting and its step counter
 * belong to the whole process, so a fault has to be cleared before the database is read back.
 */
#include "support/FaultRoads.h"

#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/MotionScaling.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/BoardMoves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <cerrno>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace kv::test {

QString MemoryFolder()
{
    const QString memory = QStringLiteral("/dev/shm");
    // The folder must be writable as well as present, since a container may offer it read-only.
    return QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
}

QString StoredIntegrity()
{
    // A sound database gives the single row "ok". An exception's text is added to the same string,
    // so a database too broken to check fails the comparison with its reason shown instead of
    // ending the test.
    QString all;
    try {
        SceneCursor c = gUserDb.Select(QStringLiteral("PRAGMA integrity_check"));
        while (c.Next())
            all += c.ValueAt(0).toString();
    } catch (const std::exception& e) {
        all += QString::fromUtf8(e.what());
    }
    return all;
}

int StoredSceneCount()
{
    SceneCursor c = gUserDb.Select(QStringLiteral("SELECT count(*) FROM PwData05Tbl01"));
    // A count always yields a row, so -1 stands apart from an empty table's 0.
    return c.Next() ? c.ValueAt(0).toInt() : -1;
}

QString StoredSceneName(const QString& id)
{
    SceneCursor c = gUserDb.Select(QStringLiteral("SELECT PwData05Tbl01_dt023 FROM PwData05Tbl01 WHERE ")
                                       + SceneIdCondition(),
                                   {id});
    // A scene that is missing and one whose name is blank both read as empty here;
    // StoredSceneCount tells them apart.
    return c.Next() ? Trim(c.ValueAt(0).toString()) : QString();
}

QStringList StoredSceneRows(const QString& id, bool detailOnly)
{
    QList<TableDef> tables = MotionTables();
    tables << SpaceTable();
    QStringList rows;
    for (const TableDef& t : tables) {
        if (detailOnly && (t.name == u"PwData05Tbl01" || t.name == u"PwData05Tbl06"))
            continue;
        QStringList columns = t.columnNames();
        // The columns are taken out by name, so a table without one of them is simply left as it
        // is.
        if (detailOnly) {
            columns.removeAll(QStringLiteral("Scene_ID"));
            columns.removeAll(QStringLiteral("PwData05Tbl04_dt015"));
            columns.removeAll(QStringLiteral("PwData05Tbl04_dt016"));
        }
        SceneCursor c = gUserDb.Select(
            QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(columns.join(u','), t.name) + SceneIdCondition(), {id});
        while (c.Next()) {
            // The table name goes first because RowShape counts by the text before the first bar.
            QString row = t.name;
            for (int i = 0; i < c.ColumnCount(); ++i)
                row += u'|' + c.ValueAt(i).toString();
            rows << row;
        }
    }
    // The queries set no order, so sorting is what lets two readings be compared as lists.
    rows.sort();
    return rows;
}

QMap<QString, int> RowShape(const QStringList& rows)
{
    QMap<QString, int> shape;
    // A row "PwData05Tbl01|7|abc" counts under "PwData05Tbl01"; bars inside later values do no
    // harm, as only the first section is read.
    for (const QString& row : rows)
        ++shape[row.section(u'|', 0, 0)];
    return shape;
}

QStringList EveryStoredRow()
{
    QStringList rows;
    for (const QString& table : gUserDb.TableNames()) {
        SceneCursor c = gUserDb.Select(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        while (c.Next()) {
            QString row = table;
            for (int i = 0; i < c.ColumnCount(); ++i)
                row += u'|' + c.ValueAt(i).toString();
            rows << row;
        }
    }
    rows.sort();
    return rows;
}

::testing::AssertionResult SameRows(const QStringList& now, const QStringList& expected)
{
    // The comparison goes by position, so both lists must come sorted, as the functions above
    // return them.
    if (now == expected)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << now.size() << " rows, " << expected.size() << " expected";
    // The counter moves only for rows that differ, so at most three are shown each way. Rows that
    // differ only in how often they occur are not listed: two of "a" against one gives just "2
    // rows, 1 expected".
    int shown = 0;
    for (const QString& row : now)
        if (!expected.contains(row) && shown++ < 3)
            r << "\n  not expected: " << row.left(300).toStdString();
    shown = 0;
    for (const QString& row : expected)
        if (!now.contains(row) && shown++ < 3)
            r << "\n  missing: " << row.left(300).toStdString();
    return r;
}

namespace {
// The scale factors of a stored scene's positions (x, y) and facings, false
// when no such scene is stored.
bool StoredScales(const QString& id, float& fx, float& fy, float& ff)
{
    SceneCursor h = gUserDb.Select(
        QStringLiteral("SELECT PwData05Tbl01_dt015, PwData05Tbl01_dt016, PwData05Tbl01_dt017 FROM PwData05Tbl01 WHERE ")
            + SceneIdCondition(),
        {id});
    // On false the factors keep the caller's values, so callers leave before using them.
    if (!h.Next())
        return false;
    fx = h.ValueAt(0).toFloat();
    fy = h.ValueAt(1).toFloat();
    ff = h.ValueAt(2).toFloat();
    return true;
}
}  // namespace

QList<StoredPlace> StoredMotion(const QString& id)
{
    float fx = 0, fy = 0, ff = 0;
    // A scene that is not stored gives the same empty list as one without motion rows.
    if (!StoredScales(id, fx, fy, ff))
        return {};
    // ORDER BY 1, 2, 3 means the first three selected columns: team, number and point. SameMotion
    // pairs places by index and relies on this order.
    SceneCursor c = gUserDb.Select(
        QStringLiteral("SELECT PwData05Tbl06_dt001, PwData05Tbl06_dt002, PwData05Tbl06_dt005, PwData05Tbl06_dt007,"
                       " PwData05Tbl06_dt008, PwData05Tbl06_dt011 FROM PwData05Tbl06 WHERE ")
            + SceneIdCondition() + QStringLiteral(" ORDER BY 1, 2, 3"),
        {id});
    QList<StoredPlace> places;
    while (c.Next())
        places << StoredPlace{c.ValueAt(0).toInt(),
                              c.ValueAt(1).toInt(),
                              c.ValueAt(2).toInt(),
                              UnscaleMotionValue(c.ValueAt(3).toDouble(), fx, kMotionXMultiplier),
                              UnscaleMotionValue(c.ValueAt(4).toDouble(), fy, kMotionYMultiplier),
                              UnscaleMotionFacing(c.ValueAt(5).toDouble(), ff)};
    return places;
}

::testing::AssertionResult SameMotion(const QList<StoredPlace>& now, const QList<StoredPlace>& expected)
{
    if (now.size() != expected.size())
        return ::testing::AssertionFailure() << now.size() << " places, " << expected.size() << " expected";
    for (int i = 0; i < now.size(); ++i) {
        const StoredPlace& a = now[i];
        const StoredPlace& b = expected[i];
        // Positions pass through floating-point scaling and get a tolerance; facings are whole
        // numbers and must match exactly. Only the first difference is reported.
        if (a.team != b.team || a.number != b.number || a.point != b.point || std::abs(a.x - b.x) > 1e-3
            || std::abs(a.y - b.y) > 1e-3 || a.facing != b.facing)
            return ::testing::AssertionFailure()
                   << "team " << a.team << " player " << a.number << " point " << a.point << " at " << a.x << ", "
                   << a.y << " facing " << a.facing << "; expected team " << b.team << " player " << b.number
                   << " point " << b.point << " at " << b.x << ", " << b.y << " facing " << b.facing;
    }
    return ::testing::AssertionSuccess();
}

QList<QPointF> StoredTeam1(const QString& id, short point)
{
    float fx = 0, fy = 0, ff = 0;
    if (!StoredScales(id, fx, fy, ff))
        return {};
    QList<QPointF> at;
    // Roster slots count from 1. Each slot is looked up by its player's number, so the list
    // follows the roster in memory and not the order of the stored rows.
    for (short slot = 1; slot <= gTeam1Size; ++slot) {
        SceneCursor c = gUserDb.Select(
            QStringLiteral("SELECT PwData05Tbl06_dt007, PwData05Tbl06_dt008 FROM PwData05Tbl06 WHERE ")
                + SceneIdCondition()
                + QStringLiteral(" AND PwData05Tbl06_dt001 = 1 AND PwData05Tbl06_dt002 = ?"
                                 " AND PwData05Tbl06_dt005 = ?"),
            {id, int(gTeam1Header[slot].dt003), int(point)});
        if (!c.Next()) {
            // The placeholder keeps later players at their own index, and SamePlaces can never
            // accept it.
            at << QPointF(std::nan(""), std::nan(""));
            continue;
        }
        at << QPointF(UnscaleMotionValue(c.ValueAt(0).toDouble(), fx, kMotionXMultiplier),
                      UnscaleMotionValue(c.ValueAt(1).toDouble(), fy, kMotionYMultiplier));
    }
    return at;
}

// Cut to the team size so that its length can match StoredTeam1's.
QList<QPointF> ShownTeam1(short point) { return Team1Positions(point).mid(0, gTeam1Size); }

::testing::AssertionResult SamePlaces(const QList<QPointF>& stored, const QList<QPointF>& shown)
{
    if (stored.size() != shown.size())
        return ::testing::AssertionFailure() << stored.size() << " stored players, " << shown.size() << " shown";
    // The test is "not within the tolerance" rather than "beyond it", because each comparison with
    // a not-a-number is false: written this way, a missing row counts as a difference.
    for (int p = 0; p < stored.size(); ++p)
        if (!(std::abs(stored[p].x() - shown[p].x()) < 1e-3 && std::abs(stored[p].y() - shown[p].y()) < 1e-3))
            return ::testing::AssertionFailure() << "player " << p + 1 << " stored at " << stored[p].x() << ", "
                                                 << stored[p].y() << ", shown at " << shown[p].x() << ", "
                                                 << shown[p].y();
    return ::testing::AssertionSuccess();
}

QString ErrorLogText()
{
    QFile f(ErrorLogPath());
    // A log that cannot be opened reads as empty, so checks that a word is absent also hold when
    // no log was written.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// ---- FaultRoadTest ---------------------------------------------------------

void FaultRoadTest::TearDown() { SetDatabaseFaultForTest({}); }

void FaultRoadTest::settle() { WindowRoad::Settle(); }

// SQLite keeps its rollback journal beside the database under this suffix, and a write can fail on
// either file.
QStringList FaultRoadTest::userDbFiles() { return {gUserDbPath, gUserDbPath + QStringLiteral("-journal")}; }

bool FaultRoadTest::takeRoad(const FaultRoad& r, const WriteCause* cause)
{
    // Messages and answers left from an earlier take would be counted as this one's.
    dialogs.messages.clear();
    dialogs.messageAnswers.clear();
    for (int i = 0; i < r.asked; ++i)
        dialogs.messageAnswers.push_back(MsgResult::Yes);
    if (cause)
        cause->put();
    r.take();
    settle();
    // Taken away only after settling, so that work finished there still meets the fault, and
    // before the checks below, whose own reads must not.
    if (cause)
        cause->takeAway();
    const QStringList said = dialogs.messages;
    if (said.size() < r.asked) {
        ADD_FAILURE() << "asked too little: " << said.join(u'|').toStdString();
        // False here does not mean the road went through: its check was not run. The recorded
        // failure is what stops a sweep, through HasFailure.
        return false;
    }
    // The questions come first; what follows them is the outcome told to the user.
    const QStringList told = said.mid(r.asked);
    const bool failed = !told.isEmpty() && told[0].startsWith(r.failed);
    if (failed) {
        EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        const QString& box = told[0];
        bool named = false;
        for (const QString& file : r.files())
            named = named || box.contains(QStringLiteral("「") + QDir::toNativeSeparators(file) + QStringLiteral("」"));
        EXPECT_TRUE(named) << box.toStdString();
        // A failure told when no cause was put in place is itself an error.
        EXPECT_TRUE(cause) << box.toStdString();
        if (cause && cause->error == ENOSPC) {
            EXPECT_TRUE(box.contains(QStringLiteral("ディスクに空きがありません"))) << box.toStdString();
        } else {
            EXPECT_TRUE(box.contains(QStringLiteral("ディスクのエラーが起きました"))) << box.toStdString();
            EXPECT_FALSE(box.contains(QStringLiteral("空きがありません"))) << box.toStdString();
        }
    } else if (r.done.isEmpty()) {
        // A failure box with unexpected words also lands in these branches, and fails here or on
        // the check of the first words.
        EXPECT_EQ(told, QStringList{});
    } else {
        EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        EXPECT_TRUE(!told.isEmpty() && told[0].startsWith(r.done)) << told.join(u'|').toStdString();
    }
    EXPECT_EQ(StoredIntegrity(), QStringLiteral("ok"));
    r.check(failed);
    return failed;
}

void FaultRoadTest::sweep(const FaultRoad& r)
{
    SCOPED_TRACE(r.name);
    r.arrange();
    // The counter is never reset here, so a run's steps are the difference of two readings, which
    // also takes in the checks inside takeRoad.
    const std::uint64_t start = DatabaseFileStepsForTest();
    ASSERT_FALSE(takeRoad(r));
    const int steps = int(DatabaseFileStepsForTest() - start);
    r.tidy();
    // With no steps counted there would be nothing to make fail.
    ASSERT_GT(steps, 0);
    for (const int error : {ENOSPC, EIO}) {
        const char* what = error == ENOSPC ? "disk full" : "input/output error";
        int failures = 0;
        // With 12 steps counted, n runs from 1 to 13; the last fault lies beyond the clean run's
        // end, so that run should go through.
        for (int n = 1; n <= steps + 1; ++n) {
            SCOPED_TRACE(testing::Message() << what << " from step " << n << " of " << steps);
            const WriteCause cause{error, [&] { SetDatabaseFaultForTest({n, error, true}); },
                                   [] { SetDatabaseFaultForTest({}); }};
            r.arrange();
            const std::uint64_t before = DatabaseFileStepsForTest();
            const bool failed = takeRoad(r, &cause);
            if (failed) {
                ++failures;
            } else {
                // Its fault never came: a later run may take fewer steps.
                EXPECT_LT(DatabaseFileStepsForTest() - before, std::uint64_t(n));
                // The road went through and stored its result, so the retry needs a fresh start.
                // After a failure this is skipped on purpose: the retry must work on what the
                // failure left.
                r.tidy();
                r.arrange();
            }
            // The cause gone, the same road goes through.
            EXPECT_FALSE(takeRoad(r));
            r.tidy();
            // One fault that shows a fault of the program is enough.
            if (HasFailure())
                return;
        }
        std::printf("[          ] %s: %d steps, %d told (%s)\n", r.name, steps, failures, what);
        // If no run told of a failure, the faults never reached the user's action and the sweep
        // proved nothing.
        EXPECT_GT(failures, 0);
    }
    // "malformed" is the word SQLite uses when it finds a database image damaged.
    EXPECT_FALSE(ErrorLogText().contains(QStringLiteral("malformed")));
}

void FaultRoadTest::restOfTheRun()
{
    SCOPED_TRACE("the rest of the run");
    // Unloaded first, so that the click below has to open the list anew from the database.
    forms::Unload(QStringLiteral("frmTboardCtrl"));
    settle();
    dialogs.messages.clear();
    road.MainMenu(11)->btnTboard[1]->click();
    settle();
    auto* l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
    ASSERT_TRUE(l);
    EXPECT_EQ(dialogs.messages, QStringList{});
    // Row 1 is clicked next, so it has to exist.
    ASSERT_GT(l->Grid().Rows(), 1);
    l->ClickRow(1);
    const int scenes = StoredSceneCount();
    // Queued before the click, since the copy asks for its name while the click is being handled.
    dialogs.inputAnswers = {QStringLiteral("最後の複製")};
    l->btnCopy->click();
    settle();
    EXPECT_EQ(dialogs.messages, QStringList{});
    EXPECT_EQ(StoredSceneCount(), scenes + 1);
    EXPECT_EQ(StoredIntegrity(), QStringLiteral("ok"));
    EXPECT_FALSE(ErrorLogText().contains(QStringLiteral("malformed")));
}

// ---- FullDiskRoadTest ------------------------------------------------------------

void FullDiskRoadTest::SetUp()
{
    FaultRoadTest::SetUp();
    if (::mount("tmpfs", QFile::encodeName(gDatabaseFolder).constData(), "tmpfs", 0, "size=2m,mode=0755") != 0)
        GTEST_SKIP() << "mounting a file system is not allowed here (" << errno << ")";
    // Set only once the mount worked. After a skip it stays empty, and TearDown then leaves the
    // folder alone.
    m_mounted = gDatabaseFolder;
}

void FullDiskRoadTest::TearDown()
{
    // The databases closed before the file system goes.
    road.Reset();
    // MNT_DETACH takes the folder out of the tree at once even if some file on it is still open.
    if (!m_mounted.isEmpty())
        ::umount2(QFile::encodeName(m_mounted).constData(), MNT_DETACH);
    FaultRoadTest::TearDown();
}

WriteCause FullDiskRoadTest::FullDisk() const
{
    // Both functions hold their own copy of the path, as they run after this one has returned.
    const QString filler = m_mounted + QStringLiteral("/filler");
    return {ENOSPC,
            [filler] {
                const int fd = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                                      0600);
                // An ASSERT inside a lambda leaves only the lambda; the test goes on with the
                // failure recorded.
                ASSERT_GE(fd, 0);
                const QByteArray block(4096, 'f');
                // A short write still counts as progress, so the loop ends only when a write
                // stores nothing or fails.
                while (::write(fd, block.constData(), size_t(block.size())) > 0) {
                }
                // Single bytes then use up any room too small for a whole block.
                while (::write(fd, block.constData(), 1) > 0) {
                }
                ::close(fd);
            },
            [filler] { ASSERT_TRUE(QFile::remove(filler)); }};
}

}  // namespace kv::test
