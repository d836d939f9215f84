/*
 * Puts a real obstacle in a file's way for the length of a scope and checks what the user is told
 * about it. The constructor of WriteBlocked sets the obstacle up and notes in m_flagged and
 * m_mounted what it achieved, and the destructor goes by them when it undoes the work. A flag or
 * mount that cannot be had leaves its reason in m_problem and throws nothing, so a test has to
 * look at Problem() before it relies on the write failing.
 */
#include "support/WriteFailures.h"

#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::test {

namespace {

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A mount namespace of this thread's own (the test's thread, which does the
// writes), so that no mount made here is seen outside or outlives the test
// program. Empty when it is there, else why not.
QString ownMountNamespace()
{
    // Tried once in the process: the static keeps the result, a failure included, so later
    // full-disk cases do not unshare again.
    static const QString problem = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("no mount namespace of its own: ") + systemText(errno);
        // The new namespace starts as a copy whose mounts may still be peers of the outer ones.
        // Without this step a mount made here could spread back out, so it comes before the tmpfs.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mounts cannot be made private: ") + systemText(errno);
        return QString();
    }();
    return problem;
}

bool setMode(const QString& path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }

}  // namespace

const std::vector<WriteCauseRow>& CausesAWriteFails()
{
    static const std::vector<WriteCauseRow> rows = {
        {WriteCause::FolderNotWritable, "a folder no one may write", "書き込む権限がありません"},
        {WriteCause::DiskFull, "a full disk", "ディスクに空きがありません"},
        {WriteCause::FolderAtTheName, "a folder at the file's name", "ファイルではないもの"},
    };
    return rows;
}

const std::vector<WriteCauseRow>& CausesADeletionFails()
{
    static const std::vector<WriteCauseRow> rows = {
        {WriteCause::FolderNotWritable, "its folder no one may write", "書き込む権限がありません"},
        {WriteCause::FileNotWritable, "the file no one may change", "書き込み禁止"},
    };
    return rows;
}

const std::vector<ReadCauseRow>& CausesAReadFails()
{
    static const std::vector<ReadCauseRow> rows = {
        {"taken away", [](const QString& file) { QFile::remove(file); }, "見つかりません"},
        {"no one may read", [](const QString& file) { QFile::setPermissions(file, {}); }, "読む権限がありません"},
    };
    return rows;
}

WriteBlocked::WriteBlocked(WriteCause cause, const QString& file)
    : m_cause(cause), m_file(QFileInfo(file).absoluteFilePath()), m_folder(QFileInfo(file).absolutePath())
{
    // The folder has to be there before its mode, its flag or a mount on it can be set. The file
    // is not made: FileNotWritable needs one that already lies there.
    QDir().mkpath(m_folder);
    switch (cause) {
    case WriteCause::FolderNotWritable:
        setMode(m_folder, 0555);
        // An administrator writes whatever the mode says.
        if (::geteuid() == 0) {
            m_flagged = ForbidWrites(m_folder);
            if (!m_flagged)
                m_problem = QStringLiteral("no immutable flag on this file system for an administrator's test");
        }
        break;
    case WriteCause::FileNotWritable:
        m_flagged = ForbidWrites(m_file);
        if (!m_flagged)
            m_problem = QStringLiteral("no immutable flag on this file system or no right to set it");
        break;
    case WriteCause::DiskFull: {
        m_problem = ownMountNamespace();
        if (!m_problem.isEmpty())
            break;
        if (::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=256k,mode=0777")
            != 0) {
            m_problem = QStringLiteral("no small file system at %1: %2").arg(m_folder, systemText(errno));
            break;
        }
        m_mounted = true;
        // Filled to the last byte.
        const int fd = ::open(QFile::encodeName(m_folder + QStringLiteral("/filler")).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'f');
        // 256k is 64 blocks of 4096 bytes, so at most 64 whole blocks go in. The single bytes
        // afterwards take up any room too small for a block.
        while (fd >= 0 && ::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        while (fd >= 0 && ::write(fd, "f", 1) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
        break;
    }
    case WriteCause::FolderAtTheName: QDir().mkpath(m_file); break;
    }
}

WriteBlocked::~WriteBlocked()
{
    switch (m_cause) {
    case WriteCause::FolderNotWritable:
        // The flag goes first, since an immutable folder refuses a change of mode and would stay
        // at 0555.
        if (m_flagged)
            AllowWrites(m_folder);
        setMode(m_folder, 0755);
        break;
    case WriteCause::FileNotWritable:
        if (m_flagged)
            AllowWrites(m_file);
        break;
    case WriteCause::DiskFull:
        // MNT_DETACH takes the mount off even while a file on it is open, and the folder's own
        // contents show again.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        break;
    case WriteCause::FolderAtTheName: QDir().rmdir(m_file); break;
    }
}

::testing::AssertionResult ToldInJapanese(const QString& told, const QString& failed, const QString& named,
                                          const QString& words)
{
    const QString path = QDir::toNativeSeparators(named);
    if (!told.startsWith(failed + QStringLiteral("\r\n\r\n")) || !told.contains(u'「' + path + u'」')
        || !told.contains(words))
        return ::testing::AssertionFailure() << "told: " << told.toStdString();
    QString rest = told;
    // The path may hold Latin letters of its own, so it is cut out before the search for them. A
    // text with "Permission denied" in it still fails.
    rest.remove(path);
    if (rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        return ::testing::AssertionFailure() << "not in Japanese: " << told.toStdString();
    return ::testing::AssertionSuccess();
}

QString WriteBlocked::Named() const { return m_cause == WriteCause::FolderNotWritable ? m_folder : m_file; }

}  // namespace kv::test
