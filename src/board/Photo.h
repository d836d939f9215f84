#pragma once
// The photo under the pitch, window-free: finding the photo of the current
// point through the digitise table, loading it into the holder picture once
// per governing key point, fitting it, and drawing the pitch picture in photo
// work (photo, plain pitch, pitch projected onto the photo).
//
// A photo path from the digitise table or from the file dialog is opened only
// when it names a regular picture file; a missing or unreadable photo is
// treated as no photo.
#include <QImage>
#include <QString>

namespace kv {

class PictureCanvas;
enum class PhotoRefusal;

// The photo state of a point back to none (holder contents are kept).
void PitchGazoClear();

// The photo work of the scene shown before forgotten when another scene
// becomes current: no photo of a point, none loaded or placed, no matching
// under way; pieces placed through a photo are placed on the plain pitch
// again. The board's panel is the caller's (EndScenePhotoWork,
// board/ui/PhotoPanel.h).
void ForgetPhotoWork();

// The photo of the current point: restores its digitise row (mapping,
// placement, stored pitch view) and takes its photo path when it has one.
void GazoFileOfTime();

// Whether the current point keeps a photo: the key point that governs it
// has a photo stored with its matching (the one GazoFileOfTime restores).
bool PointKeepsPhoto();

// Whether the photo in use goes with the matching in force, which was made
// for it (solved for it, or restored with it from its point's row): only
// then may a point keep it. A photo whose matching was stopped or failed,
// or one named without its matching, has none.
bool PhotoInUseIsMatched();

// Loads the photo into the holder and fits it into the pitch box (fit rule,
// preview position centred). False, with gPhotoInHolder 0, when the path is
// not known to exist or the photo cannot be read.
bool GazoLoad(PictureCanvas& holder, const QString& path);

// Largest picture a photo is held at: twice the pitch box each way, the
// most the boards show a fitted photo at. A larger photo is held reduced to
// fit this box; its holder's source size stays the file's own size.
inline constexpr int kHeldPhotoWidth = 2020;
inline constexpr int kHeldPhotoHeight = 1120;

// Loads a photo into the holder, the holder taking its size (held reduced
// when larger than the box above). False (the holder unchanged) when it is no
// readable photo. The wait cursor shows for the whole load; after a load
// that gave a photo it stays until the photo is drawn on a picture and that
// picture is on screen (KeepPhotoWaitUntilShown), or, when nothing draws
// it, until the events at hand are handled.
bool LoadPhotoIntoHolder(PictureCanvas& holder, const QString& path);

// Why the last load of a photo into a holder (LoadPhotoIntoHolder, GazoLoad)
// refused it (render/PhotoChild.h; PhotoRefusalMessage gives the user's
// message); None after a load that succeeded.
PhotoRefusal LastPhotoLoadRefusal();

// The holder's picture for painting at w x h pixels: the picture it holds,
// or, when it holds a photo reduced below that size, the photo decoded again
// from its file for that size (a JPEG by its decoder's own reduction when
// that still covers the size, else whole). That decode is kept with the
// holder while it holds the photo, so repainting a large photo at that size
// or smaller reads no file. Its wait cursor stays as a load's does.
QImage PhotoForSize(const PictureCanvas& holder, double w, double h);

// The photo loaded or decoded last is drawn on target: its wait cursor
// stays until target is on screen (PictureCanvas::KeepUntilShown).
void KeepPhotoWaitUntilShown(PictureCanvas& target);

// Paints the whole holder picture at the destination rectangle (then
// KeepPhotoWaitUntilShown).
void PaintPhotoAtPlacement(PictureCanvas& target, const PictureCanvas& holder);

// The pitch picture in photo work: cleared; the photo while a photo placement
// mode is on and a photo is loaded (gPhotoMode 1); the plain pitch when the
// photo is not placed, the plain pitch is asked for or the point has no photo
// (gPhotoMode 1 then becomes 0); the projected pitch when it is asked for and
// the photo is shown or the marks are being matched.
void PitchGazoDraw(PictureCanvas& target, const PictureCanvas& holder);

// The photo of the current point while the photo panel is open: true when the
// point has a photo, which the holder then holds (read only when the
// governing key point changed); false sets the no-photo state (plain pitch,
// gPhotoMode 3). Does nothing and returns false while the panel is closed.
bool LoadPhotoOfPoint(PictureCanvas& holder);

// The state a placement mode sets (0 "画像で配置", 1 "ピッチで配置",
// 2 "４点クリックで対応", 3 "マークで対応"); showing the pieces and the controls
// is the board's.
void PhotoModeValues(short mode);

// The drawing of placement mode 0: the photo (and the projected pitch when
// asked for) when the current point has a photo row and a photo is loaded,
// else the plain pitch redraw.
void DrawPhotoPlacement(PictureCanvas& target, const PictureCanvas& holder);

}  // namespace kv
