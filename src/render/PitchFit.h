#pragma once
// Fits: place a pitch of a given kind into a picture in the current
// orientation. A fit overwrites the pitch view (scene/PitchView.h): scale,
// drawn rectangle, centre, mapping origin, the kind's marking sizes and, for
// the eleven-a-side fits, the pixel lengths of 1 to 10 metres.
//
// The fits without a picture argument work on the box sizes already in the
// view. All arithmetic is single precision.

namespace kv {

class PictureCanvas;

// Stores length and width as the pitch size, takes the picture's sizes into
// the view and fits horizontally, always centred, with eleven-a-side
// markings (previews, thumbnails, the digitiser picture).
void FitPitchToBox(const PictureCanvas& box, float length, float width);

// Beach soccer, horizontal and vertical; FitBeachPitch takes the current
// orientation.
void FitBeachPitchH();
void FitBeachPitchV();
void FitBeachPitch();

void FitFutsalPitchH();
void FitFutsalPitchV();
void FitEightPitchH();
void FitEightPitchV();

// Eleven-a-side in the current orientation. An arithmetic failure is
// reported under "m0440-" and leaves the view as far as it got.
void FitElevenPitch();

// Vertical eleven-a-side fit with the pitch's left edge at the given pixel x
// (vertical previews beside horizontal ones).
void FitPitchToView(const PictureCanvas& box, float left);

// The pass-analysis pitch: one goal at the top, running to the bottom of the
// picture.
void FitPassPitch(const PictureCanvas& box);

// Eleven-a-side marking sizes from the scale, horizontal or vertical form.
void SetSoccerMarkSizes(bool vertical);

// gScaleMultiples[k] = k x scale, k = 1..10.
void SetScaleMultiples(float scale);

}  // namespace kv
