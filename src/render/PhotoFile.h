#pragma once
// Decoding photo files named by stored data or chosen by the user. The boards
// open photos through a child process under hard limits (render/PhotoChild.h)
// that decodes them with these functions, the decoder itself. A photo is
// decoded only when its path names a regular file with a picture extension
// (bmp, jpg, jpeg, gif, png) and its content is a PNG, JPEG, BMP or GIF
// picture, and it is decoded under an allocation limit. A missing,
// unreadable or oversized photo is simply no photo.
//
// Before anything is decoded, the file's layout is walked: a file in which a
// chunk, segment, block, palette or pixel array claims more than the file
// holds is refused at once, as is a file larger than the limit, a picture of
// more pixels than a camera photo, and a JPEG whose scans or segments would
// keep its decoder busy for long. So a decode never holds more than the
// limit, whatever the file's headers say, and a file that plainly asks for
// more work than a camera photo is refused before its decode starts. What
// the checks cannot see (compressed text, a decoder's own slow roads) the
// child's limits end.
#include <QByteArray>
#include <QImage>

#include <functional>
#include <QString>

namespace kv {

// Most memory opening a photo may hold, in megabytes: the file, the decoded
// picture, the decoder's own working memory (a progressive JPEG's
// coefficients, a GIF's second screen) and the copy of 32-bit pixels the
// boards take of a picture of other pixels.
inline constexpr int kPhotoAllocationLimitMb = 192;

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

// A picture resampled to `size` by the areas its pixels cover (each new
// pixel the mean of the old ones under it), of 32-bit pixels (premultiplied
// alpha when the picture has alpha), in this thread alone: the image code's
// own smooth scaling and its conversions of large pictures hand their work
// to a pool of threads, which a process under hard limits may be unable to
// start.
// With `into`, the new picture is drawn there (rows of size.width() * 4
// bytes, one after another).
QImage ResampledInThisThread(const QImage& image, QSize size, uchar* into = nullptr);

// The picture as 32-bit pixels without alpha (QImage::Format_RGB32),
// converted row by row in this thread alone (see above).
QImage Rgb32InThisThread(QImage image);

// For the decoding child alone, which decodes one file and ends: photo
// files are mapped into memory rather than copied into it (the mapping is
// kept to the end of the process). A file cut short while it is mapped ends
// such a process with a bus error, which the child turns into a refusal.
void MapPhotoFilesWhenRead();

// Why the last decode of this thread refused its photo.
enum class PhotoDecodeFault { None, NotAPhoto, TooManyPixels };
PhotoDecodeFault LastPhotoDecodeFault();

// The decoded photo, or a null image when the path is no photo file or the
// file cannot be decoded within the limit.
QImage LoadPhotoImage(const QString& path, int allocationLimitMb = kPhotoAllocationLimitMb);

// The photo decoded no larger than the box `within` (its aspect kept; a photo
// that fits is decoded whole), or a null image as above. fileSize receives
// the file's own pixel size. A photo that the limit refuses whole is refused
// here too.
QImage LoadPhotoImageWithin(const QString& path, QSize within, QSize* fileSize,
                            int allocationLimitMb = kPhotoAllocationLimitMb);

// The photo decoded at the smallest size that covers the box `box` (its
// aspect kept: both sides at least the box's, or the photo's own), a photo
// no larger than that decoded whole; null as above. fileSize receives the
// file's own pixel size.
// Where a decode may draw the picture it hands back: memory for a picture
// of `size` 32-bit pixels, its rows one after another without a gap, which
// stays valid while the picture is used; or null, and the decode holds the
// picture itself. It is asked for only by decodes that draw row by row.
using PhotoPlace = std::function<uchar*(QSize size)>;

QImage LoadPhotoImageCovering(const QString& path, QSize box, QSize* fileSize,
                              int allocationLimitMb = kPhotoAllocationLimitMb, const PhotoPlace& place = {});

// The photo decoded for showing it at `shown` pixels: a JPEG at the smallest
// of its decoder's own reductions (M/8 of each side, see JpegEighths) that
// still covers `shown`, any other photo whole; null as above. fileSize
// receives the file's own pixel size.
QImage LoadPhotoImageShown(const QString& path, QSize shown, QSize* fileSize,
                           int allocationLimitMb = kPhotoAllocationLimitMb);

// The same as LoadPhotoImageWithin for the bytes of a photo file already read.
QImage DecodePhotoBytes(const QByteArray& bytes, QSize within, QSize* fileSize,
                        int allocationLimitMb = kPhotoAllocationLimitMb);

// How many photo decodes this process started, here or in a child (whole or
// reduced).
quint64 PhotoDecodeCount();

// Counts a decode started in a child for this process.
void NotePhotoDecode();

}  // namespace kv
