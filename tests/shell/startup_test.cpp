/*
 * Checks what the program prepares at start: folder paths derived from two roots, the folders made
 * on disk, the start date, the version defaults and the counter calibration. The results land in
 * globals, so each test builds its TempRoots first and then reads paths that lie under the
 * temporary base. Folder creation is compared with the whole tree on disk, so an extra folder
 * fails as surely as a lacking one.
 */
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "app/AppState.h"
#include "shell/Startup.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kv;

namespace {
// Lists the subfolders at every depth as paths relative to the base, sorted because the iterator
// promises no order; callers sort their expected list too.
QStringList allFolders(const QString& base)
{
    QStringList out;
    QDirIterator it(base, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(base).relativeFilePath(it.next());
    out.sort();
    return out;
}
}  // namespace

TEST(Startup, FolderPathsFollowTheRoots)
{
    test::TempRoots roots(false);
    const QString p = roots.programRoot();
    const QString d = roots.dataRoot();
    EXPECT_EQ(gProgramRoot, p);
    EXPECT_EQ(gHelpFolder, p + QStringLiteral("/KorvantaSJIS/Help"));
    // This path ends in a slash, unlike the other folder paths checked here.
    EXPECT_EQ(gDigitizeFolder, p + QStringLiteral("/KorvantaSJIS/Digitize/"));
    EXPECT_EQ(gDigitizeDialogFolder, p + QStringLiteral("/Digitize"));
    EXPECT_EQ(gImageFolder, p + QStringLiteral("/Image"));
    EXPECT_EQ(gDatabaseFolder, d + QStringLiteral("/PlenwoodSJIS/DataBase"));
    EXPECT_EQ(gSampleDbPath, d + QStringLiteral("/PlenwoodSJIS/DataBase/PwData06.mdb"));
    EXPECT_EQ(gSampleDbTmpPath, d + QStringLiteral("/SysTmp/PwData06.mdb"));
    EXPECT_TRUE(gBaseUrl.endsWith(u'/'));
}

TEST(Startup, EmptyRootGetsExactlyTheFoldersInOrderAndSecondStartChangesNothing)
{
    test::TempRoots roots(false);
    const QStringList order = StartupFolders();
    const QStringList rel = [&] {
        QStringList r;
        for (const QString& f : order)
            r << QDir(roots.base()).relativeFilePath(f);
        return r;
    }();
    EXPECT_EQ(rel, (QStringList{
        "Korvanta", "Korvanta/System", "Korvanta/Tmp", "Korvanta/KorvantaSJIS", "Korvanta/SysTmp",
        "Korvanta/KorvantaSJIS/Help", "Korvanta/KorvantaSJIS/HelpTmp", "Korvanta/KorvantaSJIS/AnimeData",
        "Plenwood", "Plenwood/PlenwoodSJIS", "Plenwood/PlenwoodSJIS/DataBase", "Plenwood/SysTmp",
        "Korvanta/KorvantaSJIS/Digitize", "Korvanta/Digitize"}));
    // Each folder's parent exists before it is made.
    for (int i = 0; i < order.size(); ++i) {
        const QString parent = QFileInfo(order[i]).absolutePath();
        if (parent != roots.base()) {
            // indexOf gives -1 for a parent that is not in the list, which would pass the order
            // check below on its own.
            EXPECT_GE(order.indexOf(parent), 0) << order[i].toStdString();
            EXPECT_LT(order.indexOf(parent), i) << order[i].toStdString();
        }
    }

    CreateFolders();
    QStringList expected = rel;
    expected.sort();
    EXPECT_EQ(allFolders(roots.base()), expected);  // no Image, no System/VB6
    const QDateTime stamp = QFileInfo(gHelpFolder).lastModified();
    CreateFolders();
    EXPECT_EQ(allFolders(roots.base()), expected);
    EXPECT_EQ(QFileInfo(gHelpFolder).lastModified(), stamp);
}

TEST(Startup, FolderThatCannotBeMadeNamesTheError)
{
    test::TempRoots roots(false);
    QDir().mkpath(roots.programRoot());
    // A plain file takes the name of the System folder, so that folder cannot be made. The program
    // root has to exist first, or the file could not be opened.
    QFile blocker(roots.programRoot() + QStringLiteral("/System"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        CreateFolders();
        FAIL() << "expected an error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("System")));
    }
}

TEST(Startup, StartDateVersionsAndCounter)
{
    test::TempRoots roots;
    // One-digit month, day, hour, minute and second show the zero padding: 7:08:09 on 5 March 2024
    // must become 20240305 and 070809.
    SetClockForTest([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
    CaptureStartDate();
    SetClockForTest({});
    EXPECT_EQ(gStartDate, QStringLiteral("20240305"));
    EXPECT_EQ(gStartTime, QStringLiteral("070809"));

    SetVersionDefaults();
    EXPECT_EQ(gHelpVersion, QStringLiteral("4.00"));
    EXPECT_EQ(gDataVersion, QStringLiteral("3.00"));
    gDataVersion = QStringLiteral("3.25");
    StoreDataVersion();
    // Overwritten so that the 3.25 expected below can only come from the stored value, which must
    // win over the default 3.00.
    gDataVersion = QStringLiteral("x");
    SetVersionDefaults();
    EXPECT_EQ(gDataVersion, QStringLiteral("3.25"));

    CalibratePerfCounter();
    EXPECT_GT(gPerfFreq, 0);
    // Zero is allowed, as two counter readings can fall on the same tick.
    EXPECT_GE(gPerfOverhead, 0);
    EXPECT_EQ(gPerfOverhead, gPerfCountEnd - gPerfCountStart);
}
