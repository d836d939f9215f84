#pragma once
// A list of equally sized images, numbered from 1, from which pieces are
// drawn. A list with a mask colour makes every pixel of exactly that colour
// transparent as the image is added, so drawing an image leaves the
// background visible there. A list without one keeps its images opaque.
#include <QColor>
#include <QImage>
#include <QSize>
#include <vector>

class QPainter;

namespace kv {

class ImageList {
public:
    // Removes every image.
    void Clear() { m_images.clear(); }
    // Appends an image (the mask applied when the list has a mask colour).
    void Add(const QImage& image);
    int Count() const { return static_cast<int>(m_images.size()); }

    // Image n (1-based); nullptr when n is no image of the list.
    const QImage* Image(int n) const;
    // Draws image n (1-based) with its top-left corner at (x, y), transparent
    // where masked. Returns false and draws nothing when n is no image of the list.
    bool Draw(QPainter& painter, int n, int x, int y) const;

    // Size of the first image; empty while the list is empty.
    QSize ImageSize() const;

    void SetMaskColor(const QColor& color)
    {
        m_maskColor = color;
        m_useMask = true;
    }
    bool UsesMask() const { return m_useMask; }
    const QColor& MaskColor() const { return m_maskColor; }

private:
    std::vector<QImage> m_images;
    QColor m_maskColor{192, 192, 192};
    bool m_useMask = false;
};

}  // namespace kv
