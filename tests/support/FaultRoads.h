#pragma once
// The user's roads through the windows that write the user database, taken
// while the database's files fail under them (a test fault of the file
// layer, store/DatabaseFiles.h, or a real file system that is full), and
// what the stored scenes hold afterwards.
#include "store/DatabaseFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

// A failed check shows a text (and a list of texts) as the text itself.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kv::test {

// ---- What the user database holds ----------------------------------------

// PRAGMA integrity_check of the user database, its lines joined ("ok").
QString StoredIntegrity();
// How many scenes (header rows) the user database holds.
int StoredSceneCount();
// The stored name of a scene (trimmed; empty when there is none).
QString StoredSceneName(const QString& id);
// Every stored row of a scene, table by table, each as one text (sorted).
// With `detailOnly` the header row is left out, and so are each row's scene
// id, the points' name and subject (a load gives the points that have none
// those of the header) and the players' motion (stored scaled by the
// header's factors: StoredMotion compares it): a copy's rows are then its
// source's.
QStringList StoredSceneRows(const QString& id, bool detailOnly = false);
// How many of the rows belong to each table.
QMap<QString, int> RowShape(const QStringList& rows);
// Every row of every table of the user database (sorted).
QStringList EveryStoredRow();
// The rows are the same; else the first few that differ.
::testing::AssertionResult SameRows(const QStringList& now, const QStringList& expected);

// Where a player of a stored scene stands and faces at a point, unscaled.
struct StoredPlace {
    int team, number, point;
    double x, y;
    int facing;
};
// Every stored place of the scene's players, by team, number and point.
QList<StoredPlace> StoredMotion(const QString& id);
// The players stand (to a thousandth of a metre) and face alike in both.
::testing::AssertionResult SameMotion(const QList<StoredPlace>& now, const QList<StoredPlace>& expected);
// Where the stored scene puts team 1 at a point, in the roster slots of the
// scene in memory (a missing row reads as not a number).
QList<QPointF> StoredTeam1(const QString& id, short point);
// Where the scene in memory puts team 1 at a point (its own team size).
QList<QPointF> ShownTeam1(short point);
::testing::AssertionResult SamePlaces(const QList<QPointF>& stored, const QList<QPointF>& shown);

// The program's error log as it stands.
QString ErrorLogText();

// ---- Roads ---------------------------------------------------------------

// One road of the user: what it does and what it tells.
struct FaultRoad {
    const char* name;
    int asked = 0;   // questions before the write, each answered はい
    QString failed;  // the first words of the box of a failure
    QString done;    // the first words of the box after a write that worked (none when empty)
    std::function<QStringList()> files;       // the files a failure may name
    std::function<void()> arrange;            // the road's start (nothing fails here)
    std::function<void()> take;               // what the user does
    std::function<void(bool failed)> check;   // what is stored and shown afterwards
    // After a road that went through: takes away what it added, as the user
    // does (削除), so that the database keeps its size.
    std::function<void()> tidy = [] {};
};

// What makes the database's files fail, and takes that away again.
struct WriteCause {
    int error;  // the system's error the user is told of
    std::function<void()> put;
    std::function<void()> takeAway;
};

// A folder in memory where the system offers one (the many syncs and
// writes of a sweep then cost nothing), else the temporary folder.
QString MemoryFolder();

// A test of the windows on temporary roots in memory.
class FaultRoadTest : public ::testing::Test {
public:
    void TearDown() override;

    static void settle();
    // The user database and its journal.
    static QStringList userDbFiles();

    // The road taken once, with the cause (if any) put in place just before
    // what the user does and taken away right after; whether it told of a
    // failure. A failure is told in one box that names one of the road's
    // files and the cause, a road that worked tells nothing (or its own
    // words); either way the database is whole and the road's check holds.
    bool takeRoad(const FaultRoad& r, const WriteCause* cause = nullptr);
    // The road counted on a clean run, then taken with each of its steps
    // failing (a full disk: it and every later one, then an input/output
    // error, the same), and after each taken again with the cause gone: a
    // failed road on the state it left, a road that went through from its
    // start. A road that told nothing never met its fault.
    void sweep(const FaultRoad& r);
    // The rest of the run: the strategy list reads the user's diagrams
    // without a word, a copy made there is stored, and nothing in the log
    // says the database was damaged.
    void restOfTheRun();

    TempRoots roots{true, MemoryFolder()};
    ScriptedDialogs dialogs;
    WindowRoad road;
};

// The same with the data root's database folder on a memory file system of
// 2 MB of its own, which fills up. Needs the right to mount a file system
// (root in a container that allows it); skipped otherwise.
class FullDiskRoadTest : public FaultRoadTest {
public:
    void SetUp() override;
    void TearDown() override;
    // The disk filled to its last byte, and room made again.
    WriteCause FullDisk() const;

private:
    QString m_mounted;
};

}  // namespace kv::test
