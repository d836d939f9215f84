#include "render/ImageList.h"

#include <QPainter>

namespace kv {

void ImageList::Add(const QImage& image)
{
    Realize();
    // Kept premultiplied, the format the painter blends from: an image kept
    // in any other format is converted again, line by line, at every draw.
    QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (m_useMask) {
        const QRgb mask = m_maskColor.rgb() & 0x00FFFFFFu;
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                if ((line[x] & 0x00FFFFFFu) == mask)
                    line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    m_images.push_back(std::move(img));
}

const QImage* ImageList::Image(int n) const
{
    if (n < 1 || n > Count())
        return nullptr;
    return &m_images[static_cast<size_t>(n - 1)];
}

bool ImageList::Draw(QPainter& painter, int n, int x, int y) const
{
    const QImage* img = Image(n);
    if (!img)
        return false;
    painter.drawImage(x, y, *img);
    return true;
}

QSize ImageList::ImageSize() const
{
    Realize();
    return m_images.empty() ? QSize() : m_images.front().size();
}

}  // namespace kv
