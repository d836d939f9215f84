#pragma once
// Photo-to-pitch matching and the other work the pitch picture's mouse does
// without touching a control: the eight-click correspondence (photo, pitch,
// photo, pitch ... four pairs), the solve and the photo row it is stored
// under, the cursor read-out in metres, and the click that bends a piece's
// path into a curve.
#include "scene/Geometry.h"

#include <QString>

namespace kv {

// ---- Texts --------------------------------------------------------------------

// The task that starts the correspondence: the first place on the photo.
QString CalibPromptFirst();
// Next task of the correspondence: click place n (1..4) on the photo / pitch.
QString CalibPromptPhoto(int number);
QString CalibPromptPitch(int number);
// The five instruction lines of the four-click matching, each ended by CR LF.
QString CalibInstructions();
// The confirmation after the eighth click (Yes/No), the message after a
// successful and after a failed solve, and the one after "No". The message
// of a solve asks at its end for the buttons that set a placement, "始点"
// and "設定", as far as the board shows them; with neither shown it ends
// before that line.
QString CalibConfirmText();
QString CalibSolvedText(bool startShown = true, bool setShown = true);
QString CalibFailedText();
QString CalibRetryText();

// ---- Eight-click correspondence -------------------------------------------------

// The sequence starts: nine clicks left, the photo side next, pair 0.
void CalibStart();

// True while the correspondence takes the clicks on the pitch picture.
bool CalibRunning();

// One click of the correspondence at (x, y).
struct CalibClickResult {
    short side = 0;           // 1 the click was on the photo, 2 on the pitch
    short pair = 0;           // pair index 0..3 of the click
    short nextSide = 0;       // side of the next click (0 none)
    bool sequenceDone = false;  // this was the eighth click: confirmation follows
    QString prompt;           // next task (empty after the fourth pair)
};
CalibClickResult CalibClick(float x, float y);

// The confirmation was answered: side and pair index back to 0, and with
// "Yes" both mappings solved. True when both solves succeeded.
bool CalibSolve();

// The key point a solved mapping is stored under: the current point when it
// is a key point, else the key point that governs it (the nearest one before
// it).
short PhotoRowForCurrentPoint();

// A solved mapping in force: the photo is shown with it (gPhotoMode 1), the
// row becomes the photo point, and column 0 of the current point and of the
// row both name the row. The point then has its photo row with the mapping
// in force, as if the row had been restored (gPhotoRowFound, gPhotoRowLoaded),
// so that stopping a later matching comes back to this one; the mapping is
// the one made for the photo in use (gMatchedPhotoPath).
void AdoptSolvedMapping(short row);

// The matching in force (its four pairs of places and both mappings) is
// kept when a new four-click matching starts over it, and put back when that
// matching is stopped: the stopped clicks and a failed solve leave nothing
// behind.
void KeepMatchingInForce();
void RestoreMatchingInForce();

// ---- Cursor read-out ----------------------------------------------------------------

// The read-out texts of a mouse point in pixels: metres from the pitch centre
// by screen direction, "左："/"右：" across the screen and "上："/"下：" up and
// down, each as "00.0". On a horizontal pitch the point first passes through
// the photo-to-pitch mapping, but only while a solved mapping is in use (a
// photo placement mode with the photo shown on its mapping).
struct CursorTexts {
    QString yoko;
    QString tate;
};
CursorTexts CursorReadout(float x, float y);

// ---- Curve pick -------------------------------------------------------------------------

// A pixel of the pitch picture in metres by the exact inverse of the
// metres-to-pixels mapping (no photo mapping).
PointXY CurvePixelToMetres(PointXY px);

// The click that bends the selected piece's path towards (x, y): the control
// point, in metres, goes into the piece's record at the curve's key point
// with its curve flags (the ball also turns "Blue"), all points are
// recomputed and the pick is disarmed. A path whose ends coincide cannot be
// bent: the pick is disarmed and nothing changes (false).
bool CurvePickClick(float x, float y);

}  // namespace kv
