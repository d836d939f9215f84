#pragma once
// The photo decoders. They run in the photo helper program korvanta_photo,
// which decodes one file in a process of its own under hard limits
// (render/PhotoChild.h), and in the tests; the program itself decodes no
// photo file (what it reads of one is in render/PhotoHeader.h). Of this
// header the program uses only the resampling and the conversion to 32-bit
// pixels, on the pixels the child hands back.
//
// A photo is decoded under an allocation limit. Before anything is decoded,
// the file's layout is walked: a file in which a chunk, segment, block,
// palette or pixel array claims more than the file holds is refused at once,
// as is a file larger than the limit, a picture of more pixels than a camera
// photo, and a JPEG whose scans or segments would keep its decoder busy for
// long. So a decode never holds more than the limit, whatever the file's
// headers say, and a file that plainly asks for more work than a camera
// photo is refused before its decode starts. What the checks cannot see
// (compressed text, a decoder's own slow roads) the child's limits end.
#include "render/PhotoHeader.h"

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

}  // namespace kv
