#include "ProgramDownload.h"

#include "CheckFile.h"
#include "FileSteps.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <limits>


namespace updater {

namespace {
const QString kStartCheck = QStringLiteral("PgmDownLoadStartCheck.txt");
const QString kEndCheck = QStringLiteral("PgmDownLoadEndCheck.txt");
const QString kProgramDocument = QStringLiteral("Korvanta/KorvantaUpdated.dat");

// The message of the step an error stopped at.
QString stepMessage(int step)
{
    switch (step) {
    case 0: return QStringLiteral("一時ファイルの削除でエラーが発生しました。");
    case 1: return QStringLiteral("プログラムの受信エラーが発生しました。");
    case 2: return QStringLiteral("プログラムのファイル出力でエラーが発生しました。");
    case 3: return QStringLiteral("プログラムのコピーでエラーが発生しました。");
    default: return QStringLiteral("受信データのサイズエラーが発生しました。");
    }
}

// Deletes a file, also a read-only one; true when it is gone.
bool forceRemove(const QString& path) { return RemoveFile(path).isEmpty(); }

// The log of one run: the one in the staging folder, or, while that folder
// is missing, the one beside it; only a regular file of its own is written
// after what it holds (a link or a pipe at its name is replaced by a new
// file, see OutputFile::OpenToAppend). It is opened when the run starts and takes
// room on the disk for a line then, so that the cause of a step that filled
// the disk can still be written; each line goes to the disk at once. A line
// is cut to a bounded length, and the log is started again when a line could
// take it past its limit. A line the log cannot take goes to the standard
// error output together with the log's own failure.
class RunLog {
public:
    explicit RunLog(const UpdaterConfig& config)
        : path_(QFileInfo(config.stagingFolder).isDir() ? config.logFile() : config.rootLogFile())
    {
        if (file_.OpenToAppend(path_) && file_.Size() + kLogLineLimitBytes > kLogLimitBytes)
            file_.Open(path_);
        if (file_.IsOpen())
            file_.Reserve(kLogLineLimitBytes);
    }
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;
    ~RunLog()
    {
        // A run without a failure leaves no log behind.
        const bool empty = file_.Size() == 0 && file_.IsAt(path_);
        file_.Close();
        if (empty)
            RemoveFile(path_);
    }

    void Cause(int step, const QString& cause)
    {
        QByteArray line = QStringLiteral("%1 step %2: %3")
                              .arg(QDateTime::currentDateTime().toString(Qt::ISODate))
                              .arg(step)
                              .arg(cause)
                              .toUtf8();
        if (line.size() > kLogLineLimitBytes - 1) {
            const QByteArray cut = " ...";
            line.truncate(kLogLineLimitBytes - 1 - cut.size());
            // Never end inside a character.
            while (!line.isEmpty() && (uchar(line.back()) & 0xc0) == 0x80)
                line.chop(1);
            if (!line.isEmpty() && uchar(line.back()) >= 0xc0)
                line.chop(1);
            line += cut;
        }
        line += '\n';
        if (file_.IsOpen() && file_.Write(line) && file_.Flush())
            return;
        const QByteArray failure = QStringLiteral("DownLoadKorvanta: cannot write the log %1: %2\n")
                                       .arg(path_, file_.Reason())
                                       .toUtf8();
        std::fputs(failure.constData(), stderr);
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
    }

private:
    QString path_;
    OutputFile file_;
};

// Fetches a check file (at most a few short lines) and stores its local copy
// in the staging folder.
FetchResult storeCheckFile(const UpdaterConfig& config, const QString& name)
{
    FetchResult result;
    FetchRequest request;
    request.maxBytes = config.checkFileMaxBytes;
    request.cancelled = config.cancelled;
    request.allowed = config.allowedAddress;
    const std::optional<QByteArray> document =
        Fetch(QUrl(config.downloadRoot + QStringLiteral("Korvanta/") + name), config.limits, request, &result);
    if (!document)
        return result;
    const QString path = config.stagingFolder + u'/' + name;
    if (const QString reason = WriteFile(path, LocalCopyOf(*document)); !reason.isEmpty()) {
        result.status = FetchStatus::Stopped;
        result.error = QStringLiteral("cannot write %1: %2").arg(path, reason);
    }
    return result;
}

bool isCancelled(const UpdaterConfig& config) { return config.cancelled && config.cancelled(); }

bool waitForProgramEnd(const UpdaterConfig& config)
{
    if (!config.programRunning)
        return true;
    const QDeadlineTimer deadline(config.mainExitTimeoutMs);
    while (config.programRunning(config.programFile())) {
        if (deadline.hasExpired() || isCancelled(config))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(100);
    }
    return true;
}

// Puts the checked staging file in place of the main program file: written
// beside it, checked again, then renamed over it in one step, the old file
// kept as the backup. On failure the main program file is untouched and the
// cause is returned; an empty text on success.
QString install(const UpdaterConfig& config, qint64 size, const QByteArray& digest)
{
    const QString target = config.programFile();
    const QString fresh = config.installFile();
    auto failed = [&](const QString& cause) {
        forceRemove(fresh);
        return cause;
    };
    if (!waitForProgramEnd(config))
        return isCancelled(config)
            ? QStringLiteral("cancelled by the user")
            : QStringLiteral("the main program %1 is still running after %2 ms")
                  .arg(target)
                  .arg(config.mainExitTimeoutMs);

    if (const QString reason = RemoveFile(fresh); !reason.isEmpty())
        return failed(QStringLiteral("cannot remove %1: %2").arg(fresh, reason));
    const mode_t permissions = PermissionsOf(target, 0755);
    if (const QString reason = CopyFile(config.stagingFile(), fresh, permissions); !reason.isEmpty())
        return failed(QStringLiteral("cannot copy %1 to %2: %3").arg(config.stagingFile(), fresh, reason));
    qint64 freshSize = -1;
    QByteArray freshDigest;
    if (const QString reason = DigestFile(fresh, &freshSize, &freshDigest); !reason.isEmpty())
        return failed(QStringLiteral("cannot read %1: %2").arg(fresh, reason));
    if (freshSize != size || freshDigest != digest)
        return failed(QStringLiteral("the copy %1 differs from the checked program").arg(fresh));

    // The user may still leave up to here; from now on the install is a rename.
    if (isCancelled(config))
        return failed(QStringLiteral("cancelled by the user"));
    if (QFileInfo::exists(target)) {
        const QString backup = config.backupFile();
        // The program file itself may be a link (to where a packager put
        // it): what it points to is read for the backup, and the rename
        // below replaces the link, never the file it points to.
        const QString reason = CopyFile(target, backup, PermissionsOf(target, 0600), true);
        if (!reason.isEmpty())
            return failed(QStringLiteral("cannot keep %1 as %2: %3").arg(target, backup, reason));
    }
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString reason = SystemReason(errno);
        return failed(QStringLiteral("cannot rename %1 to %2: %3").arg(fresh, target, reason));
    }
    return QString();
}
}  // namespace

