// The look at a photo's headers, which the program takes in its own thread
// before a decode starts, reads no more than a fixed part of any file, however
// large the file and whatever its bytes make the walk of its headers do; and
// a named pipe at the photo's path, there from the start or put in place of
// the file after the look at its name, never holds it.
#include "render/PhotoHeader.h"
#include "support/SpecialFiles.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

// A swap of the file at one path for a named pipe, right after the program's
// `n`th look at that name (see stat below).
std::atomic<int> gSwapAfterLooks{0};
QByteArray gSwapPath;
QByteArray gSwapPipe;

}  // namespace

// Every look at a name by the program's code comes here (this definition is
// linked before the C library's); an armed swap renames the pipe over the
// file right after the look it waits for.
extern "C" int stat(const char* __restrict path, struct stat* __restrict st) noexcept
{
    using Stat = int (*)(const char*, struct stat*);
    static const Stat real = reinterpret_cast<Stat>(dlsym(RTLD_NEXT, "stat"));
    const int result = real(path, st);
    if (gSwapAfterLooks.load() > 0 && gSwapPath == path && --gSwapAfterLooks == 0)
        std::rename(gSwapPipe.constData(), gSwapPath.constData());
    return result;
}

namespace {

// The bytes this thread has read from files so far.
qint64 BytesReadByThisThread()
{
    QFile io(QStringLiteral("/proc/thread-self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A file of `size` bytes, holes but for `pieces` (offset, bytes).
bool WriteSparse(const QString& path, qint64 size, const std::vector<std::pair<qint64, QByteArray>>& pieces)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = ::ftruncate(fd, size) == 0;
    for (const auto& [at, bytes] : pieces)
        ok = ok && ::pwrite(fd, bytes.constData(), size_t(bytes.size()), at) == bytes.size();
    return ::close(fd) == 0 && ok;
}

QByteArray Be16(int v) { return QByteArray(1, char(v >> 8)) + char(v & 0xff); }
QByteArray Le16(int v) { return QByteArray(1, char(v & 0xff)) + char(v >> 8); }
QByteArray Le32(quint32 v) { return Le16(int(v & 0xffff)) + Le16(int(v >> 16)); }
QByteArray Be32(quint32 v) { return Be16(int(v >> 16)) + Be16(int(v & 0xffff)); }

// A JPEG frame header (baseline) of w x h, three components at 4:4:4.
QByteArray JpegFrame(int w, int h)
{
    return QByteArray("\xff\xc0", 2) + Be16(17) + char(8) + Be16(h) + Be16(w) + char(3) +
           QByteArray("\x01\x11\x00\x02\x11\x00\x03\x11\x00", 9);
}

// The head of an application segment of the most bytes a segment holds.
QByteArray LargestAppSegmentHead() { return QByteArray("\xff\xe1", 2) + Be16(0xffff); }
constexpr qint64 kLargestSegment = 2 + 0xffff;

constexpr qint64 kGB = qint64(1) << 30;

// Files of several gigabytes (holes, but for their headers) in the worst
// shape of each format for the look: the bytes it reads stay within the cap,
// and a size header within the cap is still found.
TEST(PhotoHeaderLook, ReadsOnlyTheFirstPartOfFilesOfSeveralGigabytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Back-to-back segments of 64 kB each, from just after the start, up to
    // `end`, then a frame header of 640 x 480.
    auto segmentsThenFrame = [](qint64 end) {
        std::vector<std::pair<qint64, QByteArray>> pieces{{0, QByteArray("\xff\xd8", 2)}};
        qint64 at = 2;
        for (; at + kLargestSegment <= end; at += kLargestSegment)
            pieces.emplace_back(at, LargestAppSegmentHead());
        pieces.emplace_back(at, JpegFrame(640, 480));
        return pieces;
    };
    QByteArray bmp = QByteArray("BM") + Le32(quint32(3 * kGB)) + Le32(0) + Le32(54) + Le32(40) + Le32(800) +
                     Le32(600) + Le16(1) + Le16(24);
    QByteArray gif = QByteArray("GIF89a") + Le16(320) + Le16(200) + QByteArray("\x00\x00\x00", 3);
    // Comment extensions of 255-byte sub-blocks, one after another.
    for (int i = 0; i < 4000; ++i)
        gif += QByteArray("\x21\xfe", 2) + char(255) + QByteArray(255, 'c') + char(0);
    struct Case {
        const char* name;
        const char* file;
        qint64 size;
        std::vector<std::pair<qint64, QByteArray>> pieces;
        bool known;
    };
    const Case cases[] = {
        {"JPEG start, then stray bytes to 4 GB", "stray.jpg", 4 * kGB, {{0, QByteArray("\xff\xd8\xff", 3)}}, false},
        {"JPEG of 64 kB segments past the cap, its frame header after them (3 GB)", "segments.jpg", 3 * kGB,
         segmentsThenFrame(kPhotoHeaderLookBytes + 4 * kLargestSegment), false},
        {"JPEG whose frame header follows 4 MB of segments (3 GB)", "phone.jpg", 3 * kGB,
         segmentsThenFrame(4 << 20), true},
        {"JPEG start, then a frame header 1 GB on", "far.jpg", 3 * kGB,
         {{0, QByteArray("\xff\xd8\xff", 3)}, {kGB, JpegFrame(640, 480)}}, false},
        {"PNG whose first chunk claims 2 GB, its header after it (3 GB)", "chunk.png", 3 * kGB,
         {{0, QByteArray("\x89PNG\r\n\x1a\n", 8) + Be32(0x7fffffffu) + "tEXt"},
          {8 + 12 + 0x7fffffffLL, Be32(13) + "IHDR" + Be32(640) + Be32(480) + QByteArray("\x08\x02\x00\x00\x00", 5)}},
         false},
        {"GIF of a million bytes of extension blocks, then holes to 3 GB", "blocks.gif", 3 * kGB, {{0, gif}}, true},
        {"BMP of 3 GB", "large.bmp", 3 * kGB, {{0, bmp}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(WriteSparse(path, c.size, c.pieces));
        const qint64 before = BytesReadByThisThread();
        ASSERT_GE(before, 0);
        const PhotoDeclared d = ReadPhotoDeclared(path);
        const qint64 read = BytesReadByThisThread() - before;
        // The reads of the figures themselves (a few hundred bytes) count too.
        EXPECT_LE(read, kPhotoHeaderLookBytes + 4096);
        EXPECT_EQ(d.Known(), c.known);
        if (c.known) {
            EXPECT_EQ(d.fileBytes, c.size);
        }
        QFile::remove(path);
    }
}

// A named pipe (no program writes into it) at the photo's path, or a link to
// one, is no photo at once; so is a pipe put in place of the photo file
// right after the look at its name and right after the opening's own look:
// nothing waits for a writer.
TEST(PhotoHeaderLook, APipeInThePhotosPlaceNeverHoldsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::HangGuard guard(QStringLiteral("the look at a photo's headers"), 60);
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    const QByteArray sound = QByteArray("\xff\xd8", 2) + JpegFrame(640, 480) + QByteArray("\xff\xd9", 2);
    for (const test::Special kind : {test::Special::Pipe, test::Special::LinkToPipe}) {
        guard.Doing(QStringLiteral("a special file at the photo's path"));
        ASSERT_TRUE(test::MakeSpecial(kind, photo));
        EXPECT_FALSE(ReadPhotoDeclared(photo).Known());
        test::RemoveSpecial(photo);
    }
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    gSwapPath = QFile::encodeName(photo);
    gSwapPipe = QFile::encodeName(pipe);
    for (int looks = 0; looks <= 2; ++looks) {
        SCOPED_TRACE(looks == 0 ? "no swap" : looks == 1 ? "swapped after the look at the name"
                                                          : "swapped after the opening's look");
        guard.Doing(QStringLiteral("a pipe swapped in after look %1").arg(looks));
        QFile::remove(photo);
        QFile::remove(pipe);
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sound);
        f.close();
        ASSERT_TRUE(test::MakeSpecial(test::Special::Pipe, pipe));
        gSwapAfterLooks = looks;
        const PhotoDeclared d = ReadPhotoDeclared(photo);
        EXPECT_EQ(gSwapAfterLooks.load(), 0);
        gSwapAfterLooks = 0;
        EXPECT_EQ(d.Known(), looks == 0);
        // The swap happened: a pipe is at the photo's path now.
        struct stat st {};
        ASSERT_EQ(::lstat(gSwapPath.constData(), &st), 0);
        EXPECT_EQ(S_ISFIFO(st.st_mode), looks > 0);
    }
    QFile::remove(photo);
    QFile::remove(pipe);
}

}  // namespace
