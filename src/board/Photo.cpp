#include "board/Photo.h"

#include "board/BoardState.h"
#include "board/DigitizeRows.h"
#include "scene/DigitizeTable.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "render/PhotoChild.h"
#include "render/PhotoDecode.h"
#include "render/PhotoHeader.h"
#include "render/PhotoPitch.h"
#include "render/PhotoPlacement.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <memory>
#include <utility>

namespace kv {

namespace {


const QColor kWhite(255, 255, 255);

PhotoRefusal gLoadRefusal = PhotoRefusal::None;

// The wait cursor of the photo loaded or decoded last, kept until the photo
// is drawn on a picture (KeepPhotoWaitUntilShown), which keeps it until the
// photo is on screen.
std::shared_ptr<WaitCursor> gPhotoWait;

// The load or decode that waiting covered gave a photo: its wait cursor
// stays until the photo is drawn, and goes once the events at hand are
// handled when nothing draws it.
void KeepWaitForDrawing(std::shared_ptr<WaitCursor> waiting)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    gPhotoWait = waiting;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [kept = std::weak_ptr<WaitCursor>(waiting)] {
            if (gPhotoWait && gPhotoWait == kept.lock())
                gPhotoWait.reset();
        },
        Qt::QueuedConnection);
}

// The wait cursor of a new load or decode: the one of the photo before,
// not drawn, goes.
std::shared_ptr<WaitCursor> NewPhotoWait()
{
    gPhotoWait.reset();
    return std::make_shared<WaitCursor>();
}

short CurrentPhotoRow()
{
    if (gCurrentPoint < 0 || gCurrentPoint > 100)
        return -1;
    return RoundToShort(gDigitizeTbl[gCurrentPoint][0]);
}

}  // namespace

void PitchGazoClear()
{
    gPhotoRowFound = 0;
    gPhotoRowLoaded = 0;
    gPhotoPathKnown = 0;
    gPhotoFileExists = 0;
    gPhotoInHolder = 0;
    gPicPath.clear();
    gMatchedPhotoPath.clear();
    gPhotoLoadedPoint = -2;
    gPhotoPoint = -1;
}

void ForgetPhotoWork()
{
    PitchGazoClear();
    gPicLoaded = 0;
    gPicPlacement = PicPlacement{};
    gCalibClicksLeft = 0;
    gCalibClickSide = 0;
    gCalibPairIndex = 0;
    gMarkMatching = 0;
    if (gPhotoMode == 1)
        gPhotoMode = gPhotoPanelOpen == 1 ? short(3) : short(0);
}

void GazoFileOfTime()
{
    short r = CurrentPhotoRow();
    // A row named by the point but never stored (a matching not yet kept
    // under a key point) has nothing to restore: its zeros would move the
    // photo to nothing and set the pitch-size step to 0.
    if (r >= 0 && r <= 100 && !DigitizeRowHoldsMatching(r))
        r = -1;
    if (r < 0 || r > 100) {
        gPhotoRowFound = 0;
        gPhotoRowLoaded = 0;
    } else {
        gPhotoRowFound = -1;
        gPhotoPoint = r;
        DigitizeRowLoad(r);
        gPhotoRowLoaded = -1;
    }
    const QString path = (r >= 0 && r <= 100) ? Trim(gDigitizePicPath[r]) : QString();
    // The row's photo comes with the row's matching.
    gMatchedPhotoPath = path;
    if (!path.isEmpty()) {
        gPicPath = path;
        gPhotoPathKnown = -1;
        gPhotoFileExists = IsPhotoFile(path) ? -1 : 0;
        gPhotoInHolder = 0;
    } else {
        gPicPath.clear();
        gPhotoPathKnown = 0;
        gPhotoFileExists = 0;
        gPhotoInHolder = 0;
    }
}

bool PhotoInUseIsMatched()
{
    const QString path = Trim(gPicPath);
    return !path.isEmpty() && path == Trim(gMatchedPhotoPath);
}

bool PointKeepsPhoto()
{
    const short r = CurrentPhotoRow();
    return r >= 0 && r <= 100 && DigitizeRowHasPhoto(r);
}

