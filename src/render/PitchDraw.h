#pragma once
// Drawing of the pitch itself into a picture: the colour scheme, grass
// stripes and the lines and markings of each pitch kind in each orientation.
// None of these clears the picture; callers clear it and set the colours
// first. Sizes come from the pitch view as the last fit left it.

namespace kv {

class PictureCanvas;

// Background, foreground and gPitchLineColor by gPitchColorScheme.
void SetPitchColors(PictureCanvas& picture);

// Fit and lines of a kind in the current orientation (nothing when the
// orientation is neither 0 nor 1).
void DrawBeachPitch(PictureCanvas& picture);
void DrawFutsalPitch(PictureCanvas& picture);
void DrawEightPitch(PictureCanvas& picture);
// The pitch of a game category: 2 grid, 3 beach, 5 futsal, 8 eight-a-side,
// 11 eleven-a-side; any other value draws nothing.
void DrawCategoryPitch(PictureCanvas& picture, int gameCategory);

void DrawBeachLinesH(PictureCanvas& picture);
void DrawBeachLinesV(PictureCanvas& picture);
void DrawFutsalLinesH(PictureCanvas& picture);
void DrawFutsalLinesV(PictureCanvas& picture);

// Eight- and eleven-a-side: grass stripes (scheme 3) then the lines.
void DrawSoccerPitchH(PictureCanvas& picture);
void DrawSoccerPitchV(PictureCanvas& picture);
void DrawSoccerLinesH(PictureCanvas& picture);
void DrawSoccerLinesV(PictureCanvas& picture);

// The digitiser's plain grid pitch, with its own fit (scale only).
void DrawGridPitch(PictureCanvas& picture);
// The pass-analysis pitch (after FitPassPitch): the top goal only.
void DrawPassPitch(PictureCanvas& picture);
// Dotted lines on the borders of the grass bands.
void DrawTurfLines(PictureCanvas& picture);

// Number of equal grass bands between the penalty areas for gStripeWidth
// (14, 13, 12), 0 for any other setting.
int StripeBandCount();

}  // namespace kv
