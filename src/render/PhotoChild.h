#pragma once
// Photos decoded outside the program: a board's photo file is decoded by the
// helper program korvanta_photo (built beside the program) in a child
// process under hard limits of CPU time and address space, which hands back
// only the pixels the board asks for. Whatever the file makes the decoder do,
// the program pays for reading those pixels only: a child that goes over its
// limits, crashes or hands back anything but the pixels asked for is a
// refused photo, and the windows keep answering while it runs (the wait
// cursor is shown meanwhile; see platform/LimitedChild.h).
//
// The child reads the file and walks its layout before it decodes anything
// (render/PhotoFile.h), so a broken or plainly hostile file is refused at
// once, as in the program itself.
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace kv {

// The helper program's file name, found as the program's modules are
// (platform/ProgramModule.h).
inline constexpr char kPhotoChildProgram[] = "korvanta_photo";

// The limits of one decode, which hold whatever the file: the child's time
// and memory count as the program's. The largest camera photo, a JPEG of
// 9504 x 6336 pixels, is decoded at the reduction that covers the board in
// about 0.3 s and 60 MB (90 MB for a paint at twice the board); a photo-like
// PNG of 6000 x 4000 takes about 0.6 s and 150 MB. The child itself, before
// it decodes anything, takes about 80 MB of its address space. What takes
// more is no photo a board can use.
inline constexpr int kPhotoChildCpuSeconds = 1;
inline constexpr qint64 kPhotoChildAddressSpace = qint64(280) << 20;
inline constexpr int kPhotoChildWallMs = 15000;

// The decoder's own allocation limit in the child, in megabytes: the file,
// the decoder's working memory and the whole picture (see PhotoFile.h). It
// is weighed against the picture at the file's own size, so it lets the
// largest camera photo through; the address space above bounds what a
// reduced decode really takes.
inline constexpr int kPhotoChildDecodeLimitMb = 896;

// Most pixels the child hands back (a decode for a larger paint is reduced
// to this): 100 MB of 32-bit pixels.
inline constexpr qint64 kPhotoHandBackPixelLimit = 6144 * 4096;

// What the child is asked for: the decode that covers a box (see
// LoadPhotoImageCovering) or the decode for showing at a size (see
// LoadPhotoImageShown).
enum class PhotoChildAsk { Covering, Shown };

// The photo decoded by the child at the smallest size that covers `box`, as
// LoadPhotoImageCovering; fileSize receives the file's own size. Null when
// the path is no photo file or the child refuses it, fails or goes over its
// limits.
QImage LoadPhotoCoveringOutside(const QString& path, QSize box, QSize* fileSize);

// The photo decoded by the child for showing it at `shown`, as
// LoadPhotoImageShown (reduced further when that would be more than the
// hand-back limit); null as above.
QImage LoadPhotoShownOutside(const QString& path, QSize shown, QSize* fileSize);

// The figures of the last child this process ran for a photo (how it ended,
// its CPU time and highest resident memory), for measurements.
struct PhotoChildFigures {
    bool ran = false;
    bool handedBack = false;
    double cpuSeconds = 0;
    qint64 peakKb = 0;
    qint64 wallMs = 0;
};
PhotoChildFigures LastPhotoChildFigures();

// The child's limits and program in use; tests may change them (an empty
// program is looked up as above).
struct PhotoChildSetup {
    int cpuSeconds = kPhotoChildCpuSeconds;
    qint64 addressSpace = kPhotoChildAddressSpace;
    int wallMs = kPhotoChildWallMs;
    QString program;
};
PhotoChildSetup& PhotoChildSetupInUse();

// The pixels the child hands back on its standard output: this header
// (native byte order), then height rows of width 32-bit pixels
// (QImage::Format_RGB32).
struct PhotoChildHeader {
    char magic[4];
    qint32 fileWidth;
    qint32 fileHeight;
    qint32 width;
    qint32 height;
};
inline constexpr char kPhotoChildMagic[4] = {'K', 'V', 'P', 'H'};

}  // namespace kv
