// Files that another program or an archive may put in place are opened only
// when they are regular files, and never with a wait: a named pipe, a
// folder, a device and a link to each are refused at once by the readers
// and writers of the platform layer, and the writers leave them as they
// were.
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace kv;
using test::Special;

namespace {

QByteArray BytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// What stands at path now, for "left as it was".
QString Shape(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder");
    if (!info.exists())
        return QStringLiteral("nothing");
    return info.isFile() ? QStringLiteral("file") : QStringLiteral("special");
}

}  // namespace

TEST(RegularFile, EverySpecialKindIsRefusedAtOnceByEveryReader)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("place.csv"));
    test::HangGuard guard(QStringLiteral("start"));
    for (const test::SpecialKind& k : test::SpecialKinds()) {
        SCOPED_TRACE(k.name);
        guard.Doing(QStringLiteral("reading a ") + QString::fromLatin1(k.name));
        ASSERT_TRUE(test::MakeSpecial(k.kind, path));
        EXPECT_EQ(PathKindOf(path), PathKind::Other);
        QFile file;
        EXPECT_EQ(OpenRegularFile(file, path), RegularOpen::NotRegular);
        EXPECT_FALSE(file.isOpen());
        RegularOpen outcome = RegularOpen::Opened;
        bool tooLarge = true;
        EXPECT_FALSE(ReadRegularFile(path, 1 << 20, &outcome, &tooLarge));
        EXPECT_EQ(outcome, RegularOpen::NotRegular);
        EXPECT_FALSE(tooLarge);
        // Copied from: refused with its reason, nothing made.
        const QString copy = dir.filePath(QStringLiteral("copy.csv"));
        QString why;
        EXPECT_FALSE(SafeCopyFile(path, copy, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(copy));
        // Written to, appending or emptying: refused, nothing changed.
        for (bool append : {true, false}) {
            const QString before = Shape(path);
            QFile out;
            EXPECT_EQ(OpenRegularFileForWriting(out, path, append), RegularOpen::NotRegular) << append;
            EXPECT_FALSE(out.isOpen());
            EXPECT_EQ(Shape(path), before);
        }
        test::RemoveSpecial(path);
    }
}

