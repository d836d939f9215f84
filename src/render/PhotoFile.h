#pragma once
// Opening photo files named by stored data or chosen by the user. A photo is
// opened only when its path names a regular file with a picture extension
// (bmp, jpg, jpeg, gif, png), and it is decoded under an allocation limit.
// A missing, unreadable or oversized photo is simply no photo.
#include <QImage>
#include <QString>

namespace kv {

// Largest decoded photo in megabytes.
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

}  // namespace kv
