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
// (render/PhotoDecode.h), so a broken or plainly hostile file is refused at
// once, as in the program itself.
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace kv {

// The helper program's file name, found as the program's modules are
// (platform/ProgramModule.h).
inline constexpr char kPhotoChildProgram[] = "korvanta_photo";

// The limits of one decode follow from what the file declares of itself
// (render/PhotoHeader.h, ReadPhotoDeclared: its pixel size, format, coding and
// sampling), read before the child starts: the child's CPU seconds, address
// space and wall-clock time are a margin over what the costliest honest
// photo of that size and kind takes (see PhotoChildBudgetFor), so a file
// that declares a small picture gets a small budget, and whatever a file
// declares, the budget stays under these ceilings. A file that declares
// more pixels than a photo may have is refused before any child starts.
// The CPU ceiling is where the margin over the costliest honest photo ends
// (render/PhotoChild.cpp): a 9504 x 6336 progressive 4:4:4 JPEG, painted at
// the largest size handed back, took up to 5.1 s on an 8-core machine with
// every core busy, with huge pages or without, and up to 10.4 s on a slower
// one at 4.6 processes a core without huge pages. The ceiling is above both
// (2.4 times the first); four times the first would let any file that
// declares such a photo keep the child working more than twice as long as
// before.
// The wall-clock time is a hard ceiling, long enough for a child that gets
// only a small share of a busy machine's processors to use its CPU budget;
// a child whose CPU time stands still for kPhotoChildIdleMs (asleep or
// blocked, not waiting for the processor) is ended sooner.
inline constexpr int kPhotoChildCpuCeiling = 12;
inline constexpr qint64 kPhotoChildAddressSpaceCeiling = qint64(3) << 30;
inline constexpr int kPhotoChildWallCeilingMs = 120000;
inline constexpr int kPhotoChildIdleMs = 5000;

struct PhotoChildBudget {
    int cpuSeconds = 1;
    qint64 addressSpace = 0;
    int wallMs = 0;
    // The CPU seconds the costliest honest photo of the declared size and
    // kind takes here (the budget is a margin over it).
    double honestSeconds = 0;
};

// The decoder's own allocation limit in the child, in megabytes: the file,
// the decoder's working memory and the whole picture (see render/PhotoDecode.h). It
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

struct PhotoDeclared;

// The budget of the child that decodes a photo declaring `declared`, asked
// for `ask` at `size`.
PhotoChildBudget PhotoChildBudgetFor(const PhotoDeclared& declared, PhotoChildAsk ask, QSize size);

// Why a photo was refused.
enum class PhotoRefusal {
    None,
    Unreadable,      // the file is broken or no photo (or its decoder crashed on it)
    TooManyPixels,   // more pixels than kPhotoPixelLimit
    SideTooLong,     // a side longer than kPhotoSideLimit
    TooSlow,         // its decode took more than its budget on this machine
    HelperMissing,   // the helper program is not there
    HelperOtherVersion,  // the helper program is of another version than the program
    HelperNotStarted,    // the helper, or a thread it needs, could not be started: not the file's fault
};

// The message a user gets for a refused photo.
QString PhotoRefusalMessage(PhotoRefusal refusal);

// Why the last photo this process asked a child for was refused (None when
// it was handed back).
PhotoRefusal LastPhotoRefusal();

// The photo decoded by the child at the smallest size that covers `box`, as
// LoadPhotoImageCovering; fileSize receives the file's own size. Null when
// the path is no photo file or the child refuses it, fails or goes over its
// limits.
// With `fitted`, the photo fitted into the box comes too, made by the child
// (FittedPhotoSize; null when the covering picture fits in the box).
QImage LoadPhotoCoveringOutside(const QString& path, QSize box, QSize* fileSize, QImage* fitted = nullptr);

// The photo decoded by the child for showing it at `shown`, as
// LoadPhotoImageShown (reduced further when that would be more than the
// hand-back limit); null as above.
QImage LoadPhotoShownOutside(const QString& path, QSize shown, QSize* fileSize);

// The figures of the last child this process ran for a photo (how it ended,
// its CPU time and highest resident memory, and the budget it had), for
// measurements.
struct PhotoChildFigures {
    bool ran = false;
    bool handedBack = false;
    bool inSharedMemory = false;  // the pixels came in memory shared with the child
    double cpuSeconds = 0;
    qint64 peakKb = 0;
    qint64 wallMs = 0;
    PhotoChildBudget budget;
};
PhotoChildFigures LastPhotoChildFigures();

// The child's limits and program in use; tests may change them: a limit
// that is not 0 replaces the budget's (an empty program is looked up as
// above).
struct PhotoChildSetup {
    int cpuSeconds = 0;
    qint64 addressSpace = 0;
    int wallMs = 0;
    QString program;
};
PhotoChildSetup& PhotoChildSetupInUse();

// The call of the child: korvanta_photo VERSION cover|shown WIDTH HEIGHT FILE.
// It answers a call of another version than its own with
// kPhotoChildExitWrongCall, as any call it does not understand.
// Its answer: this header (native byte order) on its standard output; then
// the pixels, height rows of width 32-bit pixels (QImage::Format_RGB32),
// and after them, for a covering picture larger than the box, the photo
// fitted into the box (fittedWidth x fittedHeight, else 0 x 0), as the
// boards hold it. The pixels come after the header on the standard output,
// or, when the program shares memory with the child (platform/
// LimitedChild.h), there, from its start, and only the header comes on the
// standard output.
inline constexpr qint32 kPhotoChildVersion = 3;
struct PhotoChildHeader {
    char magic[4];
    qint32 version;
    qint32 fileWidth;
    qint32 fileHeight;
    qint32 width;
    qint32 height;
    qint32 fittedWidth;
    qint32 fittedHeight;
};

// The size a covering picture of a file of `fileSize` is fitted to for the
// box (the held photo), or an empty size when `cover` already fits in it.
inline QSize FittedPhotoSize(QSize fileSize, QSize cover, QSize box)
{
    if (cover.width() <= box.width() && cover.height() <= box.height())
        return QSize();
    return fileSize.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}
inline constexpr char kPhotoChildMagic[4] = {'K', 'V', 'P', 'H'};

// How the child ends, besides 0 with the pixels.
inline constexpr int kPhotoChildExitRefused = 1;        // broken or no photo
inline constexpr int kPhotoChildExitWrongCall = 2;      // a call of another version
inline constexpr int kPhotoChildExitTooManyPixels = 3;  // over kPhotoPixelLimit
inline constexpr int kPhotoChildExitNoThread = 4;       // a thread it needed could not start

}  // namespace kv
