#pragma once
// The icon store: every image list from which pieces are drawn, all drawn in
// code. Facing icons of the players per team, per icon colour and per marker
// size class; round team markers with a facing dot; ball images; the
// colour-choice icons of the team setup. Sized lists are arrays of four, one
// list per size class 0..3. The hidden window frmGraphic builds the store
// once at start-up (IconStoreMake); the team lists are rebuilt whenever a
// board applies team colours.
#include "render/ImageList.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <array>

namespace kv {

class PictureCanvas;

using SizedImageLists = std::array<ImageList, 4>;

struct IconStore {
    // Facing icons, 26 per list: image n = 1..25 shows the facing
    // (n - 1) x 15 degrees, image 26 the plain icon.
    SizedImageLists ImageTeam1, ImageTeam2;
    SizedImageLists ImageYellowT1, ImageWhiteT1, ImageRedT1, ImageGrayT1,
        ImagePurpleT1, ImageBrownT1, ImageOrangeT1, ImageCyanT1;
    SizedImageLists ImageYellowT2, ImageWhiteT2, ImageRedT2, ImageGrayT2,
        ImagePurpleT2, ImageBrownT2, ImageOrangeT2, ImageCyanT2;
    // Round team markers with a facing dot, 25 per list (facings 0..360).
    SizedImageLists imgPicTeam1, imgPicTeam2;
    // Ball images, 6 per list, in the order of the ball colour index.
    SizedImageLists ImageListBall;
    // Colour-choice icons of the team setup, 9 each, 18 x 18, opaque.
    ImageList imgPlayer1, imgPlayer2;
    // The one square drawing surface of the store.
    QImage Picture4;
};

inline IconStore gIconStore;

// Empties every list of the store.
void ResetIconStore();

// ---- Geometry ---------------------------------------------------------------

struct PlayerIconGeometry {
    int size = 17;        // icon side h
    int centre = 8;       // c
    int radius = 8;       // r
    double inner = 4.0;   // r / 2
    int lineWidth = 1;    // k + 1
};
// Facing-icon geometry of a size class (h = 17 x 1.4^k, halves to even).
PlayerIconGeometry PlayerIconGeometryOf(int sizeClass);

struct BallImageGeometry {
    double side = 10.5;   // nominal side
    int pixels = 11;      // whole pixels of the image (side rounded up)
    int centre = 5;
    int radius = 4;
    double inner = 2.0;
};
BallImageGeometry BallImageGeometryOf(int sizeClass);

// ---- Colours ------------------------------------------------------------------

// A colour written as &HBBGGRR (red in the low byte).
QColor ColorOfBgr(int bgr);

// Ball colours by index 0..5 ("White", "Red", "Gray", "Yellow", "Blue", "Brown").
QColor BallColor(int index);
// Ball image number 1..6 of a trimmed colour word; any other word gives 1.
int BallImageNo(const QString& colourWord);

// The facing lists of a team (1 or 2) for a player's trimmed icon colour word:
// "GK" and "Yellow" the yellow lists, "White", "Red", ... their lists, the
// team word and any other word the team lists.
const SizedImageLists& FacingListsFor(int team, QStringView colourWord);

// The one rule that turns a drawn facing (screen angle in degrees, any value)
// into the image number 1..24 of a facing list: the image whose facing is
// nearest, each image covering the 15 degrees centred on its own facing.
short FacingImageNo(float screenAngle);

// ---- Builders -------------------------------------------------------------------

// Clears the list and fills it with the 26 facing icons of the size class.
void MakePlayerIcons(ImageList& list, QImage& surface, int sizeClass, const QColor& colour, const QColor& inner);
// Appends the six ball images of one size class (the list is not cleared).
void BallImageMake(ImageList& list, QImage& surface, int sizeClass);
// Clears the list and fills it with the nine colour-choice icons; team 1 has
// a white inner disc, team 2 a black one.
void Team1IconMake(ImageList& list, QImage& surface, const QColor& teamColour);
void Team2IconMake(ImageList& list, QImage& surface, const QColor& teamColour);
// Clears the list and fills it with the 25 round team markers of the size class.
void TeamMarkerMake(ImageList& list, QImage& surface, int sizeClass, const QColor& colour);

// Rebuilds the four facing lists of a team and its four round-marker lists.
void Team1ImageListMake(const QColor& colour, const QColor& inner);
void Team2ImageListMake(const QColor& colour, const QColor& inner);

// Builds every list of the store (start-up). The facing and marker lists are
// set up to be drawn on first use; their contents are the same.
void IconStoreMake();

// Draws the facing dot of a round marker: a black disc outlined in white,
// radius 0.4 x half the picture's width, on the rim of the picture's
// inscribed circle in the direction of the angle (plus half a turn with
// gHalfTurn), or opposite it when the left/right factor is -1.
void DrawFacingDot(short factor, PictureCanvas& picture, float angle);

// The colour words of the colour-choice items, in item order 1..9, for team 1 or 2.
QString ColorChoiceWord(int team, int item);

}  // namespace kv
