// A user database with a second name is copied to a file of its own before
// its first change; a large one takes seconds. Meanwhile the wait cursor
// shows and the window side's wait-window keeper is called after every
// piece copied, so the wait window stays painted; a database without a
// second name is not copied and nothing is called.
#include "app/AppState.h"
#include "app/ShellHooks.h"
#include "platform/SafeSave.h"
#include "store/SceneDatabase.h"
#include "store/StoreState.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/TempRoots.h"

#include <QCryptographicHash>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

QByteArray DigestOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

nlink_t LinksOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_nlink : 0;
}

class OwnCopyWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramState();
        test::OpenOwnSceneStore();
    }
    void TearDown() override
    {
        SetWaitWindowKeeper({});
        LimitCopyWaysForTest(CopyWay::Clone);
        test::ResetProgramState();
    }
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(OwnCopyWait, TheCopyForASecondNameKeepsTheWaitWindowAndCursorUp)
{
    const QString db = gUserDbPath;
    // A database of several pieces: grown past 3 MB by a table of its own.
    gUserDb.Exec(QStringLiteral("CREATE TABLE Filler(b BLOB)"));
    gUserDb.Exec(QStringLiteral("INSERT INTO Filler VALUES (zeroblob(3300000))"));
    gUserDb.Close();
    ASSERT_GT(QFile(db).size(), 3 * 1024 * 1024);
    const QString other = roots.base() + QStringLiteral("/backup.mdb");
    for (const CopyWay way : {CopyWay::Clone, CopyWay::SystemCopy, CopyWay::ReadWrite}) {
        SCOPED_TRACE(int(way));
        LimitCopyWaysForTest(way);
        gUserDb.Close();
        QFile::remove(other);
        ASSERT_EQ(::link(QFile::encodeName(db).constData(), QFile::encodeName(other).constData()), 0);
        const QByteArray before = DigestOf(other);
        int kept = 0;
        int withoutWaitCursor = 0;
        SetWaitWindowKeeper([&] {
            ++kept;
            const QCursor* c = QGuiApplication::overrideCursor();
            if (!c || c->shape() != Qt::WaitCursor)
                ++withoutWaitCursor;
        });
        gUserDb.Open(db, SceneDatabase::Mode::ReadWrite);
        SetWaitWindowKeeper({});
        EXPECT_GE(kept, LastCopyWay() == CopyWay::Clone ? 1 : 4) << "the wait window was not kept painted";
        EXPECT_EQ(withoutWaitCursor, 0) << "the wait cursor was not up while copying";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor stayed";
        EXPECT_EQ(LinksOf(db), nlink_t(1));
        EXPECT_EQ(DigestOf(other), before);
        EXPECT_EQ(DigestOf(db), before);
    }
    // No second name: no copy, no wait.
    gUserDb.Close();
    QFile::remove(other);
    int kept = 0;
    SetWaitWindowKeeper([&] { ++kept; });
    gUserDb.Open(db, SceneDatabase::Mode::ReadWrite);
    EXPECT_EQ(kept, 0);
}
