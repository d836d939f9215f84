#include "ProgramDownload.h"

#include "CheckFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <limits>

#include <unistd.h>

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
bool forceRemove(const QString& path)
{
    QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    return QFile::remove(path);
}

// Writes bytes to a file and flushes them to the disk.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return ::fsync(file.handle()) == 0;
}

std::optional<QByteArray> sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result();
}

// Fetches a check file and stores its local copy in the staging folder.
bool storeCheckFile(const UpdaterConfig& config, const QString& name)
{
    const std::optional<QByteArray> document =
        Fetch(QUrl(config.downloadRoot + QStringLiteral("Korvanta/") + name), config.limits);
    return document && writeFile(config.stagingFolder + u'/' + name, LocalCopyOf(*document));
}

bool waitForProgramEnd(const UpdaterConfig& config)
{
    if (!config.programRunning)
        return true;
    const QDeadlineTimer deadline(config.mainExitTimeoutMs);
    while (config.programRunning(config.programFile())) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(100);
    }
    return true;
}

// Puts the checked staging file in place of the main program file: written
// beside it, checked again, then renamed over it in one step, the old file
// kept as the backup. On failure the main program file is untouched.
bool install(const UpdaterConfig& config, qint64 size, const QByteArray& digest)
{
    const QString target = config.programFile();
    const QString fresh = config.installFile();
    auto failed = [&] {
        forceRemove(fresh);
        return false;
    };
    if (!waitForProgramEnd(config))
        return false;

    QFile staged(config.stagingFile());
    if (!staged.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = staged.readAll();
    staged.close();
    if (!forceRemove(fresh) || !writeFile(fresh, bytes))
        return failed();
    const QFileDevice::Permissions permissions = QFileInfo::exists(target)
        ? QFile::permissions(target)
        : QFileDevice::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                   | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (!QFile::setPermissions(fresh, permissions))
        return failed();
    if (QFileInfo(fresh).size() != size || sha256Of(fresh) != digest)
        return failed();

    if (QFileInfo::exists(target)) {
        const QString backup = config.backupFile();
        if (!forceRemove(backup) || !QFile::copy(target, backup))
            return failed();
    }
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0)
        return failed();
    return true;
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
    auto abort = [&] {
        dialogs.Message(stepMessage(step) + QStringLiteral("\r\n終了します。"));
        return DownloadOutcome::Aborted;
    };
    auto refuse = [&](const QString& message) {
        dialogs.Message(message);
        return DownloadOutcome::Refused;
    };

    // Step 0: leftovers of an earlier run, then the start-check file.
    if (!forceRemove(config.stagingFile()) || !forceRemove(config.installFile()))
        return abort();
    if (!storeCheckFile(config, kStartCheck))
        return abort();
    const QString startCopy = config.stagingFolder + u'/' + kStartCheck;
    QStringList start{QStringLiteral("None"), QStringLiteral("0")};
    if (QFileInfo::exists(startCopy)) {
        const std::optional<QStringList> lines = ReadLines(startCopy, 2);
        if (!lines)
            return abort();
        start = *lines;
    }
    if (start.at(0) != config.marker)
        return refuse(QStringLiteral("ダウンロードを正しく開始できませんでした。"));

    // Steps 1 and 2: the program, into the staging file.
    step = 1;
    const std::optional<QByteArray> program = Fetch(QUrl(config.downloadRoot + kProgramDocument), config.limits);
    if (!program)
        return abort();
    step = 2;
    if (!writeFile(config.stagingFile(), *program))
        return abort();

    // Step 3: the end-check file.
    step = 3;
    if (!storeCheckFile(config, kEndCheck))
        return abort();

    // Step 4: the checks and the install.
    step = 4;
    const QString endCopy = config.stagingFolder + u'/' + kEndCheck;
    QStringList end{QString(), QString()};
    if (QFileInfo::exists(endCopy)) {
        const std::optional<QStringList> lines = ReadAllLines(endCopy);
        if (!lines || lines->size() < 2)
            return abort();
        end = *lines;
    } else {
        dialogs.Message(QStringLiteral("ダウンロードが正しく終わりませんでした。"));
    }
    if (end.at(0) != config.marker)
        return refuse(QStringLiteral("ダウンロードでデータエラーが発生しました。"));
    const double endSize = NumericValue(end.at(1));
    if (endSize != NumericValue(start.at(1)))
        return refuse(QStringLiteral("ダウンロードで不一致問題が発生しました。"));
    const QFileInfo staged(config.stagingFile());
    if (!staged.exists())
        return refuse(QStringLiteral("ダウンロードで問題が発生しました。"));
    if (staged.size() > std::numeric_limits<qint32>::max())
        return abort();
    if (static_cast<double>(staged.size()) != endSize)
        return refuse(QStringLiteral("正しくダウンロードできませんでした。"));
    // The program is installed only with the digest the end-check file gives for it.
    const std::optional<QByteArray> digest = end.size() > 2 ? DigestOf(end.at(2)) : std::nullopt;
    const std::optional<QByteArray> actual = sha256Of(config.stagingFile());
    if (!actual)
        return abort();
    if (!digest || *digest != *actual)
        return refuse(QStringLiteral("正しくダウンロードできませんでした。"));
    if (!install(config, staged.size(), *actual))
        return abort();
    return DownloadOutcome::Installed;
}

}  // namespace updater
