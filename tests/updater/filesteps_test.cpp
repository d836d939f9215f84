// The updater's file steps fail with the system's own reason: each case makes
// the step fail for real inside a temporary folder.
#include "FileSteps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

QString strerrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

TEST(UpdaterFileSteps, EachFailureGivesTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file"));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    // The child keeps the folder non-empty, so even an rmdir could not take it away in the remove
    // case.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    {
        // The inner scope closes the file, which flushes its buffered bytes to disk before any
        // step copies it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bytes");
    }
    // A regular file used as a parent gives ENOTDIR, whereas a parent that does not exist gives
    // ENOENT.
    const QString underFile = file + QStringLiteral("/child");
    const QString missing = dir.filePath(QStringLiteral("missing/child"));
    // The steps run in order while this array is being initialised; the loop below only compares
    // the reasons they returned.
    struct Case {
        const char* what;
        QString reason;
        int error;
    } cases[] = {
        {"copy from a folder", updater::CopyFile(folder, dir.filePath(QStringLiteral("a"))), EISDIR},
        {"copy from a missing file", updater::CopyFile(missing, dir.filePath(QStringLiteral("b"))), ENOENT},
        {"copy to below a file", updater::CopyFile(file, underFile), ENOTDIR},
        {"write to a missing folder", updater::WriteFile(missing, "x"), ENOENT},
        {"write over a folder", updater::WriteFile(folder, "x"), EISDIR},
        {"permissions below a file", updater::SetPermissions(underFile, 0755), ENOTDIR},
        {"remove a folder", updater::RemoveFile(folder), EISDIR},
        {"remove below a file", updater::RemoveFile(underFile), ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.reason, strerrorText(c.error));
    }
    // No case above fills a disk, so this text is checked directly from its error number.
    EXPECT_EQ(updater::SystemReason(ENOSPC), strerrorText(ENOSPC));

    // Successes say nothing; a missing file is removed already.
    const QString copy = dir.filePath(QStringLiteral("copy"));
    EXPECT_EQ(updater::CopyFile(file, copy), QString());
    EXPECT_EQ(updater::SetPermissions(copy, 0444), QString());
    // The second argument is what comes back when the mode cannot be read: 0 here could not pass
    // for 0444, while the missing file below yields its 0640.
    EXPECT_EQ(updater::PermissionsOf(copy, 0), mode_t(0444));
    EXPECT_EQ(updater::PermissionsOf(missing, 0640), mode_t(0640));
    // Removal works on a read-only file because unlinking needs write permission on the folder,
    // not on the file.
    EXPECT_EQ(updater::RemoveFile(copy), QString());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(updater::RemoveFile(copy), QString());
}

}  // namespace
