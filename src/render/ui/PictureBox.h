#pragma once
// A picture box: a widget that shows a persistent drawing (PictureCanvas) and
// reports the mouse in picture pixels. Everything drawn on the canvas stays
// and is shown again whenever the widget is painted.
#include "render/PictureCanvas.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace kv {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    PictureCanvas& Canvas() { return m_canvas; }
    const PictureCanvas& Canvas() const { return m_canvas; }

    // Gives the picture a new pixel size; the drawing is cleared to the
    // background colour.
    void SetPictureSize(int width, int height);

    QSize sizeHint() const override;

signals:
    // Mouse in picture pixels; button as Qt reports it.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x, float y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintCanvas(const QRegion& area);

    PictureCanvas m_canvas;
    // What waits for the drawing to be on screen (PictureCanvas::KeepUntilShown).
    std::vector<std::shared_ptr<void>> m_keptUntilShown;
};

}  // namespace kv
