/*
 * Fills the program's path, date and version globals and makes the folders those paths name.
 * Results pass through shared globals: MakeFolderPaths reads the configured roots and derives the
 * paths, StartupFolders lists them, and CreateFolders walks that list. MakeFolderPaths therefore
 * has to run before CreateFolders. The data version makes a round trip through the settings, read
 * by SetVersionDefaults and written back by StoreDataVersion under the same key.
 */
#include "shell/Startup.h"

#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "app/AppState.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

void ResetAppState()
{
    for (QString* s : {&gProgramRoot, &gSystemFolder, &gTmpFolder, &gProgramDataFolder, &gSysTmpFolder,
                       &gHelpFolder, &gHelpTmpFolder, &gAnimeDataFolder, &gDataRoot, &gDataFolder,
                       &gDatabaseFolder, &gDataSysTmpFolder, &gDigitizeFolder, &gDigitizeDialogFolder,
                       &gImageFolder, &gSampleDbTmpPath, &gUserDbPath, &gSampleDbPath, &gBaseUrl,
                       &gStartDate, &gStartTime})
        s->clear();
    gHelpVersion = QStringLiteral("4.00");
    gDataVersion = QStringLiteral("3.00");
    gPerfFreq = gPerfCountStart = gPerfCountEnd = gPerfOverhead = gPerfTotal = 0;
}

void CaptureStartDate()
{
    // One clock reading serves both strings, so a start around midnight cannot pair the old date
    // with the new time.
    const QDateTime now = Now();
    gStartDate = now.toString(QStringLiteral("yyyyMMdd"));
    gStartTime = now.toString(QStringLiteral("hhmmss"));
}

void MakeFolderPaths()
{
    // The roots have to be set before the lines that build on them, because each path is a
    // finished string: with the root /k, gHelpFolder becomes /k/KorvantaSJIS/Help and does not
    // follow a later change of gProgramRoot.
    gProgramRoot = settings::ProgramRoot();
    gSystemFolder = gProgramRoot + QStringLiteral("/System");
    gTmpFolder = gProgramRoot + QStringLiteral("/Tmp");
    gProgramDataFolder = gProgramRoot + QStringLiteral("/KorvantaSJIS");
    gSysTmpFolder = gProgramRoot + QStringLiteral("/SysTmp");
    gHelpFolder = gProgramDataFolder + QStringLiteral("/Help");
    gHelpTmpFolder = gProgramDataFolder + QStringLiteral("/HelpTmp");
    gAnimeDataFolder = gProgramDataFolder + QStringLiteral("/AnimeData");
    gDataRoot = settings::DataRoot();
    gDataFolder = gDataRoot + QStringLiteral("/PlenwoodSJIS");
    gDatabaseFolder = gDataFolder + QStringLiteral("/DataBase");
    gDataSysTmpFolder = gDataRoot + QStringLiteral("/SysTmp");
    gDigitizeFolder = gProgramDataFolder + QStringLiteral("/Digitize/");
    gDigitizeDialogFolder = gProgramRoot + QStringLiteral("/Digitize");
    gImageFolder = gProgramRoot + QStringLiteral("/Image");
    gSampleDbTmpPath = gDataSysTmpFolder + QStringLiteral("/PwData06.mdb");
    gSampleDbPath = gDatabaseFolder + QStringLiteral("/PwData06.mdb");
    gBaseUrl = settings::BaseUrl();
}

QStringList StartupFolders()
{
    // gDigitizeFolder is built with a closing slash, unlike gDigitizeDialogFolder; only this local
    // copy loses it, the global keeps it.
    QString digitize = gDigitizeFolder;
    if (digitize.endsWith(u'/'))
        digitize.chop(1);
    return {gProgramRoot, gSystemFolder, gTmpFolder, gProgramDataFolder, gSysTmpFolder,
            gHelpFolder, gHelpTmpFolder, gAnimeDataFolder, gDataRoot, gDataFolder,
            gDatabaseFolder, gDataSysTmpFolder, digitize, gDigitizeDialogFolder};
}

void CreateFolders()
{
    for (const QString& folder : StartupFolders()) {
        // A plain file with the folder's name is not a directory, so it goes on to the creation
        // below, which fails and leads to the throw.
        if (QFileInfo(folder).isDir())
            continue;
        // Each parent comes earlier in the order, except the roots themselves,
        // whose parents are the user's own folders.
        QDir dir;
        const bool isRoot = folder == gProgramRoot || folder == gDataRoot;
        const bool made = isRoot ? dir.mkpath(folder) : dir.mkdir(folder);
        if (!made)
            throw AppError(err::PathFileAccess,
                           QStringLiteral("Path/File access error: %1").arg(QDir::toNativeSeparators(folder)));
    }
}

void SetVersionDefaults()
{
    gHelpVersion = QStringLiteral("4.00");
    gDataVersion = settings::Value(QStringLiteral("Versions/DataVersion"), QStringLiteral("3.00")).toString();
}

void StoreDataVersion() { settings::SetValue(QStringLiteral("Versions/DataVersion"), gDataVersion); }

}  // namespace kv
