#pragma once
// A list of equally sized images, numbered from 1, from which pieces are
// drawn. A list with a mask colour makes every pixel of exactly that colour
// transparent as the image is added, so drawing an image leaves the
// background visible there. A list without one keeps its images opaque.
// A list may be left to be filled on first use (SetPending): the images are
// then drawn the first time the list is read, not when it is set up.
#include <QColor>
#include <QImage>
#include <QSize>
#include <functional>
#include <vector>

class QPainter;

namespace kv {

class ImageList {
public:
    // Removes every image (a fill still pending is dropped).
    void Clear()
    {
        m_pending = nullptr;
        m_images.clear();
    }
    // Appends an image (the mask applied when the list has a mask colour).
    void Add(const QImage& image);
    int Count() const
    {
        Realize();
        return static_cast<int>(m_images.size());
    }

    // Empties the list and leaves its filling to the maker, which runs once,
    // the first time the list is read or appended to. The maker fills the
    // list it is given and must not depend on when it runs.
    void SetPending(std::function<void(ImageList&)> maker)
    {
        m_images.clear();
        m_pending = std::move(maker);
    }
    bool IsPending() const { return static_cast<bool>(m_pending); }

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
    bool UsesMask() const
    {
        Realize();
        return m_useMask;
    }
    const QColor& MaskColor() const
    {
        Realize();
        return m_maskColor;
    }

private:
    // Runs a pending maker. Reading a list is const for its callers, while
    // the images it stands for are made here on first read.
    void Realize() const
    {
        if (m_pending) {
            auto maker = std::move(m_pending);
            m_pending = nullptr;
            maker(const_cast<ImageList&>(*this));
        }
    }

    mutable std::function<void(ImageList&)> m_pending;
    std::vector<QImage> m_images;
    QColor m_maskColor{192, 192, 192};
    bool m_useMask = false;
};

}  // namespace kv
