#include "render/ui/PictureBox.h"

#include "render/PatternFill.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace kv {

namespace {

// Copies the picture straight into the image the painter draws on (the
// window's backing store, or the image of a grab), when that is the same as
// what the painter would do: a 32-bit image of its own under a whole-pixel
// shift, no clip of the painter's own, full opacity, laid over, an opaque
// picture and back colour. Only the pixels of the area to paint that lie
// within the painter's system clip are written: those the painter would
// write; widgets lying over the picture keep theirs. Returns false and
// writes nothing when the painter must draw.
bool CopyStraight(QPainter& p, const QRegion& area, const QImage& picture, const QColor& back)
{
    if (picture.format() != QImage::Format_RGB32 || back.alpha() != 255)
        return false;
    if (p.hasClipping() || p.opacity() != 1.0
        || (p.compositionMode() != QPainter::CompositionMode_SourceOver
            && p.compositionMode() != QPainter::CompositionMode_Source))
        return false;
    const PaintedImage painted = PaintedImageOf(p);
    if (!painted.image)
        return false;
    QImage& target = *painted.image;
    if ((target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32_Premultiplied)
        || !target.isDetached())
        return false;
    const QRegion clip = p.paintEngine()->systemClip();
    if (clip.isEmpty())
        return false;
    const QPoint shift = painted.offset;
    // The area to paint is the system clip as a rule; the cut is made only
    // where they differ.
    QRegion pixels = area.translated(shift);
    if (pixels != clip)
        pixels &= clip;
    if (!target.rect().contains(pixels.boundingRect()))
        pixels &= target.rect();

    const QRect shown = picture.rect().translated(shift);
    const quint32 fill = back.rgba();
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const uchar* const from = picture.constBits();
    const qsizetype fromStride = picture.bytesPerLine();
    auto line = [&](int y) { return reinterpret_cast<quint32*>(bits + y * stride); };
    for (const QRect& r : pixels) {
        const QRect inside = r & shown;
        if (inside.isEmpty()) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::fill_n(line(y) + r.left(), r.width(), fill);
            continue;
        }
        // The back colour above and below the picture, and beside it.
        for (int y = r.top(); y < inside.top(); ++y)
            std::fill_n(line(y) + r.left(), r.width(), fill);
        for (int y = inside.bottom() + 1; y <= r.bottom(); ++y)
            std::fill_n(line(y) + r.left(), r.width(), fill);
        const int before = inside.left() - r.left();
        const int after = r.right() - inside.right();
        const size_t bytes = size_t(inside.width()) * 4;
        const uchar* source = from + (inside.top() - shift.y()) * fromStride + size_t(inside.left() - shift.x()) * 4;
        for (int y = inside.top(); y <= inside.bottom(); ++y, source += fromStride) {
            quint32* const row = line(y);
            if (before)
                std::fill_n(row + r.left(), before, fill);
            std::memcpy(row + inside.left(), source, bytes);
            if (after)
                std::fill_n(row + inside.right() + 1, after, fill);
        }
    }
    return true;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_canvas.Changed = [this] { update(); };
    m_canvas.ChangedIn = [this](const QRegion& region) { update(region); };
    m_canvas.KeepUntilShown = [this](std::shared_ptr<void> kept) {
        // Kept only where a paint will come: the box shown, not wholly
        // covered, in a window on screen.
        const QWindow* shownIn = window()->windowHandle();
        if (isVisible() && !visibleRegion().isEmpty() && shownIn && shownIn->isExposed())
            m_keptUntilShown.push_back(std::move(kept));
    };
    resize(m_canvas.ScaleWidth(), m_canvas.ScaleHeight());
}

PictureBox::~PictureBox()
{
    m_canvas.Changed = nullptr;
    m_canvas.ChangedIn = nullptr;
    m_canvas.KeepUntilShown = nullptr;
}

void PictureBox::SetPictureSize(int width, int height)
{
    m_canvas.Resize(width, height);
    resize(m_canvas.ScaleWidth(), m_canvas.ScaleHeight());
    update();
}

QSize PictureBox::sizeHint() const
{
    return m_canvas.Image().size();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    paintCanvas(event->region());
    // The drawing is on screen: what waited for it goes.
    m_keptUntilShown.clear();
}

void PictureBox::hideEvent(QHideEvent* event)
{
    // No paint comes while hidden.
    m_keptUntilShown.clear();
    QWidget::hideEvent(event);
}

void PictureBox::paintCanvas(const QRegion& area)
{
    QPainter p(this);
    const QImage& image = m_canvas.Image();
    if (CopyStraight(p, area, image, m_canvas.BackColor()))
        return;
    const bool opaque = !image.hasAlphaChannel();
    // Each rectangle of the area to paint is drawn under a clip of that one
    // rectangle. Under a clip of several rectangles (the changed tiles of a
    // frame, or widgets lying over the picture) the painter would copy the
    // picture line by line through its general blending path, handing the
    // lines to worker threads: several times the cost of a straight copy.
    for (const QRect& r : area) {
        p.setClipRect(r);
        // The back colour shows only where no opaque picture lies over it.
        if (!opaque || !image.rect().contains(r))
            p.fillRect(r, m_canvas.BackColor());
        p.drawImage(r.topLeft(), image, r);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    emit MouseDown(event->button(), event->modifiers(), float(pos.x()), float(pos.y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    emit MouseMove(event->buttons(), event->modifiers(), float(pos.x()), float(pos.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    emit MouseUp(event->button(), event->modifiers(), float(pos.x()), float(pos.y()));
}

}  // namespace kv
