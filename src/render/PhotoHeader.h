#pragma once
// What the program itself reads of a photo file named by stored data or
// chosen by the user. It decodes no photo: a child process under hard limits
// does (render/PhotoChild.h, with the decoders of render/PhotoDecode.h). The
// program only tells whether a path names a photo file, looks at the file's
// headers to size the child's limits before it starts, and reckons the sizes
// a decode will draw.
//
// A photo is decoded only when its path names a regular file with a picture
// extension (bmp, jpg, jpeg, gif, png) and its content is a PNG, JPEG, BMP or
// GIF picture. A missing, unreadable or oversized photo is simply no photo.
#include <QSize>
#include <QString>

namespace kv {

// Most pixels a photo may have, as the decoder draws it (a GIF its whole
// screen): 9600 x 6400, the largest camera photo (9504 x 6336) and a little
// more. The boards hold a photo reduced to twice the pitch at most (about
// 2000 x 1100 pixels); a JPEG is decoded at the reduction that covers that.
inline constexpr qint64 kPhotoPixelLimit = 9600 * 6400;

// Longest side a photo may have: the pictures the boards draw it into take
// no longer one (a panorama under the pixel limit can still be longer).
inline constexpr qint64 kPhotoSideLimit = 32767;

// Most scans of a JPEG (a progressive camera or editor picture has about
// ten), most segments besides them (tables, comments, the camera's data)
// and most block walks of all its scans together (each scan walks every
// block of its components: a progressive 6000 x 4000 photo takes about
// three million).
inline constexpr int kPhotoJpegScanLimit = 256;
inline constexpr int kPhotoJpegSegmentLimit = 1024;
inline constexpr qint64 kPhotoJpegBlockWalkLimit = 16'000'000;

// Most bytes the look at a photo's headers reads (ReadPhotoDeclared). An
// honest photo's size comes early: a PNG's, BMP's and GIF's in their first
// 30 bytes; a JPEG's frame header after the camera's data and preview (64 kB
// at most), its colour profile and metadata segments, a few hundred
// kilobytes at most for a camera, and up to about 4 MB for a phone photo that
// keeps a depth map and its original picture in metadata before its frame.
// The cap is four times that; a JPEG whose frame header lies further is no
// photo.
inline constexpr qint64 kPhotoHeaderLookBytes = qint64(16) << 20;

// The message a user gets when a photo file chosen for opening is refused
// as broken or no photo (render/PhotoChild.h gives the other reasons).
inline const QString kPhotoRefusedMessage =
    QStringLiteral("画像ファイルを読み込めませんでした。ファイルが壊れているか、画像ファイルではありません。");

// True when the path names a regular file whose extension is a picture's.
bool IsPhotoFile(const QString& path);

// What a photo file says of itself in its first bytes, read without decoding
// anything (a JPEG's segments up to its frame header, a PNG's header chunk, a
// BMP's or GIF's header). The cost of decoding the photo follows from it, so
// it sizes the decode's limits before the decode starts. The file is opened
// once, without waiting, and read only when what was opened is a regular
// file (platform/RegularFile.h); no more than its first
// kPhotoHeaderLookBytes are read, whatever its size. Only what the format
// allows is taken: a header that declares more (a BMP of other than 1, 4, 8,
// 16, 24 or 32 bits a pixel; a JPEG frame of other than 1, 3 or 4 components
// or of sampling factors outside 1 to 4; a PNG bit depth its colour type
// does not have) is no photo. A GIF's picture is its logical screen, which
// the decoder cuts its frames to.
enum class PhotoFormat { None, Png, Jpeg, Bmp, Gif };
struct PhotoDeclared {
    PhotoFormat format = PhotoFormat::None;
    qint64 width = 0;
    qint64 height = 0;
    // JPEG: progressive coding; PNG: Adam7 interlace.
    bool progressive = false;
    // Samples a pixel takes in the file: a JPEG's components weighed by their
    // sampling (1 grey, 1.5 colour at 4:2:0, 2 at 4:2:2, 3 at 4:4:4); a
    // PNG's channels times their bytes; a BMP's or GIF's bytes a pixel.
    double samplesPerPixel = 0;
    qint64 fileBytes = 0;
    // A photo format with a pixel size.
    bool Known() const { return format != PhotoFormat::None && width > 0 && height > 0; }
    qint64 Pixels() const { return width * height; }
};
PhotoDeclared ReadPhotoDeclared(const QString& path);

// The JPEG decoder draws a picture at M/8 of its size (M from 1 to 8) as it
// decodes, at a fraction of the time: the smallest M whose picture covers
// `atLeast` and whose size is a whole number of pixels both ways (so that no
// further scaling by the image code follows), 8 when none is.
int JpegEighths(QSize full, QSize atLeast);
// The picture size of a JPEG decoded at M/8.
QSize JpegSizeAtEighths(QSize full, int eighths);

// The smallest size of `full`'s aspect that covers `box` (both sides at
// least the box's, rounded up), or `full` itself when that is not smaller
// both ways.
QSize PhotoCoverSize(QSize full, QSize box);

// How many photo decodes this process started, here or in a child (whole or
// reduced).
quint64 PhotoDecodeCount();

// Counts a decode started in a child for this process.
void NotePhotoDecode();

}  // namespace kv
