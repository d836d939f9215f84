#include "render/ui/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace kv {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_canvas.Changed = [this] { update(); };
    m_canvas.ChangedIn = [this](const QRegion& region) { update(region); };
    resize(m_canvas.ScaleWidth(), m_canvas.ScaleHeight());
}

PictureBox::~PictureBox()
{
    m_canvas.Changed = nullptr;
    m_canvas.ChangedIn = nullptr;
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
    QPainter p(this);
    const QImage& image = m_canvas.Image();
    const bool opaque = !image.hasAlphaChannel();
    // Each rectangle of the area to paint is drawn under a clip of that one
    // rectangle. Under a clip of several rectangles (the changed tiles of a
    // frame, or widgets lying over the picture) the painter would copy the
    // picture line by line through its general blending path, handing the
    // lines to worker threads: several times the cost of a straight copy.
    for (const QRect& r : event->region()) {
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
