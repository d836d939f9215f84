#pragma once
// The panel beside a scene list through which a board is opened: two small
// previews of the category's pitch (horizontal and vertical), four pitch
// colour choices and the typed pitch length and width. The list windows
// (data selection, strategy-diagram list) build it the same way and draw it
// with the same procedures; clicking a preview is the window's own work.
#include <QRect>
#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kv {

class PictureBox;
class PictureCanvas;

// A picture box named name at r whose drawing surface has the box's size.
PictureBox* MakeSizedPicture(const QString& name, QWidget* parent, const QRect& r);
// The pitch view takes the sizes of a picture (box and scale), so the pitch
// is drawn to fit it.
void TakePictureSizes(const PictureCanvas& c);

struct PitchPreviewPanel {
    QGroupBox* fraPitch = nullptr;
    std::array<QLabel*, 2> Label1{};
    PictureBox* Picture1 = nullptr;  // horizontal preview
    PictureBox* Picture2 = nullptr;  // vertical preview
    QLabel* Label8 = nullptr;
    QLineEdit* txtWidth = nullptr;   // pitch length in metres
    QLabel* Label7 = nullptr;
    QLineEdit* txtHeight = nullptr;  // pitch width in metres
    QGroupBox* Frame1 = nullptr;
    std::array<PictureBox*, 4> Picture3{};  // colour choices
};

// Builds the panel (hidden) at place inside parent. The instruction reads
// "ピッチを選択すると" and, below it, secondLine.
PitchPreviewPanel BuildPitchPreviewPanel(QWidget* parent, const QRect& place, const QString& secondLine);

// Draws both previews in the current colour scheme (gPitchColorScheme) for
// the game category; the pitch orientation is left vertical.
void DrawPitchPreviews(const PitchPreviewPanel& panel, short category);
// Draws the four colour choices for the game category, then the colour
// scheme is 2. The smaller pitches offer the first three schemes.
void DrawPitchColours(const PitchPreviewPanel& panel, short category);

}  // namespace kv