namespace {

bool LoadIntoHolder(PictureCanvas& holder, const QString& path)
{
    // The large copy of the photo held now goes first, so that it and the
    // new photo's decode are never held together.
    holder.DropWholePhoto();
    // One decode, at the size that covers the held box: a board paints the
    // photo at twice the pitch at most, so that copy is kept for such paints
    // (no second decode of a large photo while it is placed), and the held
    // photo is made from it, by the decoder.
    const QSize box(kHeldPhotoWidth, kHeldPhotoHeight);
    QSize fileSize;
    QImage fitted;
    QImage cover = LoadPhotoCoveringOutside(path, box, &fileSize, &fitted);
    gLoadRefusal = LastPhotoRefusal();
    if (cover.isNull())
        return false;
    if (fileSize.width() > kPhotoSideLimit || fileSize.height() > kPhotoSideLimit) {
        gLoadRefusal = PhotoRefusal::SideTooLong;
        return false;
    }
    // Reduced and converted in this thread (the image code's own smooth
    // scaling and conversions of large pictures wait for a pool of threads).
    cover = Rgb32InThisThread(std::move(cover));
    if (cover.isNull())
        return false;
    if (cover.width() <= box.width() && cover.height() <= box.height()) {
        holder.SetPhoto(std::move(cover), fileSize, path);
        return true;
    }
    // The held size as a decode fitted into the box gives it (made here
    // only when the decoder did not hand it back).
    const QSize held = fileSize.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    fitted = Rgb32InThisThread(std::move(fitted));
    holder.SetPhoto(fitted.size() == held ? std::move(fitted) : ResampledInThisThread(cover, held), fileSize, path);
    if (holder.HoldsReducedPhoto())
        holder.KeepWholePhoto(std::move(cover));
    return true;
}

}  // namespace

bool LoadPhotoIntoHolder(PictureCanvas& holder, const QString& path)
{
    // A large photo takes a while (tens of seconds on a busy machine): the
    // wait cursor shows for the whole load, however it ends, and after a
    // load until the photo is on screen.
    std::shared_ptr<WaitCursor> waiting = NewPhotoWait();
    if (!LoadIntoHolder(holder, path))
        return false;
    KeepWaitForDrawing(std::move(waiting));
    return true;
}

QImage PhotoForSize(const PictureCanvas& holder, double w, double h)
{
    const QImage& held = holder.Image();
    if (!holder.HoldsReducedPhoto()) {
        holder.DropWholePhoto();
        return held;
    }
    if (w <= held.width() && h <= held.height())
        return held;
    // Decoded once for the size shown (a JPEG by its decoder's own
    // reduction, no larger than that size needs); every later paint at that
    // size or smaller takes the kept picture. A paint larger than the kept
    // picture decodes again, up to the whole photo.
    const QSize source(holder.SourceWidth(), holder.SourceHeight());
    bool kept = false;
    const QImage& large = holder.KeptWholePhoto(&kept);
    // A decode as large as the decoder hands back serves every larger paint
    // too (no decode is larger).
    const bool largest = qint64(large.width() + 1) * (large.height() + 1) > kPhotoHandBackPixelLimit;
    const bool enough = large.isNull() || large.size() == source || largest ||
                        (w <= large.width() && h <= large.height());
    if (!kept || !enough) {
        std::shared_ptr<WaitCursor> waiting = NewPhotoWait();
        holder.DropWholePhoto();
        const QSize shown(int(std::ceil(qMin(w, double(source.width())))),
                          int(std::ceil(qMin(h, double(source.height())))));
        QSize fileSize;
        QImage decoded = LoadPhotoShownOutside(holder.PhotoPath(), shown, &fileSize);
        if (fileSize != source)
            decoded = QImage();
        holder.KeepWholePhoto(Rgb32InThisThread(std::move(decoded)));
        KeepWaitForDrawing(std::move(waiting));
    }
    return large.isNull() ? held : large;
}

PhotoRefusal LastPhotoLoadRefusal() { return gLoadRefusal; }

bool GazoLoad(PictureCanvas& holder, const QString& path)
{
    if (gPhotoPathKnown == 0 || gPhotoFileExists == 0)
        gLoadRefusal = PhotoRefusal::Unreadable;
    if (gPhotoPathKnown == 0 || gPhotoFileExists == 0 || !LoadPhotoIntoHolder(holder, path)) {
        gPhotoInHolder = 0;
        return false;
    }
    FitPhotoSize(static_cast<short>(holder.SourceWidth()), static_cast<short>(holder.SourceHeight()));
    gPhotoPreviewPos = PointXY{0.5f, 0.5f};
    gPhotoInHolder = -1;
    return true;
}

void KeepPhotoWaitUntilShown(PictureCanvas& target)
{
    if (!gPhotoWait)
        return;
    std::shared_ptr<WaitCursor> waiting = std::exchange(gPhotoWait, nullptr);
    if (target.KeepUntilShown)
        target.KeepUntilShown(std::move(waiting));
}

