// korvanta_photo: decodes one photo file for the program, in a process of its
// own under the limits the program set before it started
// (platform/LimitedChild.h), and writes the pixels asked for to its standard
// output (render/PhotoChild.h). Its exit codes tell the program why a photo
// was not handed back (kPhotoChildExit...).
//   korvanta_photo VERSION cover|shown WIDTH HEIGHT FILE
//
// It runs in one thread: the image code's smooth scaling and its conversions
// of large pictures would hand their work to a pool of threads, which a
// process under hard limits (of address space, or of processes) may be
// unable to start, and the pool's caller then waits for ever. The decoder
// resamples and converts in this thread instead (render/PhotoDecode.h); and
// should any code still start a thread that cannot start, the child ends at
// once with kPhotoChildExitNoThread rather than wait.
#include "platform/LimitedChild.h"
#include "render/PhotoChild.h"
#include "render/PhotoDecode.h"
#include "render/PhotoHeader.h"

#include <QFile>
#include <QImage>

#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

// Every thread of the process is started here (this program's definition
// comes before the C library's for the libraries it loads).
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*run)(void*),
                              void* argument)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    const int error = create ? create(thread, attributes, run, argument) : EAGAIN;
    if (error != 0)
        _exit(kv::kPhotoChildExitNoThread);
    return 0;
}

namespace {

// Pixels from which a decode is large (see main).
constexpr qint64 kLargeDecodePixels = 8'000'000;

bool WriteAll(const void* data, size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(STDOUT_FILENO, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        size -= size_t(n);
    }
    return true;
}

// Writes all of `data` into `fd` from `offset` on.
bool WriteAllAt(int fd, const void* data, size_t size, off_t offset)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = pwrite(fd, at, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        offset += n;
        size -= size_t(n);
    }
    return true;
}

// The shared memory made ready for a covering picture and the photo fitted
// after it.
struct Placed {
    uchar* base = nullptr;
    size_t length = 0;
    off_t coverBytes = 0;
    QSize fitted;  // the room's size after the covering picture (none: empty)
};

// Room in the shared memory for a covering picture of `cover` pixels and,
// after it, the photo of `fileSize` fitted into `box`, mapped into this
// process; null (and nothing mapped) when it cannot be made.
uchar* PlaceInShared(QSize cover, QSize fileSize, QSize box, Placed* placed)
{
    if (placed->base || cover.isEmpty() || qint64(cover.width()) * cover.height() > kv::kPhotoHandBackPixelLimit)
        return nullptr;
    const QSize fitted = kv::FittedPhotoSize(fileSize, cover, box);
    const qint64 coverBytes = qint64(cover.width()) * cover.height() * 4;
    const qint64 length = coverBytes + (fitted.isValid() ? qint64(fitted.width()) * fitted.height() * 4 : 0);
    if (ftruncate(kv::kChildSharedFd, off_t(length)) != 0)
        return nullptr;
    void* mapped = mmap(nullptr, size_t(length), PROT_READ | PROT_WRITE, MAP_SHARED, kv::kChildSharedFd, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    placed->base = static_cast<uchar*>(mapped);
    placed->length = size_t(length);
    placed->coverBytes = off_t(coverBytes);
    placed->fitted = fitted.isValid() ? fitted : QSize();
    return placed->base;
}

}  // namespace

