#pragma once
// The pitch drawn onto the photo under it: every line of the pitch passes
// through the pitch-to-photo mapping (gPitchToPicCoef), so the user sees how
// well photo and pitch are matched. Lines are cyan; the sizes are those of
// the last fit (the pitch is horizontal whenever a photo is in use).
namespace kv {

class PictureCanvas;

// Maps both ends through the pitch-to-photo mapping and draws the straight
// line between their images in the picture's foreground colour. False (and
// nothing drawn) when a mapped end cannot be computed.
bool PhotoPitchLine(PictureCanvas& picture, float x1, float y1, float x2, float y2);

// An arc of the pitch as chords through PhotoPitchLine: from the start angle,
// one chord per whole degree up to the end angle (degrees, clockwise on the
// screen, both rounded to whole degrees).
void PhotoPitchArc(PictureCanvas& picture, float cx, float cy, float radius, float startDeg, float endDeg);

// The lines of the beach, futsal, eight- and eleven-a-side pitches (with
// grass-stripe lines on eleven-a-side when gTurfLines(0) is on).
void DrawPhotoPitch(PictureCanvas& picture);

// The digitiser's grid pitch: fitted like the plain grid pitch, drawn
// through the mapping.
void DrawPhotoGridPitch(PictureCanvas& picture);

}  // namespace kv
