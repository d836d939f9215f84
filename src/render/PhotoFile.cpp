/*
 * Picks picture files by extension and reads them with QImageReader under a memory limit.
 * LoadPhotoImage passes LoadPhotoImageWithin an invalid box, which turns reduction off; failures
 * give a null image.
 */
#include "render/PhotoFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace kv {

bool IsPhotoFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString ext = info.suffix().toLower();
    return ext == u"bmp" || ext == u"jpg" || ext == u"jpeg" || ext == u"gif" || ext == u"png";
}

QImage LoadPhotoImage(const QString& path, int allocationLimitMb)
{
    return LoadPhotoImageWithin(path, QSize(), nullptr, allocationLimitMb);
}

QImage LoadPhotoImageWithin(const QString& path, QSize within, QSize* fileSize, int allocationLimitMb)
{
    // Cleared first, so a refused photo leaves an invalid size.
    if (fileSize)
        *fileSize = QSize();
    if (!IsPhotoFile(path))
        return QImage();
    QImageReader reader(path);
    reader.setAllocationLimit(allocationLimitMb);
    reader.setDecideFormatFromContent(true);
    const QSize full = reader.size();
    if (within.isValid() && full.isValid() && (full.width() > within.width() || full.height() > within.height())) {
        // Decoded smaller only when the whole photo would pass the limit, so
        // that the same files are refused either way.
        const QImage::Format format = reader.imageFormat();
        const int bits = format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
        // At least 32 bits a pixel are counted: 8000 x 6000 at 24 bits makes 192,000,000 bytes,
        // within 192 MB (201,326,592).
        const qint64 bytes = qint64(full.width()) * full.height() * qMax(bits, 32) / 8;
        // A 10000 x 10 photo in a 100 x 100 box scales to 100 x 0, which expandedTo raises to 100
        // x 1.
        if (bits > 0 && bytes <= qint64(allocationLimitMb) * 1024 * 1024)
            reader.setScaledSize(full.scaled(within, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image;
    if (!reader.read(&image))
        return QImage();
    // The size before reduction; the decoded picture's only when the reader could not tell it
    // beforehand.
    if (fileSize)
        *fileSize = full.isValid() ? full : image.size();
    return image;
}

}  // namespace kv
