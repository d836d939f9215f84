#pragma once
// Window-free work of the simple digitiser: the pitch kinds and their
// standard sizes, the check of typed pitch sizes, the placement of a loaded
// photo and of its check view, the eight-click photo-to-pitch correspondence
// with its prompts and messages, the placement modes, the position read-out
// in metres, and the clearing of the measured points.
//
// The correspondence works on the globals the boards' photo matching uses:
// gCalibClicksLeft, gCalibClickSide (board/BoardState.h), gCalibPairIndex
// (render/PhotoState.h) and the point pairs and mappings of
// scene/MotionState.h.
#include <QString>

namespace kv {

// ---- Pitch kinds and sizes -------------------------------------------------------

struct DigitiserPitchKind {
    short kind;            // gPitchKind and gGameCategory: 11, 8, 5 or 2
    QString caption;       // of btnPitch(i)
    QString name;          // gPitchName
    QString length;        // standard length and width (m) as the size boxes show them
    QString width;
};

// Pitch-kind button i = 0..3 ("１１人制サッカー", "８人制サッカー", "フットサル", "桝目").
const DigitiserPitchKind& DigitiserPitchKindAt(int index);
// Button index of a kind, -1 for any other value.
int DigitiserPitchKindIndex(short kind);

// The pitch the digitiser draws and measures on: its kind and its length
// and width in metres.
struct DigitiserPitch {
    short kind = 11;
    float length = 105.0f;
    float width = 68.0f;
};
bool SamePitch(const DigitiserPitch& a, const DigitiserPitch& b);
// The kind's standard size.
DigitiserPitch StandardPitch(short kind);
// The pitch in force: gPitchKind, gPitchLength, gPitchWidth.
DigitiserPitch PitchInForce();
// The pitch on which the photos kept by point were registered, as the
// pitch-view row of the digitise table keeps it: its length and width, and
// the kind the digitiser notes beside them. A table without a stored pitch
// (less than 1 m either way)
// gives the pitch in force; a stored pitch without a noted kind (a file
// written elsewhere) takes the kind whose standard size it has, else the
// kind in force.
DigitiserPitch KeptRowsPitch();
// Notes the kind in force beside the stored pitch (after a row is
// registered).
void NoteKeptRowsKind();

// The message when a typed pitch size is refused.
QString PitchSizeErrorText();
// True when both texts are numbers (the whole text) of at least 1.
bool PitchSizeTextsValid(const QString& length, const QString& width);

// ---- Photo placement --------------------------------------------------------------

// A photo of w x h pixels placed into the 1010 x 560 picture: source size,
// aspect and fit (wider than 1.8 to 1 by the width, else by the height),
// destination size and a destination corner that centres it; rounded half to
// even. Fills gPicPlacement.
void PlaceDigitiserPhoto(short width, short height);

// The check view of the photo at zoom hsPicSize / 10 in a frame of the given
// pixel size: the photo's size there and, per axis, whether it needs the
// scroll bar (larger than the frame: offset 0) or is centred (offset rounded
// half to even). Writes the zoom, offsets and size into gPicPlacement too.
struct CheckViewGeometry {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    bool hScroll = false;
    bool vScroll = false;
};
CheckViewGeometry GazoCheckGeometry(int zoomValue, int frameWidth, int frameHeight);

// Position of a picture that is longer than its scroll bar along one axis:
// the bar's start less (picture length - bar length) / 100 x value, rounded.
int CheckViewScrollPosition(int barStart, int pictureLength, int barLength, int value);

// ---- Texts --------------------------------------------------------------------------

// The instructions of txtTaiou (five lines, each ended by CR LF).
QString DigitiserInstructions();
// The task shown when the window opens and after a pitch-kind change.
QString DigitiserOpeningTask();
// Next click: place n on the pitch / on the photo.
QString DigitiserPromptPitch(int number);
QString DigitiserPromptPhoto(int number);
// The task while the question after the eighth click is open.
QString DigitiserQuestionTask();
// The task after the answer No or a failed solve: start the clicks again.
QString DigitiserRetryTask();
// The question after the eighth click (Yes / No) and the three answers.
QString DigitiserConfirmText();
QString DigitiserRetryText();
QString DigitiserFailedText();
QString DigitiserSolvedText();
// Asked before a change of the pitch's kind / size lets the photos kept by
// point go.
QString KeptPhotosGoQuestion();
QString KeptPhotosGoSizeQuestion();
// Asked before the window closes over photos kept by point.
QString KeptPhotosGoCloseQuestion();

// ---- Placement modes ------------------------------------------------------------------

// The state a placement mode sets (0 photo view, 1 pitch view, 2 start of a
// correspondence, 3 correspondence handles); any running correspondence ends
// first. Showing and drawing is the window's.
void DigitiserModeValues(short mode);

// ---- Eight-click correspondence ----------------------------------------------------------

// What one click of the correspondence did.
struct DigitiserClick {
    bool taken = false;     // false: no correspondence runs, nothing changed
    short side = 0;         // 1 the click set a photo point, 2 a pitch point
    short pair = 0;         // pair index 0..3 of the point set
    short nextPhotoCell = 0;  // lblGazo cell (2..4) to highlight next, 0 none
    QString prompt;         // the next task
    bool ended = false;     // the eighth click: the question follows
};

// A click at (x, y) in the picture's pixels. After the eighth click no
// further click is taken, whatever the answer to the question.
DigitiserClick DigitiserCalibClick(float x, float y);

// The answer "Yes": both mappings solved from the four pairs. True when both
// solves succeeded.
bool DigitiserCalibSolve();

// The correspondence handles dragged in mark mode solve the mappings again
// only while the projected pitch is active: gMarkMatching follows
// gMarkEditOn and gPhotoPitchActive.
void SyncMarkMatching();

// ---- Mapping ------------------------------------------------------------------------------------

// (x, y) through the coefficient set c0..c7 of a projective mapping. False,
// with (x, y) unchanged, where the mapping has no image within reach (a zero
// denominator, or a point beyond the horizon of the photo).
bool MapThroughCoef(const double* c, float& x, float& y);

// ---- Position read-out -----------------------------------------------------------------------

struct DigitiserPosition {
    bool shown = false;   // false: the labels keep what they show
    QString yoko;         // "右：" / "左：" and the metres along the pitch
    QString tate;         // "上：" / "下：" and the metres across it
};

// The read-out of a pointer at (x, y) in placement mode `mode`. In the photo
// view with the photo on its mapping (gPhotoMode 1) the pointer passes
// through the photo-to-pitch mapping; in the photo view with the plain pitch
// drawn (gPhotoMode 0) the pointer already lies on the pitch. Modes 2 and 3
// show nothing, nor does a pointer the mapping cannot carry (near the
// horizon of a photo).
DigitiserPosition DigitiserPositionAt(short mode, float x, float y);

// ---- Measured points ------------------------------------------------------------------------

// The measured points of every point (shown flag, x, y of players 0..17 of
// both teams at points 0..100) set to 0.
void ClearAllPointData();
// The digitise table and every measured point cleared.
void ClearAllDigitizeDataTbl();
// The measured points of the photo being worked on (records 0..16 of the
// current players of both teams) set to 0.
void ClearWorkPointData();

}  // namespace kv