// The safe save never replaces a pipe or a folder (or what a link there
// leads to): it says why and leaves it as it was.
TEST(RegularFile, TheSafeSaveLeavesWhatIsNoFileAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("note.kept"));
    const QString source = dir.filePath(QStringLiteral("source.csv"));
    ASSERT_TRUE(WriteBytes(source, "copied\n"));
    test::HangGuard guard(QStringLiteral("start"));
    for (const test::SpecialKind& k : test::SpecialKindsWithoutDevices()) {
        SCOPED_TRACE(k.name);
        guard.Doing(QStringLiteral("saving over a ") + QString::fromLatin1(k.name));
        ASSERT_TRUE(test::MakeSpecial(k.kind, path));
        const QString before = Shape(path);
        const QString target = path + QStringLiteral(".target");
        const QString targetBefore = Shape(target);
        QString why;
        EXPECT_FALSE(SafeWriteFile(path, "data\n", &why));
        EXPECT_FALSE(why.isEmpty());
        why.clear();
        EXPECT_FALSE(SafeCopyFile(source, path, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(Shape(path), before);
        EXPECT_EQ(Shape(target), targetBefore);
        EXPECT_EQ(PathKindOf(path), PathKind::Other);
        test::RemoveSpecial(path);
    }
}

// A regular file, also behind a symbolic link, reads and writes as before;
// nothing there is told apart from a file that cannot be read.
TEST(RegularFile, RegularFilesAndLinksToThemOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("plain.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(WriteBytes(file, "one\ntwo\n"));
    ASSERT_TRUE(QFile::link(file, link));
    for (const QString& p : {file, link}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(PathKindOf(p), PathKind::Regular);
        QFile f;
        ASSERT_EQ(OpenRegularFile(f, p), RegularOpen::Opened);
        EXPECT_EQ(f.readAll(), QByteArray("one\ntwo\n"));
        EXPECT_EQ(ReadRegularFile(p, 100), std::optional<QByteArray>(QByteArray("one\ntwo\n")));
        // One byte over the cap: refused as too large, never held whole.
        RegularOpen outcome = RegularOpen::Failed;
        bool tooLarge = false;
        EXPECT_FALSE(ReadRegularFile(p, 7, &outcome, &tooLarge));
        EXPECT_EQ(outcome, RegularOpen::Opened);
        EXPECT_TRUE(tooLarge);
    }
    QFile out;
    ASSERT_EQ(OpenRegularFileForWriting(out, link, true), RegularOpen::Opened);
    out.write("three\n");
    out.close();
    EXPECT_EQ(BytesOf(file), QByteArray("one\ntwo\nthree\n"));
    ASSERT_EQ(OpenRegularFileForWriting(out, file, false), RegularOpen::Opened);
    out.write("new\n");
    out.close();
    EXPECT_EQ(BytesOf(file), QByteArray("new\n"));
    EXPECT_TRUE(SafeWriteFile(link, "saved\n"));
    EXPECT_EQ(BytesOf(file), QByteArray("saved\n"));

    const QString missing = dir.filePath(QStringLiteral("gone.txt"));
    QFile f;
    EXPECT_EQ(OpenRegularFile(f, missing), RegularOpen::Missing);
    EXPECT_EQ(PathKindOf(missing), PathKind::Absent);
    ASSERT_TRUE(QFile::link(missing, dir.filePath(QStringLiteral("dangling.txt"))));
    EXPECT_EQ(OpenRegularFile(f, dir.filePath(QStringLiteral("dangling.txt"))), RegularOpen::Missing);
    // Made by a writer where nothing was.
    ASSERT_EQ(OpenRegularFileForWriting(out, missing, true), RegularOpen::Opened);
    out.close();
    EXPECT_EQ(PathKindOf(missing), PathKind::Regular);
}

// The program's own files: a link at the name, whatever it leads to (a
// regular file or nowhere), is refused as a folder is by every reader and
// writer, and nothing is made or written at its target; a regular file
// reads and writes as with the readers above.
TEST(RegularFile, OwnFilesAreNeverFollowedThroughALink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("plain.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    const QString dangling = dir.filePath(QStringLiteral("dangling.txt"));
    ASSERT_TRUE(WriteBytes(file, "one\n"));
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(test::MakeDanglingLink(dangling));
    test::HangGuard guard(QStringLiteral("own files"));
    for (const QString& p : {link, dangling}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(OwnPathKindOf(p), PathKind::Other);
        QFile f;
        EXPECT_EQ(OpenOwnFile(f, p), RegularOpen::NotRegular);
        EXPECT_EQ(OpenOwnFileForWriting(f, p, true), RegularOpen::NotRegular);
        EXPECT_EQ(OpenOwnFileForWriting(f, p, false), RegularOpen::NotRegular);
        RegularOpen outcome = RegularOpen::Opened;
        EXPECT_FALSE(ReadOwnFile(p, 100, &outcome).has_value());
        EXPECT_EQ(outcome, RegularOpen::NotRegular);
        QString why;
        EXPECT_FALSE(SafeWriteOwnFile(p, "saved\n", &why));
        EXPECT_EQ(why, NotAFileMessage(p));
        EXPECT_TRUE(QFileInfo(p).isSymLink());
    }
    // A hard link at the name: the file outside is another name of it.
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    const QString hard = dir.filePath(QStringLiteral("hard.txt"));
    ASSERT_TRUE(WriteBytes(outside, "outside\n"));
    ASSERT_EQ(::link(QFile::encodeName(outside).constData(), QFile::encodeName(hard).constData()), 0);
    for (const bool append : {true, false}) {
        QFile f;
        EXPECT_EQ(OpenOwnFileForWriting(f, hard, append), RegularOpen::NotRegular) << append;
    }
    EXPECT_EQ(BytesOf(outside), QByteArray("outside\n"));
    EXPECT_EQ(BytesOf(file), QByteArray("one\n"));
    EXPECT_FALSE(test::DanglingTargetMade(dangling));
    for (const test::SpecialKind& k : test::SpecialKinds()) {
        SCOPED_TRACE(k.name);
        guard.Doing(QStringLiteral("own file: ") + QString::fromLatin1(k.name));
        const QString place = dir.filePath(QStringLiteral("place.txt"));
        ASSERT_TRUE(test::MakeSpecial(k.kind, place));
        QFile f;
        EXPECT_EQ(OwnPathKindOf(place), PathKind::Other);
        EXPECT_EQ(OpenOwnFile(f, place), RegularOpen::NotRegular);
        EXPECT_EQ(OpenOwnFileForWriting(f, place, true), RegularOpen::NotRegular);
        test::RemoveSpecial(place);
    }
    QFile f;
    ASSERT_EQ(OpenOwnFileForWriting(f, file, true), RegularOpen::Opened);
    f.write("two\n");
    f.close();
    EXPECT_EQ(ReadOwnFile(file, 100), std::optional<QByteArray>(QByteArray("one\ntwo\n")));
    EXPECT_TRUE(SafeWriteOwnFile(file, "saved\n"));
    EXPECT_EQ(BytesOf(file), QByteArray("saved\n"));
    const QString fresh = dir.filePath(QStringLiteral("fresh.txt"));
    EXPECT_EQ(OwnPathKindOf(fresh), PathKind::Absent);
    EXPECT_TRUE(SafeWriteOwnFile(fresh, "new\n"));
    EXPECT_EQ(BytesOf(fresh), QByteArray("new\n"));
}

// The refusal of an oversized file tells its limit as a user reads it: the
// settings file's 64 KiB was told as "0 MB".
TEST(RegularFile, TheTooLargeMessageTellsTheLimitInReadableUnits)
{
    const struct {
        qint64 bytes;
        const char* told;
    } cases[] = {
        {64 * 1024, "（64 KB を超えています）"},
        {1000, "（1 KB を超えています）"},
        {4 * 1024 * 1024, "（4 MB を超えています）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_TRUE(TooLargeFileMessage(QStringLiteral("/x/Korvanta.ini"), c.bytes).contains(QString::fromUtf8(c.told)));
    }
}
