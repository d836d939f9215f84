#pragma once
// The colours and line styles of the analysis overlays, each named once here.
// An overlay is drawn two ways: while a board rests, by its line and shape
// controls over the pitch picture (board/ui/Overlays.cpp) and the triangle
// drawing on the picture (board/Triangles.cpp); while a scene plays, by the
// frame composer (board/SceneFrame.cpp, the defence and view lines in
// board/FramePieces.cpp). The two looks differ on purpose: the playing frame
// draws the offside lines, link lines and compact areas in dark grey where
// the controls use the window-text colour, its defence lines in a darker red,
// and free spaces 3 and 4 in stronger colours.
#include <QColor>

namespace kv {

// ---- At rest: the overlay controls of a board -------------------------------------------------

// Shot lines, ball to posts.
inline constexpr QColor kShotLineAtRest{255, 255, 0};
// Offside lines of both teams: the window-text colour.
inline constexpr QColor kOffsideLineAtRest{0, 0, 0};
// Link lines of the chain: the window-text colour.
inline constexpr QColor kLinkLineAtRest{0, 0, 0};
// Defence lines: lighter on the viewer than on the editor.
inline constexpr QColor kDefenceLineAtRestViewer{255, 192, 192};
inline constexpr QColor kDefenceLineAtRestEditor{255, 128, 128};
// View lines.
inline constexpr QColor kViewLineAtRest{0, 255, 255};
// Compact areas: the block outlined dotted, the fixed area dash-dot-dot (the
// controls' border style numbers), both hatched in dark grey when hatching
// is on; the outline keeps the window-text colour.
inline constexpr QColor kCompactAreaBorderAtRest{0, 0, 0};
inline constexpr QColor kCompactAreaHatchAtRest{64, 64, 64};
inline constexpr short kTeamBlockBorderStyle = 3;
inline constexpr short kFixedAreaBorderStyle = 5;
// Free spaces 1 to 5: ellipses hatched with a diagonal cross (the shape
// controls' fill style number) in their colours (also the back colour of
// each space's check box and option), a dark outline, and the yellow marks
// that reshape the space being edited.
inline constexpr QColor kFreeSpaceAtRest[5] = {
    {128, 255, 128}, {128, 255, 255}, {255, 255, 128}, {255, 192, 128}, {255, 128, 255}};
inline constexpr short kFreeSpaceFillStyle = 7;
inline constexpr QColor kFreeSpaceBorderAtRest{64, 64, 64};
inline constexpr QColor kFreeSpaceMark{255, 255, 0};
// Triangle lines of team 1 and team 2.
inline constexpr QColor kTriangleLine1AtRest{0, 0, 255};
inline constexpr QColor kTriangleLine2AtRest{255, 0, 0};
// Coaching words.
inline constexpr QColor kCoachWordsAtRest{255, 0, 0};

// ---- In play: the frame's pens and brushes ----------------------------------------------------

// The dark grey of the frame: one pen of the drawing width draws the offside
// lines, the link lines and the free spaces' outlines; the compact areas are
// outlined (block dotted, fixed area dash-dot-dot) and hatched in it.
inline constexpr QColor kFrameGrey{50, 50, 50};
inline constexpr Qt::PenStyle kTeamBlockLineInPlay = Qt::DotLine;
inline constexpr Qt::PenStyle kFixedAreaLineInPlay = Qt::DashDotDotLine;
// Pens of the overlay width.
inline constexpr QColor kTriangleLine1InPlay{0, 0, 255};
inline constexpr QColor kTriangleLine2InPlay{255, 0, 0};
inline constexpr QColor kDefenceLineInPlay{192, 0, 0};
// The view lines' pen also draws the ball course.
inline constexpr QColor kViewLineInPlay{0, 255, 255};
inline constexpr QColor kShotLineInPlay{255, 255, 0};
// Diagonal-cross hatches of free spaces 1 to 5.
inline constexpr QColor kFreeSpaceInPlay[5] = {
    {128, 255, 128}, {128, 255, 255}, {255, 255, 0}, {220, 150, 0}, {255, 128, 255}};
inline constexpr Qt::BrushStyle kFreeSpaceHatchInPlay = Qt::DiagCrossPattern;
// Coaching words.
inline constexpr QColor kCoachWordsInPlay{255, 0, 0};

}  // namespace kv
