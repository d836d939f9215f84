// korvanta_photo: decodes one photo file for the program, in a process of its
// own under the limits the program set before it started
// (platform/LimitedChild.h), and writes the pixels asked for to its standard
// output (render/PhotoChild.h). Exit code 0 with the pixels, 1 for a refused
// photo, 2 for a wrong call.
//   korvanta_photo cover|shown WIDTH HEIGHT FILE
#include "render/PhotoChild.h"
#include "render/PhotoFile.h"

#include <QFile>
#include <QImage>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <malloc.h>
#include <unistd.h>

namespace {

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

}  // namespace

int main(int argc, char** argv)
{
    // One allocation arena: helper threads of the image code reserve no
    // address space of their own under the limit.
    mallopt(M_ARENA_MAX, 1);
    if (argc != 5)
        return 2;
    const QByteArray ask(argv[1]);
    const QSize size(atoi(argv[2]), atoi(argv[3]));
    const QString path = QFile::decodeName(argv[4]);
    if ((ask != "cover" && ask != "shown") || !size.isValid())
        return 2;
    QSize fileSize;
    QImage image = ask == "cover" ? kv::LoadPhotoImageCovering(path, size, &fileSize, kv::kPhotoChildDecodeLimitMb)
                                  : kv::LoadPhotoImageShown(path, size, &fileSize, kv::kPhotoChildDecodeLimitMb);
    if (image.isNull() || !fileSize.isValid())
        return 1;
    const qint64 pixels = qint64(image.width()) * image.height();
    if (pixels > kv::kPhotoHandBackPixelLimit) {
        const double scale = std::sqrt(double(kv::kPhotoHandBackPixelLimit) / double(pixels));
        const QSize reduced(qMax(1, int(image.width() * scale)), qMax(1, int(image.height() * scale)));
        image = image.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image = std::move(image).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return 1;
    kv::PhotoChildHeader header{};
    std::memcpy(header.magic, kv::kPhotoChildMagic, sizeof header.magic);
    header.fileWidth = fileSize.width();
    header.fileHeight = fileSize.height();
    header.width = image.width();
    header.height = image.height();
    if (!WriteAll(&header, sizeof header))
        return 1;
    const size_t row = size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        if (!WriteAll(image.constScanLine(y), row))
            return 1;
    return 0;
}