int main(int argc, char** argv)
{
    // One allocation arena: helper threads reserve no address space of their
    // own under the limit.
    mallopt(M_ARENA_MAX, 1);
    if (argc != 6 || QByteArray(argv[1]) != QByteArray::number(kv::kPhotoChildVersion))
        return kv::kPhotoChildExitWrongCall;
    const QByteArray ask(argv[2]);
    const QSize size(atoi(argv[3]), atoi(argv[4]));
    const QString path = QFile::decodeName(argv[5]);
    if ((ask != "cover" && ask != "shown") || !size.isValid())
        return kv::kPhotoChildExitWrongCall;
    // A large decode touches hundreds of megabytes once (a progressive
    // JPEG's coefficients, a large picture): with the allocator's large
    // blocks in huge pages it takes a fraction of the page faults (a 61 MP
    // progressive JPEG: about 4,300 instead of 107,000, and a third less CPU
    // time). The allocator takes that setting only at the start: the
    // program starts itself again with it, once. A covering picture of a
    // baseline JPEG (drawn reduced by its decoder) or of a PNG that is not
    // interlaced (drawn row by row) holds no such memory: it is not worth
    // the second start.
    const kv::PhotoDeclared declared = kv::ReadPhotoDeclared(path);
    const QByteArray tunables = qgetenv("GLIBC_TUNABLES");
    const bool smallCover = ask == "cover" && !declared.progressive &&
                            (declared.format == kv::PhotoFormat::Jpeg || declared.format == kv::PhotoFormat::Png);
    if (declared.Known() && declared.Pixels() >= kLargeDecodePixels && !smallCover &&
        !tunables.contains("glibc.malloc.hugetlb")) {
        qputenv("GLIBC_TUNABLES", (tunables.isEmpty() ? QByteArray() : tunables + ':') + "glibc.malloc.hugetlb=1");
        execv("/proc/self/exe", argv);
        // Not started again: decoded as it is.
    }
    // The file is mapped, not copied; should it be cut short meanwhile, the
    // bus error that follows is a refusal.
    signal(SIGBUS, [](int) { _exit(kv::kPhotoChildExitRefused); });
    kv::MapPhotoFilesWhenRead();
    // When the program shares memory (its descriptor 4, a file in memory),
    // a covering picture drawn row by row is drawn straight into it, with
    // room after it for the photo fitted into the box: neither is copied
    // there afterwards. What is not drawn there is written there at the end.
    const bool shared = fcntl(kv::kChildSharedFd, F_GET_SEALS) >= 0;
    Placed placed;
    kv::PhotoPlace place;
    if (shared && ask == "cover" && declared.Known())
        place = [&](QSize cover) { return PlaceInShared(cover, QSize(int(declared.width), int(declared.height)), size, &placed); };
    QSize fileSize;
    QImage image = ask == "cover"
                       ? kv::LoadPhotoImageCovering(path, size, &fileSize, kv::kPhotoChildDecodeLimitMb, place)
                       : kv::LoadPhotoImageShown(path, size, &fileSize, kv::kPhotoChildDecodeLimitMb);
    if (image.isNull() || !fileSize.isValid())
        return kv::LastPhotoDecodeFault() == kv::PhotoDecodeFault::TooManyPixels ? kv::kPhotoChildExitTooManyPixels
                                                                                 : kv::kPhotoChildExitRefused;
    const qint64 pixels = qint64(image.width()) * image.height();
    if (pixels > kv::kPhotoHandBackPixelLimit) {
        const double scale = std::sqrt(double(kv::kPhotoHandBackPixelLimit) / double(pixels));
        const QSize reduced(qMax(1, int(image.width() * scale)), qMax(1, int(image.height() * scale)));
        image = kv::ResampledInThisThread(image, reduced);
    }
    image = kv::Rgb32InThisThread(std::move(image));
    if (image.isNull())
        return kv::kPhotoChildExitRefused;
    // A covering picture larger than the box comes with the photo fitted
    // into the box, as the boards hold it.
    QImage fitted;
    if (ask == "cover") {
        const QSize fittedSize = kv::FittedPhotoSize(fileSize, image.size(), size);
        if (fittedSize.isValid()) {
            // Drawn in the room left for it when the covering picture is in
            // the shared memory and the room is of this size.
            uchar* const into = placed.base && image.constBits() == placed.base && fittedSize == placed.fitted
                                    ? placed.base + placed.coverBytes
                                    : nullptr;
            fitted = kv::Rgb32InThisThread(kv::ResampledInThisThread(image, fittedSize, into));
            if (fitted.isNull())
                return kv::kPhotoChildExitRefused;
        }
    }
    kv::PhotoChildHeader header{};
    std::memcpy(header.magic, kv::kPhotoChildMagic, sizeof header.magic);
    header.version = kv::kPhotoChildVersion;
    header.fileWidth = fileSize.width();
    header.fileHeight = fileSize.height();
    header.width = image.width();
    header.height = image.height();
    header.fittedWidth = fitted.width();
    header.fittedHeight = fitted.height();
    // The pixels go into the memory the program shares with this process
    // when it gave some (its descriptor 4, a file in memory), which the
    // program maps without a copy; else after the header.
    if (!shared && !WriteAll(&header, sizeof header))
        return kv::kPhotoChildExitRefused;
    off_t at = 0;
    for (const QImage* picture : {&image, &fitted}) {
        if (picture->isNull())
            continue;
        const size_t row = size_t(picture->width()) * 4;
        if (shared) {
            // Already there when it was drawn in place.
            const bool inPlace = placed.base && picture->constBits() == placed.base + at &&
                                 at + off_t(picture->sizeInBytes()) <= off_t(placed.length);
            if (picture->bytesPerLine() != qsizetype(row) ||
                (!inPlace && !WriteAllAt(kv::kChildSharedFd, picture->constBits(), size_t(picture->sizeInBytes()), at)))
                return kv::kPhotoChildExitRefused;
            at += off_t(picture->sizeInBytes());
            continue;
        }
        for (int y = 0; y < picture->height(); ++y)
            if (!WriteAll(picture->constScanLine(y), row))
                return kv::kPhotoChildExitRefused;
    }
    // The shared memory holds exactly the pictures (room left that was not
    // used goes).
    if (shared && placed.base && ftruncate(kv::kChildSharedFd, at) != 0)
        return kv::kPhotoChildExitRefused;
    if (shared && !WriteAll(&header, sizeof header))
        return kv::kPhotoChildExitRefused;
    return 0;
}
