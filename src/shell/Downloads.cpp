/*
 * Fetches the sample database and the help text from the download area to temporary paths, checks
 * them, copies them into their final folders, and starts the separate updater program. The sample
 * download brackets the large file with two small check files and replaces the installed database
 * after marker, sizes and a trial opening agree. SampleDataUpdate wraps that download, closing the
 * open database first and reopening it afterwards. The file helpers report failure by throwing
 * AppError, which the download functions turn into a result code. Scope objects remove the staged
 * database and hide the wait window.
 */
#include "shell/Downloads.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/LineFile.h"
#include "app/ShellHooks.h"
#include "shell/Startup.h"
#include "shell/WebClient.h"
#include "shell/WebService.h"
#include "shell/WebState.h"
#include "store/SceneSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace kv {

namespace {

const QString kStartCheck = QStringLiteral("DbDownLoadStartCheck.txt");
const QString kEndCheck = QStringLiteral("DbDownLoadEndCheck.txt");
const QString kSampleDbName = QStringLiteral("PwData06.mdb");
const QString kHelpFileName = QStringLiteral("KorvantaHelpFile.txt");

const QString kSampleFailed = QStringLiteral("サンプルデータのダウンロードに失敗しました。");
const QString kCheckWrong = QStringLiteral("ダウンロードに間違いが発生しました。");
const QString kSampleMissing = QStringLiteral("サンプルデータの受信ができませんでした。");
const QString kSampleWrong = QStringLiteral("サンプルデータに間違いが発生しました。");
const QString kSampleDone = QStringLiteral("サンプルデータの受信が終了しました。");
const QString kHelpFailed = QStringLiteral("ヘルプファイルの受信に失敗しました。");
const QString kHelpMissing = QStringLiteral("ヘルプファイルを受信できませんでした。");
const QString kHelpDone = QStringLiteral("ヘルプファイルを受信しました。");

// The message carries the file name without its folder. A reason, when given, follows after one
// blank. Both texts go in through a single arg call, so a percent sign with a digit in a file name
// is not taken for a placeholder.
[[noreturn]] void FileError(const QString& path, const QString& why = {})
{
    throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error: %1%2")
                                            .arg(QFileInfo(path).fileName(), why.isEmpty() ? QString() : u' ' + why));
}

// An absent file counts as success. A present one that cannot be removed throws, because the
// callers later take the existence of this path as proof that the current run received the file.
void RemoveIfThere(const QString& path)
{
    if (OwnPathKindOf(path) != PathKind::Absent && !QFile::remove(path))
        FileError(path);
}

void WriteOrThrow(const QString& path, const QByteArray& data)
{
    QString why;
    if (!SafeWriteOwnFile(path, data, &why))
        FileError(path, why);
}

// Fetches a check file under the download root and keeps its local copy in
// gSysTmpFolder (the received text and CR LF). When the server has no such
// file no copy is left.
QString FetchCheckFile(const QString& name)
{
    // The old copy goes first: the caller learns whether the server had the file by testing for
    // the local copy, so a leftover from an earlier run would pass for a new one.
    const QString local = gSysTmpFolder + u'/' + name;
    RemoveIfThere(local);
    // The added CR LF ends the last line even when the received text did not. An extra line at the
    // end does no harm, since FirstLines reads from the top.
    if (const auto doc = FetchDocument(settings::DownloadRoot() + name))
        WriteOrThrow(local, *doc + "\r\n");
    return local;
}

// The first n lines of a file; reading past its end is an error.
QStringList FirstLines(const QString& path, int n)
{
    const std::optional<QStringList> lines = ReadLineFile(path);
    if (!lines)
        FileError(path);
    // Surplus lines are ignored, too few throw: two lines with n = 3 raise error 62. Callers may
    // therefore index the result up to n - 1 without testing its size.
    if (lines->size() < n)
        throw AppError(62, QStringLiteral("Input past end of file"));
    return lines->mid(0, n);
}

// The staged sample database and what the database engine may have put
// beside it.
void RemoveStagedDatabase()
{
    // The empty suffix stands for the database file itself. Results are ignored because the side
    // files are often absent, and because this runs in a destructor, where nothing may throw.
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(gSampleDbTmpPath + suffix);
}

// Removes the staged sample database on every way out: it is either
// installed or of no use, and a large one must not stay behind.
class StagedDatabase {
public:
    StagedDatabase() = default;
    ~StagedDatabase() { RemoveStagedDatabase(); }
    // Not copyable: a copy going out of scope would delete the staged file while the download
    // still needs it.
    StagedDatabase(const StagedDatabase&) = delete;
    StagedDatabase& operator=(const StagedDatabase&) = delete;
};

