#pragma once
// A picture's persistent drawing: a QImage that keeps what is drawn on it,
// with the drawing state the drawing code relies on (foreground and fill
// colours, draw width, solid or dotted lines, solid or transparent fill, the
// current text position and font). A PictureBox widget shows it; the frame
// renderer copies it.
//
// Coordinates are pixels, x to the right and y downwards; they are rounded to
// whole pixels as the drawing is done. Angles of arcs are radians counted
// counter-clockwise from the 3 o'clock direction; an arc runs
// counter-clockwise from its start to its end angle.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

namespace kv {

// Makes a colour from a number written as &HBBGGRR.
QColor ColorFromBgr(quint32 bgr);
// The &HBBGGRR number of a colour.
quint32 BgrOf(const QColor& c);

class PictureCanvas {
public:
    enum DrawStyle : short { Solid = 0, Dot = 2 };
    enum FillStyle : short { FillSolid = 0, FillTransparent = 1 };

    PictureCanvas();
    PictureCanvas(int width, int height);

    // Pixel size of the drawing. Resizing keeps nothing: the drawing is
    // cleared to the background colour.
    int ScaleWidth() const { return m_image.width(); }
    int ScaleHeight() const { return m_image.height(); }
    void Resize(int width, int height);

    // Outer size of the picture in the units of its container (the drawing
    // plus any border); equal to the pixel size unless set.
    float Width() const { return m_outerWidth; }
    float Height() const { return m_outerHeight; }
    void SetOuterSize(float width, float height);

    // Background colour. Setting another colour erases the drawing to it, as
    // a picture's background change does; the same colour keeps the drawing.
    const QColor& BackColor() const { return m_backColor; }
    void SetBackColor(const QColor& color);

    // Drawing state.
    QColor ForeColor;
    QColor FillColor;
    short DrawWidth = 1;
    short DrawStyle = Solid;
    short FillStyle = FillTransparent;
    float CurrentX = 0.0f;
    float CurrentY = 0.0f;
    QFont Font;
    // Smooth edges for slanted lines, circles, arcs and text. Level lines
    // and boxes are always drawn crisp.
    bool Antialias = true;

    // Erases the drawing to the background colour; the text position returns
    // to (0, 0).
    void Cls();
    // Line from (x1, y1) to (x2, y2) in the foreground colour; the current
    // position moves to the end.
    void Line(float x1, float y1, float x2, float y2);
    // Rectangle with opposite corners (x1, y1) and (x2, y2): its outline in
    // the foreground colour, filled with the fill colour when the fill style
    // is solid.
    void Box(float x1, float y1, float x2, float y2);
    // Rectangle filled and outlined in one colour.
    void BoxFilled(float x1, float y1, float x2, float y2, const QColor& color);
    // Circle of radius r around (cx, cy); filled as a box is.
    void Circle(float cx, float cy, float r);
    // Arc of a circle from start to end angle (radians).
    void Arc(float cx, float cy, float r, double startAngle, double endAngle);
    // One pixel.
    void PSet(float x, float y, const QColor& color);
    // Colour of one pixel (invalid outside the drawing).
    QColor Point(int x, int y) const;
    // Text in the foreground colour with its top-left corner at the current
    // position; afterwards the position is at the start of the next line.
    void Print(const QString& text);
    // Height of a line of text in the current font.
    int TextHeight() const;
    int TextWidth(const QString& text) const;
    // A picture scaled into the rectangle (x, y, w, h).
    void PaintPicture(const QImage& picture, float x, float y, float w, float h);

    const QImage& Image() const { return m_image; }
    QImage& Image() { return m_image; }

    // A photo held by the picture may be decoded smaller than its file, at
    // the size the windows show it. The source size is then the file's own
    // pixel size (otherwise the drawing's size), and the path names the
    // file, so that a window that shows the photo larger can decode it whole.
    void SetPhoto(QImage image, QSize sourceSize, const QString& path);
    int SourceWidth() const { return holdsReducedPhoto() ? m_photoSource.width() : m_image.width(); }
    int SourceHeight() const { return holdsReducedPhoto() ? m_photoSource.height() : m_image.height(); }
    bool HoldsReducedPhoto() const { return holdsReducedPhoto(); }
    const QString& PhotoPath() const { return m_photoPath; }
    // The whole photo decoded again for showing it larger than it is held,
    // kept with the reduced photo it belongs to so that a repaint needs no
    // decode. `kept` is false until a decode was kept for the photo held now
    // (a null image is kept when the decode failed). Dropped with the photo.
    const QImage& KeptWholePhoto(bool* kept) const
    {
        *kept = holdsReducedPhoto() && m_wholeKey == m_photoKey;
        return m_wholePhoto;
    }
    void KeepWholePhoto(QImage whole) const
    {
        m_wholePhoto = std::move(whole);
        m_wholeKey = m_photoKey;
    }
    void DropWholePhoto() const
    {
        m_wholePhoto = QImage();
        m_wholeKey = 0;
    }

    // Called after every change of the drawing (the widget repaints).
    std::function<void()> Changed;
    // Called instead of Changed by a drawing that knows the part it changed
    // (the widget repaints only that part).
    std::function<void(const QRegion&)> ChangedIn;
    // Keeps something until the drawing as it stands is on screen (the wait
    // cursor of a photo drawn on it, until the user sees the photo): the
    // widget that shows the drawing lets it go after its next paint, or at
    // once when it will not paint. Unset (no widget shows the drawing):
    // callers let it go at once.
    std::function<void(std::shared_ptr<void>)> KeepUntilShown;

private:
    void setupPen(QPainter& p, bool smooth) const;
    void notify()
    {
        if (Changed)
            Changed();
    }

    bool holdsReducedPhoto() const
    {
        return m_photoKey != 0 && m_photoKey == m_image.cacheKey() && m_photoSource != m_image.size();
    }

    QImage m_image;
    QSize m_photoSource;
    QString m_photoPath;
    qint64 m_photoKey = 0;
    mutable QImage m_wholePhoto;
    mutable qint64 m_wholeKey = 0;
    QColor m_backColor;
    float m_outerWidth = 0.0f;
    float m_outerHeight = 0.0f;
    bool m_outerSet = false;
};

}  // namespace kv