UpdaterConfig ConfigFromSettings(const UpdaterSettings& settings, const QString& programFolder)
{
    UpdaterConfig config;
    config.stagingFolder = settings.programRoot + QStringLiteral("/SysTmp");
    config.programFolder = QDir::cleanPath(programFolder);
    config.downloadRoot = settings.downloadRoot;
    config.marker = settings.marker;
    config.programRunning = ProgramRunning;
    return config;
}

bool ProgramRunning(const QString& path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty())
        return false;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        entry.toLongLong(&number);
        if (!number)
            continue;
        const QString exe = QFileInfo(QStringLiteral("/proc/") + entry + QStringLiteral("/exe")).symLinkTarget();
        if (exe == wanted)
            return true;
    }
    return false;
}

DownloadOutcome PgmDownLoad(const UpdaterConfig& config, UpdaterDialogs& dialogs)
{
    int step = 0;
    RunLog log(config);
    auto abort = [&](const QString& cause) {
        log.Cause(step, cause);
        dialogs.Message(stepMessage(step) + QStringLiteral("\r\n終了します。"));
        return DownloadOutcome::Aborted;
    };
    auto refuse = [&](const QString& message, const QString& cause) {
        log.Cause(step, cause);
        dialogs.Message(message);
        return DownloadOutcome::Refused;
    };
    // The user left: what was staged goes, the main program stays as it was.
    auto leave = [&] {
        log.Cause(step, QStringLiteral("cancelled by the user"));
        forceRemove(config.stagingFile());
        forceRemove(config.installFile());
        return DownloadOutcome::Cancelled;
    };
    auto fetchFailed = [&](const FetchResult& result) {
        return result.status == FetchStatus::Cancelled ? leave() : abort(result.error);
    };

    // Step 0: leftovers of an earlier run, then the start-check file. Without
    // the staging folder nothing could be kept: no server is asked.
    if (!QFileInfo(config.stagingFolder).isDir())
        return abort(QStringLiteral("the staging folder %1 is missing").arg(config.stagingFolder));
    for (const QString& leftover : {config.stagingFile(), config.installFile()})
        if (const QString reason = RemoveFile(leftover); !reason.isEmpty())
            return abort(QStringLiteral("cannot remove %1: %2").arg(leftover, reason));
    if (const FetchResult r = storeCheckFile(config, kStartCheck); r.status != FetchStatus::Received)
        return fetchFailed(r);
    const QString startCopy = config.stagingFolder + u'/' + kStartCheck;
    QStringList start{QStringLiteral("None"), QStringLiteral("0")};
    if (KindOf(startCopy) != PathKind::Missing) {
        QString reason;
        const std::optional<QStringList> lines = ReadLines(startCopy, 2, &reason);
        if (!lines)
            return abort(reason.isEmpty() ? QStringLiteral("start-check file of fewer than two lines")
                                          : QStringLiteral("cannot read %1: %2").arg(startCopy, reason));
        start = *lines;
    }
    if (start.at(0) != config.marker)
        return refuse(QStringLiteral("ダウンロードを正しく開始できませんでした。"),
                      QStringLiteral("start-check file without the marker"));

    // Steps 1 and 2: the program, written into the staging file as it
    // arrives; it may not grow past the size the start-check file gives.
    step = 1;
    const double announced = NumericValue(start.at(1));
    const qint64 maxBytes = announced >= 0 && announced <= double(std::numeric_limits<qint32>::max())
        ? static_cast<qint64>(announced)
        : std::numeric_limits<qint32>::max();
    OutputFile staging;
    if (!staging.Open(config.stagingFile())) {
        step = 2;
        return abort(QStringLiteral("cannot create %1: %2").arg(config.stagingFile(), staging.Reason()));
    }
    FetchRequest request;
    request.maxBytes = maxBytes;
    request.cancelled = config.cancelled;
    request.allowed = config.allowedAddress;
    request.sink = [&](const QByteArray& piece) { return staging.Write(piece); };
    const FetchResult program = FetchStreamed(QUrl(config.downloadRoot + kProgramDocument), config.limits, request);
    if (program.status == FetchStatus::Cancelled) {
        staging.Close();
        return leave();
    }
    // A program that did not arrive whole, or could not be stored whole,
    // leaves no part of it behind.
    auto dropStaged = [&] {
        staging.Close();
        forceRemove(config.stagingFile());
    };
    if (program.status == FetchStatus::TooLarge) {
        dropStaged();
        return refuse(QStringLiteral("正しくダウンロードできませんでした。"), program.error);
    }
    if (program.status == FetchStatus::Stopped && !staging.Reason().isEmpty()) {
        step = 2;
        const QString cause = program.error + QStringLiteral(": ") + staging.Reason();
        dropStaged();
        return abort(cause);
    }
    if (program.status != FetchStatus::Received) {
        if (program.status == FetchStatus::Stopped)
            step = 2;
        dropStaged();
        return abort(program.error);
    }
    step = 2;
    if (!staging.Finish()) {
        const QString cause = QStringLiteral("cannot write %1: %2").arg(config.stagingFile(), staging.Reason());
        dropStaged();
        return abort(cause);
    }

    // Step 3: the end-check file.
    step = 3;
    if (const FetchResult r = storeCheckFile(config, kEndCheck); r.status != FetchStatus::Received)
        return fetchFailed(r);

    // Step 4: the checks and the install.
    step = 4;
    const QString endCopy = config.stagingFolder + u'/' + kEndCheck;
    QStringList end{QString(), QString()};
    if (KindOf(endCopy) != PathKind::Missing) {
        QString reason;
        const std::optional<QStringList> lines = ReadAllLines(endCopy, &reason);
        if (!lines)
            return abort(QStringLiteral("cannot read %1: %2").arg(endCopy, reason));
        if (lines->size() < 2)
            return abort(QStringLiteral("end-check file of fewer than two lines"));
        end = *lines;
    } else {
        dialogs.Message(QStringLiteral("ダウンロードが正しく終わりませんでした。"));
    }
    if (end.at(0) != config.marker)
        return refuse(QStringLiteral("ダウンロードでデータエラーが発生しました。"),
                      QStringLiteral("end-check file without the marker"));
    const double endSize = NumericValue(end.at(1));
    if (endSize != NumericValue(start.at(1)))
        return refuse(QStringLiteral("ダウンロードで不一致問題が発生しました。"),
                      QStringLiteral("the check files give different sizes"));
    if (KindOf(config.stagingFile()) == PathKind::Missing)
        return refuse(QStringLiteral("ダウンロードで問題が発生しました。"), QStringLiteral("no staged program"));
    // The staged program is read once, only as the regular file written
    // above: its size and its digest come from that one reading.
    qint64 stagedSize = -1;
    QByteArray actual;
    if (const QString reason = DigestFile(config.stagingFile(), &stagedSize, &actual); !reason.isEmpty())
        return abort(QStringLiteral("cannot read %1: %2").arg(config.stagingFile(), reason));
    if (stagedSize > std::numeric_limits<qint32>::max())
        return abort(QStringLiteral("staged program too large"));
    if (static_cast<double>(stagedSize) != endSize)
        return refuse(QStringLiteral("正しくダウンロードできませんでした。"),
                      QStringLiteral("staged program of %1 bytes, the check file gives %2")
                          .arg(stagedSize)
                          .arg(endSize));
    // The program is installed only with the digest the end-check file gives for it.
    const bool digestLine = end.size() > 2 && !end.at(2).trimmed().isEmpty();
    const std::optional<QByteArray> digest = digestLine ? DigestOf(end.at(2)) : std::nullopt;
    if (!digest)
        return refuse(QStringLiteral("正しくダウンロードできませんでした。"),
                      digestLine ? QStringLiteral("the end-check file's digest line is no SHA-256 digest")
                                 : QStringLiteral("the end-check file has no digest line"));
    if (*digest != actual)
        return refuse(QStringLiteral("正しくダウンロードできませんでした。"),
                      QStringLiteral("the staged program's digest differs from the end-check file"));
    if (isCancelled(config))
        return leave();
    if (const QString cause = install(config, stagedSize, actual); !cause.isEmpty())
        return isCancelled(config) ? leave() : abort(cause);
    return DownloadOutcome::Installed;
}

}  // namespace updater