void PaintPhotoAtPlacement(PictureCanvas& target, const PictureCanvas& holder)
{
    const PicPlacement& p = gPicPlacement;
    target.PaintPicture(PhotoForSize(holder, p.destWidth, p.destHeight), p.destX, p.destY, p.destWidth,
                        p.destHeight);
    KeepPhotoWaitUntilShown(target);
}

void PitchGazoDraw(PictureCanvas& target, const PictureCanvas& holder)
{
    target.DrawWidth = 1;
    target.DrawStyle = PictureCanvas::Solid;
    target.FillStyle = PictureCanvas::FillTransparent;
    target.Cls();

    if (gPhotoPlacing == 1 && gPicLoaded == 1) {
        PaintPhotoAtPlacement(target, holder);
        gPhotoMode = 1;
    }

    if (gPhotoPlacing == 0 || gPlainPitchShown == 1 || gPhotoMode == 3) {
        target.ForeColor = kWhite;
        switch (gGameCategory) {
        case 2: DrawGridPitch(target); break;
        case 3: DrawBeachPitch(target); break;
        case 8: DrawEightPitch(target); break;
        case 5: DrawFutsalLinesH(target); break;
        case 11:
            DrawSoccerLinesH(target);
            if (gTurfLines[1] == 1)
                DrawTurfLines(target);
            break;
        default: break;
        }
        // The pieces then stand on the plain pitch, not on the photo.
        if (gPhotoMode == 1)
            gPhotoMode = 0;
    }

    if ((gPhotoMode == 1 || gMarkMatching == 1 || gPhotoPitchActive == 1) && gPhotoPitchShown == 1) {
        if (gGameCategory == 2)
            DrawPhotoGridPitch(target);
        else
            DrawPhotoPitch(target);
    }

    target.DrawStyle = PictureCanvas::Solid;
    target.ForeColor = kWhite;
}

bool LoadPhotoOfPoint(PictureCanvas& holder)
{
    if (gPhotoPanelOpen != 1)
        return false;
    GazoFileOfTime();
    bool shown = false;
    if (gPhotoRowLoaded != 0 && gPhotoPathKnown != 0 && gPhotoFileExists != 0) {
        shown = gPhotoPoint == gPhotoLoadedPoint || LoadPhotoIntoHolder(holder, gPicPath);
        if (shown) {
            // Also when the holder held the point's photo already (an earlier
            // showing of the same point, as a change of the pitch's size or
            // orientation brings): the look-up above cleared the finding.
            gPhotoLoadedPoint = gPhotoPoint;
            gPicLoaded = 1;
            gPhotoInHolder = -1;
        }
    }
    if (!shown) {
        gPicLoaded = 0;
        gPhotoMode = 3;
        gPhotoPoint = -1;
        gPhotoLoadedPoint = -2;
    }
    return shown;
}

void PhotoModeValues(short mode)
{
    auto showPieces = [](short on) {
        gShowBall = on;
        gShowTeam1 = on;
        gShowTeam2 = on;
    };
    switch (mode) {
    case 0:
        gCalibClicksLeft = 0;
        gPhotoPlacing = 1;
        gPlainPitchShown = 0;
        gMarkMatching = 0;
        showPieces(1);
        break;
    case 1:
        gCalibClicksLeft = 0;
        gPhotoPlacing = 0;
        gPlainPitchShown = 1;
        gPhotoMode = 0;
        gPhotoPitchShown = 0;
        gTurfLines[0] = 0;
        gMarkMatching = 0;
        showPieces(1);
        break;
    case 2:
        gPhotoPlacing = 1;
        gMarkMatching = 0;
        showPieces(0);
        break;
    case 3:
        gPhotoPlacing = 1;
        gPhotoMode = 1;
        gMarkMatching = 1;
        showPieces(0);
        break;
    default: break;
    }
}

void DrawPhotoPlacement(PictureCanvas& target, const PictureCanvas& holder)
{
    if (CurrentPhotoRow() >= 0 && !gPicPath.isEmpty() && gPicLoaded == 1) {
        target.Cls();
        PaintPhotoAtPlacement(target, holder);
        gPhotoMode = 1;
        if (gPhotoPitchShown == 1)
            DrawPhotoPitch(target);
    } else {
        RedrawPitch(target);
        gPhotoMode = 0;
    }
}

}  // namespace kv
