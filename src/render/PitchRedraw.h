#pragma once
// The board's pitch redraw: clear, colours, the pitch that gPitchName asks
// for with its variant decoration (colour zones, corner-kick zones, vital
// areas, training areas), then the triangle overlays.

namespace kv {

class PictureCanvas;

// Full redraw: clear (unless the curve figure tool is active), colours,
// pitch and variant, triangle overlays.
void RedrawPitch(PictureCanvas& picture);
// The same without the triangle overlays.
void RedrawPitchPlain(PictureCanvas& picture);
// Fits and draws the pitch of gPitchName in the current orientation; no
// clearing, no colours. Failures are reported under "basMotionMain"; the
// draw width is 1 afterwards in any case.
void DrawPitchVariant(PictureCanvas& picture);
// Corner-kick zones of an eleven-a-side pitch.
void DrawCornerKickZones(PictureCanvas& picture);
// Outline of the drawn pitch and a centred rectangle of the given size in
// metres (across the pitch, along it).
void DrawAreaFrame(PictureCanvas& picture, float across, float along);

}  // namespace kv
