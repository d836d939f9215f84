#pragma once
// Control kinds of the boards that Qt has no plain widget for: pictures and
// labels that report the mouse in their own pixels (piece markers, handles),
// and the lines and shapes that lie over the pitch picture (overlays). Lines
// and shapes let the mouse through and stay below the markers.
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace kv {

// A picture control (imgBall, imgPly1, Image1): shows one image stretched
// to its size; border style 0 none, 1 a single line.
class PieceImage : public QLabel {
    Q_OBJECT
public:
    explicit PieceImage(QWidget* parent = nullptr);

    // Shows the image; nullptr shows nothing.
    void SetPicture(const QImage* image);
    const QImage& Picture() const { return m_picture; }

    short BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(short style);
    short Appearance = 0;  // 0 flat, 1 3D

    // A new control with the look of this one (size, border, appearance,
    // picture), child of the same parent, hidden.
    PieceImage* CloneHidden() const;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x, float y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    short m_borderStyle = 0;
};

// A label control (lblPly1, lblPos, lblLine1, ...): centred caption, back and
// fore colours, border style 0 none, 1 a single line.
class PieceLabel : public QLabel {
    Q_OBJECT
public:
    explicit PieceLabel(QWidget* parent = nullptr);

    QColor BackColor() const { return m_back; }
    void SetBackColor(const QColor& c);
    QColor ForeColor() const { return m_fore; }
    void SetForeColor(const QColor& c);
    short BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(short style);
    short Appearance = 0;  // 0 flat, 1 3D

    // The label paints its back colour itself instead of through its
    // palette: for labels whose back colour changes often (the key-point
    // marks, two of them at every tick of a play). The label looks the same;
    // a new back colour is only a repaint, with no palette change, which
    // would make Qt gather again the opaque children of the parent.
    void SetPaintsBack(bool on);
    bool PaintsBack() const { return m_paintsBack; }

    // A new control with the look of this one (size, font, colours, border,
    // alignment, caption, how the back is painted), child of the same parent,
    // hidden.
    PieceLabel* CloneHidden() const;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x, float y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColours();
    QColor m_back{255, 255, 255};
    QColor m_fore{0, 0, 0};
    short m_borderStyle = 0;
    bool m_paintsBack = false;
};

// A line over a picture: two ends in the container's pixels, colour, width
// and style (1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot).
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget* parent = nullptr);

    float X1() const { return m_x1; }
    float Y1() const { return m_y1; }
    float X2() const { return m_x2; }
    float Y2() const { return m_y2; }
    void SetEnds(float x1, float y1, float x2, float y2);

    QColor BorderColor{0, 0, 0};
    short BorderWidth = 1;
    short BorderStyle = 1;
    // Applies a change of colour, width or style.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    float m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
};

// A shape over a picture, placed by move/resize: 0 rectangle, 1 square,
// 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square. Fill style 0
// solid, 1 transparent, 2..7 hatched; border as for lines (0 none).
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    explicit ShapeControl(QWidget* parent = nullptr);

    short Shape = 0;
    QColor BorderColor{0, 0, 0};
    short BorderWidth = 1;
    short BorderStyle = 1;
    short FillStyle = 1;
    QColor FillColor{0, 0, 0};
    short BackStyle = 0;  // 0 transparent, 1 opaque
    QColor BackColor{255, 255, 255};
    void Refresh() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Pen style of a border style number.
Qt::PenStyle PenStyleOf(short borderStyle);

}  // namespace kv
