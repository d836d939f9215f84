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
    if (!IsPhotoFile(path))
        return QImage();
    QImageReader reader(path);
    reader.setAllocationLimit(allocationLimitMb);
    reader.setDecideFormatFromContent(true);
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

}  // namespace kv
