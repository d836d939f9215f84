#pragma once
// State of the piece markers: the marker style, the size class chosen on the
// board, what the markers show now, the pixel sizes of the class, the display
// thresholds and the ball colour the ball marker shows. The size class itself
// is gMarkerSizeClass (app/NavState.h); the show switches are in
// render/RenderState.h.
#include "scene/SceneRecords.h"

#include <QString>

namespace kv {

// Marker styles (the cmbDisp items).
enum MarkerStyle : short {
    kStyleImage = 0,        // "◎画像"
    kStyleDotNumber = 1,    // "●背番号"
    kStyleDotShort = 2,     // "●省略名"
    kStyleDiscNumber = 3,   // "○背番号"
    kStyleDiscShort = 4,    // "○省略名"
    kStyleLabelNumber = 5,  // "□背番号"
    kStyleLabelShort = 6,   // "□省略名"
    kStyleLabelName = 7,    // "□名前"
};

inline short gMarkerStyle = 0;
// The cmbSize index: 0 "自動" (class follows the pitch-size step), 1..4 class + 1.
inline short gMarkerSizeChoice = 0;
// Class and style that BuildMarkers last applied (-1 nothing yet).
inline short gAppliedSizeClass = -1;
inline short gAppliedMarkerStyle = -1;
// The cmbKubun1 / cmbKubun2 indexes: 0 all players, 1 needed, 2 important.
inline short gDisplayThreshold1 = 0;
inline short gDisplayThreshold2 = 0;
// Colour word of the picture the ball marker shows.
inline QString gBallColorShown;
// Screen record of the ball at the shown point: pixel centre (dt003, dt004)
// and colour word (dt022).
inline BallFrameRec gBallScreenPos;

// Pixel sizes of the markers of one size class (font size in points).
struct MarkerSizes {
    short ballHeight = 12;
    short ballWidth = 12;
    short playerHeight = 17;
    short playerWidth = 17;
    short labelHeight = 12;
    short labelWidth = 17;
    short fontSize = 8;
    short halfBallWidth = 6;
    short halfBallHeight = 6;
    short halfPlayerWidth = 8;
    short halfPlayerHeight = 8;
    short halfLabelHeight = 6;
    short labelHalfWidth = 8;  // half the width of a label marker in the style
};
inline MarkerSizes gMarkerSizes;

// Every global above back to its program-start value.
void ResetMarkerState();

// The sizes of a size class; the label half width for the style.
MarkerSizes MarkerSizesFor(short sizeClass, short style);
// gMarkerSizes for gMarkerSizeClass and gMarkerStyle.
void CalcMarkerSizes();
// Label half width: label width x 1.5 in style 7, else x 0.5 (halves to even).
short LabelHalfWidthFor(short labelWidth, short style);
// gMarkerSizeClass from the pitch-size step: 2, 3 give 1; 4, 5 give 2; 6 gives 3; others 0.
void SetMarkerSizeClass();
short SizeClassForStep(short step);

// Whether player i of team 1 or 2 is shown: his team's switch is on and his
// display class is above the team's threshold.
bool PlayerShown(int team, int i);

}  // namespace kv