// Whether the staged file opens as a sample database.
bool StagedDatabaseUsable()
{
    // An AppError becomes the answer false. Other exceptions pass through to the handler in
    // DownloadSampleData, which logs them.
    try {
        CheckContentDatabase(gSampleDbTmpPath);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

// Hides the wait window on every way out.
class WaitShown {
public:
    WaitShown() { ShowWaitWindow(); }
    ~WaitShown() { HideWaitWindow(); }
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;
};

// Copies every file of the help staging folder into the help folder.
bool InstallHelpFiles()
{
    // Stops at the first file that cannot be read or written; files copied before it stay in the
    // help folder. Hidden files are not listed, and an empty staging folder yields true, so the
    // caller checks for the expected file beforehand.
    const QFileInfoList files = QDir(gHelpTmpFolder).entryInfoList(QDir::Files);
    for (const QFileInfo& info : files) {
        const std::optional<QByteArray> bytes = ReadOwnFile(info.filePath(), kSmallTextFileMaxBytes);
        if (!bytes || !SafeWriteOwnFile(gHelpFolder + u'/' + info.fileName(), *bytes))
            return false;
    }
    return true;
}

}  // namespace

short DownloadSampleData(short interactive)
{
    QString message;
    short result = 0;
    ErrEnter(QStringLiteral("0110-"));
    try {
        ErrStep(QStringLiteral("010"));
        RemoveIfThere(gSampleDbTmpPath);
        // Declared inside the try block, so the staged file is gone before the handler or the
        // final message box runs.
        const StagedDatabase staged;

        ErrStep(QStringLiteral("020"));
        const QString startCopy = FetchCheckFile(kStartCheck);

        ErrStep(QStringLiteral("030"));
        // Without a start check file the marker stays "None", which ends the download before the
        // large file is requested, unless the server marker is that very text.
        QString startMarker = QStringLiteral("None");
        QString startSize = QStringLiteral("0");
        QString startVersion;
        if (QFileInfo::exists(startCopy)) {
            // Line order in a check file: marker, database size in bytes, version. The end check
            // must also have three lines, though its version is not used.
            const QStringList l = FirstLines(startCopy, 3);
            startMarker = l[0];
            startSize = l[1];
            startVersion = l[2];
        }

        ErrStep(QStringLiteral("040"));
        const QString marker = settings::ServerMarker();
        if (startMarker != marker) {
            message = kSampleFailed;
        } else {
            ErrStep(QStringLiteral("050"));
            QString endCopy;
            {
                // The order matters: the end check is fetched after the database, so a size
                // changed on the server during the transfer shows up as a difference between the
                // two check files. The inner scope hides the wait window before a message box can
                // appear.
                WaitShown wait;
                FetchToFile(settings::DownloadRoot() + kSampleDbName, gSampleDbTmpPath);
                endCopy = FetchCheckFile(kEndCheck);
            }

            ErrStep(QStringLiteral("060"));
            QString endMarker;
            QString endSize;
            if (QFileInfo::exists(endCopy)) {
                const QStringList l = FirstLines(endCopy, 3);
                endMarker = l[0];
                endSize = l[1];
            }

            ErrStep(QStringLiteral("070"));
            if (endMarker != marker) {
                message = kCheckWrong;
            } else {
                ErrStep(QStringLiteral("080"));
                // Sizes are compared as numbers, not as text. With 5000 in both check files and
                // 4990 bytes received, this test passes and the file size test below gives
                // kSampleWrong. Existence is tested before size, because QFileInfo reports size 0
                // for a missing file.
                if (Val(endSize) != Val(startSize)) {
                    // The two check files disagree: nothing can be trusted.
                    message = kSampleWrong;
                } else if (!QFileInfo::exists(gSampleDbTmpPath)) {
                    message = kSampleMissing;
                } else if (Val(endSize) != static_cast<double>(QFileInfo(gSampleDbTmpPath).size())) {
                    message = kSampleWrong;
                } else if (!StagedDatabaseUsable()) {
                    // Matching check files do not make a database: a file
                    // that would not open never replaces the installed one.
                    message = kSampleWrong;
                } else {
                    const QString installed = gDatabaseFolder + u'/' + kSampleDbName;
                    QString why;
                    if (!SafeCopyOwnFile(gSampleDbTmpPath, installed, &why))
                        FileError(installed, why);
                    // The version changes after the copy has succeeded, so a failed copy leaves
                    // the old version in force. StoreDataVersion takes no argument, hence the
                    // assignment first.
                    gDataVersion = startVersion;
                    StoreDataVersion();
                    result = -1;
                    message = kSampleDone;
                }
            }
        }
    } catch (const std::exception& e) {
        // An exception ends in the error report alone; the outcome box below is skipped.
        ReportError(QStringLiteral("f0100-"), e);
        return 0;
    }
    if (!message.isEmpty() && interactive == 1)
        MsgBox(message);
    return result;
}

short SampleDataUpdate()
{
    short result = 0;
    Guarded(QStringLiteral("f0100-"), [&] {
        ErrEnter(QStringLiteral("0110-"));
        // The installed file is about to be replaced, so the database must be closed before the
        // download starts.
        CloseSampleDatabase();
        result = DownloadSampleData(1);
        // DownloadSampleData has set its own error position; this puts the caller's back for the
        // steps that follow.
        ErrEnter(QStringLiteral("0110-"));
        ErrStep(QStringLiteral("090"));
        if (result == -1)
            gUpdatePanel.lblDataUse = gDataVersion;
        // Reopening is tried whatever the download returned. If it fails, the database is closed
        // again before the error travels on, so no half-opened state remains.
        try {
            OpenSampleDatabase();  // the new database, or the old one when it is still there
        } catch (...) {
            CloseSampleDatabase();
            throw;
        }
    });
    NotifyWebState();
    return result;
}

short HelpGetProc()
{
    try {
        // Hidden files are removed too. DownloadHelpFiles then finds a help file here only if this
        // run wrote it.
        for (const QFileInfo& info : QDir(gHelpTmpFolder).entryInfoList(QDir::Files | QDir::Hidden))
            RemoveIfThere(info.filePath());
        gRequestMode = kModeHelpDownload;
        const auto doc = FetchDocument(settings::DownloadRoot() + QStringLiteral("Korvanta/help/") + kHelpFileName);
        if (doc)
            WriteOrThrow(gHelpTmpFolder + u'/' + kHelpFileName, *doc + "\r\n");
        // Also reached when the server had no such file; the caller tells the two cases apart by
        // looking for the file.
        return 1;
    } catch (const std::exception&) {
        // Under DownloadHelpFiles the WaitShown destructor hides the window once more, so the
        // registered hide function must bear a second call.
        HideWaitWindow();
        return -1;
    }
}

bool DownloadHelpFiles()
{
    short got = 0;
    {
        WaitShown wait;
        got = HelpGetProc();
    }
    const QString received = gHelpTmpFolder + u'/' + kHelpFileName;
    QString message;
    bool installed = false;
    if (got <= 0) {
        message = kHelpFailed;
    } else if (QFileInfo::exists(received)) {
        // The version line is read before installing: a file without a readable version is not
        // copied, and gHelpVersion changes only once the copying has succeeded.
        const std::optional<QString> version = HelpHeaderVersion(received);
        if (!version) {
            message = kHelpMissing;
        } else if (!InstallHelpFiles()) {
            message = kHelpFailed;
        } else {
            gHelpVersion = *version;
            message = kHelpDone;
            installed = true;
        }
    } else {
        message = kHelpMissing;
    }
    MsgBox(message);
    return installed;
}

void HelpDataUpdate()
{
    // The result is not needed here: after a failure gHelpVersion still holds the previous
    // version, and the label shows that.
    DownloadHelpFiles();
    gUpdatePanel.lblHelpUse = gHelpVersion;
    NotifyWebState();
}

namespace {
QString& updaterFolderOverride()
{
    static QString folder;
    return folder;
}
}  // namespace

void OverrideUpdaterFolder(const QString& folder) { updaterFolderOverride() = folder; }

QString UpdaterPath()
{
    // Without an override this needs the application object to exist, since applicationDirPath
    // depends on it.
    const QString folder = updaterFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath()
                                                             : updaterFolderOverride();
    return QDir(folder).absoluteFilePath(QStringLiteral("DownLoadKorvanta"));
}

bool ProgramUpdateStart()
{
    const MsgResult answer = MsgBox(
        QStringLiteral("コルヴァンタの更新プログラムをダウンロードします。\r\n\n"
                       "ダウンロード時間を短縮するために、ブロードバンドの使用をお勧めします。\r\n\n"
                       "プログラムを更新するため、ダウンロードを開始してよろしいですか？"),
        MsgButtons::YesNo);
    if (answer != MsgResult::Yes)
        return false;
    MsgBox(QStringLiteral("更新プログラムは次回の起動から利用できます。\r\n\n"
                          "サーバーからプログラムをダウンロードします。\r\n\n"
                          "プログラムの更新が終了するまで、インターネットを切断しないでください。"));
    const QString updater = UpdaterPath();
    // The updater runs detached, so it outlives this program, with its own folder as working
    // directory. It is started before the databases are closed: if the start fails, the program
    // goes on with them open.
    if (!QProcess::startDetached(updater, {}, QFileInfo(updater).absolutePath())) {
        ErrEnter(QStringLiteral("0110-"));
        ErrStep(QStringLiteral("030"));
        ReportError(QStringLiteral("f0100-"), err::FileNotFound,
                    QStringLiteral("File not found: %1").arg(QFileInfo(updater).fileName()));
        return false;
    }
    // EndProgramNow skips the shutdown steps, so the databases have to be closed here.
    CloseDatabases();
    EndProgramNow();
    return true;
}

}  // namespace kv
