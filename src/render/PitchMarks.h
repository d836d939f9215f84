#pragma once
// The 9 x 9 zone grid of the eleven-a-side pitch and the marks built on the
// pitch markings: coloured zones, division lines, zone numbers, distance
// half circles, vital areas, the 5.5 m grid and the goal/penalty points.
// Everything is drawn in pixels from the current pitch view.
#include <QString>

namespace kv {

class PictureCanvas;

// The overlay of gOverlayKind (11..14 zones, 21 and 22 vital areas).
void DrawPitchOverlay(PictureCanvas& picture);

// Zone boundaries gZoneBoundX / gZoneBoundY and zone colours gZoneColor for
// the current orientation.
void SetZoneBounds();
void SetZoneColors();

// Paints zones i = i1..i2, j = j1..j2 (screen x and y indices) and both goals.
void DrawZoneFill(PictureCanvas& picture, short i1, short i2, short j1, short j2);
void DrawVitalArea1(PictureCanvas& picture);
void DrawVitalArea2(PictureCanvas& picture);
void DrawDivisionLines(PictureCanvas& picture);
void DrawZoneNumbers(PictureCanvas& picture);
// Top-left corner of the number of zone (along index, across index), 1..9
// each, for the current orientation and left/right factor.
void ZoneNumberAnchor(int along, int across, float& x, float& y);
void DrawDistanceCircles(PictureCanvas& picture);
void DrawGridSquares(PictureCanvas& picture);
void DrawGoalPenaltyPoints(PictureCanvas& picture);

// The marks a figure name asks for ("シュート距離", "芝目線", "区分線", "番号",
// "マス目", the "GP" family), drawn over the picture without clearing it.
void DrawPitchMarks(PictureCanvas& picture, const QString& figureName);

}  // namespace kv
