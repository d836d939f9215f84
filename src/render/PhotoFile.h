#pragma once
// Opening photo files named by stored data or chosen by the user. A photo is
// opened only when its path names a regular file with a picture extension
// (bmp, jpg, jpeg, gif, png) and its content is a PNG, JPEG, BMP or GIF
// picture, and it is decoded under an allocation limit. A missing,
// unreadable or oversized photo is simply no photo.
//
// Before anything is decoded, the file's layout is walked: a file in which a
// chunk, segment, block, palette or pixel array claims more than the file
// holds is refused at once, as is a file larger than the limit. So opening a
// photo never holds more than the limit plus the file's own size, whatever
// its headers say.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace kv {

// Largest decoded photo in megabytes. The decoder's own working memory (a
// progressive JPEG's coefficients) counts towards it.
inline constexpr int kPhotoAllocationLimitMb = 256;

// True when the path names a regular file whose extension is a picture's.
bool IsPhotoFile(const QString& path);

// The decoded photo, or a null image when the path is no photo file or the
// file cannot be decoded within the limit.
QImage LoadPhotoImage(const QString& path, int allocationLimitMb = kPhotoAllocationLimitMb);

// The photo decoded no larger than the box `within` (its aspect kept; a photo
// that fits is decoded whole), or a null image as above. fileSize receives
// the file's own pixel size. A photo that the limit refuses whole is refused
// here too.
QImage LoadPhotoImageWithin(const QString& path, QSize within, QSize* fileSize,
                            int allocationLimitMb = kPhotoAllocationLimitMb);

// The same for the bytes of a photo file already read.
QImage DecodePhotoBytes(const QByteArray& bytes, QSize within, QSize* fileSize,
                        int allocationLimitMb = kPhotoAllocationLimitMb);

// How many photo decodes were started in this process (whole or reduced).
quint64 PhotoDecodeCount();

}  // namespace kv
