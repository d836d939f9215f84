// A database opened or made for writing syncs each commit to the disk and,
// after deleting the commit's journal, the folder too: a power cut right
// after a save cannot bring the journal back and undo the save.
#include "store/SceneDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

int synchronousLevel(SceneDatabase& db)
{
    SceneCursor c = db.Select(QStringLiteral("PRAGMA synchronous"));
    return c.Next() ? c.ValueAt(0).toInt() : -1;
}

TEST(WriteSafety, DatabasesForWritingSyncTheFolderAfterEachCommit)
{
    constexpr int kExtra = 3;  // FULL, and the folder synced after the journal is deleted
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/safety.mdb");
    SceneDatabase db;
    db.Create(path);
    EXPECT_EQ(synchronousLevel(db), kExtra) << "made";
    db.Close();
    db.Open(path, SceneDatabase::Mode::ReadWrite);
    EXPECT_EQ(synchronousLevel(db), kExtra) << "opened";
    db.Close();
}

}  // namespace
