/*
 * Carries the digitiser's calibration, pitch choice, view placement, prompts and clearing, with
 * its state in globals shared with the boards and the renderer. Calibration has a fixed order:
 * DigitiserModeValues(2) opens a round, DigitiserCalibClick takes photo and pitch points by turns
 * until four pairs are stored, DigitiserCalibSolve computes the mappings, and mode 3 switches the
 * projected pitch on. DigitiserPositionAt then turns a place in the photo into metres. The pitch
 * of the stored rows is noted in the digitise table itself, so KeptRowsPitch can tell it from the
 * one in force.
 */
#include "digitiser/DigitiserWork.h"

#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/PhotoMatch.h"
#include "digitiser/DigitiserPoints.h"
#include "digitiser/DigitiserState.h"
#include "platform/Text.h"
#include "render/PhotoPlacement.h"
#include "render/PhotoState.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/PitchView.h"
#include "scene/Projective.h"
#include "scene/SceneState.h"

#include <array>
#include <cmath>

namespace kv {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kParagraph = QStringLiteral("\r\n\n");

// Metres beyond this are no place on any pitch: the pointer lies beyond the
// horizon of the photo's mapping.
constexpr double kMaxReadoutMetres = 100000.0;
// Mapped pixels beyond this lie far outside any picture.
constexpr double kMaxMappedPixel = 1.0e7;

// The order matters: index 0 is the fallback of DigitiserPitchKindAt, and the lookups run over
// fixed indices 0 to 3, so a fifth kind means changing those bounds too.
const std::array<DigitiserPitchKind, 4>& Kinds()
{
    static const std::array<DigitiserPitchKind, 4> kinds = {{
        {11, QStringLiteral("１１人制サッカー"), QStringLiteral("標準ピッチ"), QStringLiteral("105"), QStringLiteral("68")},
        {8, QStringLiteral("８人制サッカー"), QStringLiteral("８人制ピッチ"), QStringLiteral("68"), QStringLiteral("50")},
        {5, QStringLiteral("フットサル"), QStringLiteral("フットサル"), QStringLiteral("40"), QStringLiteral("20")},
        {2, QStringLiteral("桝目"), QStringLiteral("田"), QStringLiteral("60"), QStringLiteral("40")},
    }};
    return kinds;
}

// (x, y) through a coefficient set; false when the point has no image.
bool MapThrough(const std::array<double, 9>& c, double x, double y, double& u, double& v)
{
    // The ninth coefficient is taken as 1, and c[8] is not read. With {2, 0, 10, 0, 2, 5, 0, 0}
    // the point (3, 4) gives d = 1, u = 16 and v = 13. At d = 0 the point lies on the horizon and
    // has no image.
    const double d = c[6] * x + c[7] * y + 1.0;
    if (d == 0.0 || !std::isfinite(d))
        return false;
    u = (c[0] * x + c[1] * y + c[2]) / d;
    v = (c[3] * x + c[4] * y + c[5]) / d;
    return std::isfinite(u) && std::isfinite(v);
}

}  // namespace

bool MapThroughCoef(const double* c, float& x, float& y)
{
    std::array<double, 9> coef{};
    for (int i = 0; i < 8; ++i)
        coef[size_t(i)] = c[i];
    double u = 0.0, v = 0.0;
    // x and y are overwritten only after both limits hold, so on false the caller still has its
    // own point.
    if (!MapThrough(coef, x, y, u, v) || std::fabs(u) > kMaxMappedPixel || std::fabs(v) > kMaxMappedPixel)
        return false;
    x = float(u);
    y = float(v);
    return true;
}

const DigitiserPitchKind& DigitiserPitchKindAt(int index)
{
    const auto& kinds = Kinds();
    return kinds[static_cast<size_t>(index < 0 || index > 3 ? 0 : index)];
}

int DigitiserPitchKindIndex(short kind)
{
    const auto& kinds = Kinds();
    for (int i = 0; i < 4; ++i)
        if (kinds[static_cast<size_t>(i)].kind == kind)
            return i;
    return -1;
}

namespace {

// The pitch-view row's column beside the stored pitch in which the
// digitiser notes the pitch kind (unused by the point rows' meaning there).
constexpr size_t kKeptKindColumn = 26;

}  // namespace

bool SamePitch(const DigitiserPitch& a, const DigitiserPitch& b)
{
    return a.kind == b.kind && a.length == b.length && a.width == b.width;
}

DigitiserPitch StandardPitch(short kind)
{
    const int i = DigitiserPitchKindIndex(kind);
    if (i < 0)
        return PitchInForce();
    const DigitiserPitchKind& k = DigitiserPitchKindAt(i);
    return {k.kind, float(Val(k.length)), float(Val(k.width))};
}

DigitiserPitch PitchInForce() { return {gPitchKind, gPitchLength, gPitchWidth}; }

DigitiserPitch KeptRowsPitch()
{
    const DigitizeRow& view = gDigitizeTbl[kDigitizePitchViewRow];
    // A typed size is at least 1 m each way; a cleared table holds 0.
    if (!(view[23] >= 1.0 && view[24] >= 1.0))
        return PitchInForce();
    DigitiserPitch p{gPitchKind, float(view[23]), float(view[24])};
    const double noted = view[kKeptKindColumn];
    // A whole number that names a known kind is taken. 8.5 is cut to 8 by the cast and passes the
    // lookup, so the floor test is what refuses it.
    if (DigitiserPitchKindIndex(static_cast<short>(noted)) >= 0 && noted == std::floor(noted)) {
        p.kind = static_cast<short>(noted);
        return p;
    }
    // Without a usable note the size decides: 68 by 50 gives kind 8. A size that is no standard
    // keeps the kind in force.
    for (int i = 0; i < 4; ++i) {
        const DigitiserPitch standard = StandardPitch(DigitiserPitchKindAt(i).kind);
        if (standard.length == p.length && standard.width == p.width)
            return standard;
    }
    return p;
}

void NoteKeptRowsKind() { gDigitizeTbl[kDigitizePitchViewRow][kKeptKindColumn] = double(gPitchKind); }

QString PitchSizeErrorText()
{
    return QStringLiteral("ピッチの横と縦の長さが誤りです。標準の長さにします。");
}

bool PitchSizeTextsValid(const QString& length, const QString& width)
{
    // The lower limit of 1 is also what lets KeptRowsPitch tell a noted size from the 0 of a
    // cleared table.
    return IsNumeric(length) && IsNumeric(width) && Val(length) >= 1.0 && Val(width) >= 1.0;
}

void PlaceDigitiserPhoto(short width, short height)
{
    // The fitting comes first because the two starts are computed from destWidth and destHeight.
    FitPhotoSize(width, height);
    PicPlacement& p = gPicPlacement;
    p.destX = PhotoDestinationStart(int(kPhotoBoxWidth), p.destWidth, false, 0, 0);
    p.destY = PhotoDestinationStart(int(kPhotoBoxHeight), p.destHeight, false, 0, 0);
}

CheckViewGeometry GazoCheckGeometry(int zoomValue, int frameWidth, int frameHeight)
{
    PicPlacement& p = gPicPlacement;
    CheckViewGeometry g;
    // Zoom value 15 is factor 1.5, so a photo of 640 by 480 becomes 960 by 720. In a frame of 800
    // by 800 the width scrolls and starts at 0, while the height is centred at (800 - 720) / 2 =
    // 40.
    p.zoom = float(zoomValue) / 10.0f;
    g.width = RoundToInt(double(p.srcWidth) * double(p.zoom));
    g.height = RoundToInt(double(p.srcHeight) * double(p.zoom));
    g.hScroll = g.width > frameWidth;
    g.vScroll = g.height > frameHeight;
    g.left = g.hScroll ? 0 : RoundToInt(double(frameWidth - g.width) / 2.0);
    g.top = g.vScroll ? 0 : RoundToInt(double(frameHeight - g.height) / 2.0);
    p.previewX = static_cast<short>(g.left);
    p.previewY = static_cast<short>(g.top);
    return g;
}

int CheckViewScrollPosition(int barStart, int pictureLength, int barLength, int value)
{
    // The value counts as a percentage of the overhang: start 0, picture 960, bar 800 and value 50
    // give 0 - 160 / 100 * 50 = -80. At 100 the picture's far edge meets the bar's end.
    return barStart - RoundToInt(double(pictureLength - barLength) / 100.0 * double(value));
}

QString DigitiserInstructions() { return CalibInstructions(); }

QString DigitiserOpeningTask()
{
    return QStringLiteral("やるべき作業：　画像ファイルボタンをクリックして画像を読み込んでください。");
}

QString DigitiserPromptPitch(int number)
{
    return QStringLiteral("ピッチ図の中で") + QString::number(number) + QStringLiteral("番目の場所をクリックしてください。");
}

QString DigitiserPromptPhoto(int number)
{
    return QStringLiteral("画像の中で") + QString::number(number) + QStringLiteral("番目の場所をクリックしてください。");
}

QString DigitiserQuestionTask()
{
    return QStringLiteral("やるべき作業：　対応計算を開始するかどうかを、質問の「はい」か「いいえ」で答えてください。");
}

QString DigitiserRetryTask()
{
    return QStringLiteral("やるべき作業：　「やり直し」ボタンか「４点で対応」をクリックして、画像とピッチ図を４点対応させてください。");
}

QString DigitiserConfirmText() { return CalibConfirmText(); }

namespace {

// The question before a change of the pitch's kind or size: `what` is the
// thing that changes ("種類", "大きさ").
QString keptPhotosGoQuestion(const QString& what)
{
    return QStringLiteral("ピッチの%1を変えると、記憶場所に登録した写真と測定点は消えます。").arg(what) + kCrLf
           + QStringLiteral("（残す場合は「いいえ」を選び、「書出し」でファイルに保存してください。）") + kCrLf
           + QStringLiteral("ピッチの%1を変えますか？").arg(what);
}

}  // namespace

QString KeptPhotosGoQuestion() { return keptPhotosGoQuestion(QStringLiteral("種類")); }

QString KeptPhotosGoSizeQuestion() { return keptPhotosGoQuestion(QStringLiteral("大きさ")); }

QString KeptPhotosGoCloseQuestion()
{
    return QStringLiteral("終了すると、記憶場所に登録した写真と測定点は消えます。") + kCrLf
           + QStringLiteral("（残す場合は「いいえ」を選び、「書出し」でファイルに保存してください。）") + kCrLf
           + QStringLiteral("終了しますか？");
}

QString DigitiserRetryText()
{
    // Names the controls the window shows after the answer.
    return QStringLiteral("「やり直し」ボタンか「４点で対応」をクリックし、") + kCrLf
           + QStringLiteral("もう一度画像とピッチ図を４点対応させてください。");
}

QString DigitiserFailedText()
{
    return QStringLiteral("画像とピッチ図の対応計算が失敗しました。") + kParagraph
           + QStringLiteral("正確に対応させるには、画像の４点は、") + kParagraph
           + QStringLiteral("大きな四角になるように選んでください。") + kParagraph
           + QStringLiteral("もう一度対応作業からやり直してください。");
}

QString DigitiserSolvedText()
{
    return QStringLiteral("画像とピッチ図の対応計算が終わりました。") + kParagraph
           + QStringLiteral("画像の位置のデジタイズが可能になりました。");
}

void SyncMarkMatching()
{
    // Derived from two switches, so code that changes either has to call this again, or
    // gMarkMatching keeps its old value.
    gMarkMatching = (gMarkEditOn == 1 && gPhotoPitchActive == 1) ? 1 : 0;
}

void DigitiserModeValues(short mode)
{
    // Every mode change, one to an unknown mode too, ends a click round in progress; only mode 2
    // opens a new one.
    gCalibClickSide = 0;
    gCalibClicksLeft = 0;
    switch (mode) {
    case 0:
        gPhotoPlacing = 1;
        gPhotoMode = 1;
        break;
    case 1:
        gPhotoPlacing = 0;
        gPhotoMode = 0;
        break;
    case 2:
        gCalibClickSide = 1;
        gCalibPairIndex = 0;
        // Nine for eight clicks: DigitiserCalibClick ends the round when the count comes down to 1
        // and then sets it to 0.
        gCalibClicksLeft = 9;
        gPhotoPlacing = 1;
        break;
    case 3:
        gPhotoPitchActive = 1;
        gMarkEditOn = 1;
        gPhotoPlacing = 1;
        gPicLoaded = 1;
        break;
    default: break;
    }
    SyncMarkMatching();
}

DigitiserClick DigitiserCalibClick(float x, float y)
{
    DigitiserClick r;
    const short k = gCalibPairIndex;
    // A click outside a round gets the default result and changes nothing.
    if (gCalibClicksLeft < 1 || k < 0 || k > 3 || (gCalibClickSide != 1 && gCalibClickSide != 2))
        return r;
    r.taken = true;
    r.pair = k;
    r.side = gCalibClickSide;
    if (gCalibClickSide == 1) {
        gPicCalibPoints[static_cast<size_t>(k + 1)] = PointXY{x, y};
        gCalibClickSide = 2;
        r.prompt = DigitiserPromptPitch(k + 1);
    } else {
        gPitchCalibPoints[static_cast<size_t>(k + 1)] = PointXY{x, y};
        // The pair index moves on only after the pitch point, and stops at 3. After pair 0 it
        // becomes 1, nextPhotoCell is 2 and the prompt asks for place 2 in the photo.
        if (k < 3) {
            r.nextPhotoCell = static_cast<short>(k + 2);
            gCalibPairIndex = static_cast<short>(k + 1);
        }
        gCalibClickSide = 1;
        r.prompt = DigitiserPromptPhoto(gCalibPairIndex + 1);
    }
    gCalibClicksLeft = static_cast<short>(gCalibClicksLeft - 1);
    if (gCalibClicksLeft == 1) {
        // The eighth click: the question decides, and no later click is
        // taken as a photo point of the fourth pair; the prompt asks for the
        // answer, not for a further click.
        r.ended = true;
        r.prompt = DigitiserQuestionTask();
        gCalibClicksLeft = 0;
    }
    return r;
}

bool DigitiserCalibSolve()
{
    CalcProjectiveCoef();
    return gPicToPitchSolved != 0 && gPitchToPicSolved != 0;
}

DigitiserPosition DigitiserPositionAt(short mode, float x, float y)
{
    DigitiserPosition pos;
    if (mode != 0 && mode != 1)
        return pos;
    const PitchView& v = gPitchView;
    const double s = v.gPitchScale;
    if (s == 0.0 || !std::isfinite(s))
        return pos;
    double u = x, w = y;
    // Only in mode 0 with gPhotoMode on does the place go through the mapping first; u and w are
    // then pixels of the pitch picture.
    if (mode == 0 && gPhotoMode == 1 && !MapThrough(gPicToPitchCoef, x, y, u, w))
        return pos;
    // With origin (400, 300) and scale 5, the pixel (450, 250) gives X = 50 / 5 = 10 and Y = 50 /
    // 5 = 10. Y is turned because pixel rows grow downwards while up counts as positive.
    const double X = (u - double(v.gOriginX)) / s;
    const double Y = (double(v.gOriginY) - w) / s;
    // The negated comparisons refuse NaN as well as distant places.
    if (!(std::fabs(X) < kMaxReadoutMetres) || !(std::fabs(Y) < kMaxReadoutMetres))
        return pos;
    pos.shown = true;
    pos.yoko = PositionYoko(float(X));
    pos.tate = PositionTate(float(Y));
    return pos;
}

void ClearAllPointData()
{
    // Same ranges as the copy in ReadSettingFile: a record cleared here but not copied there would
    // be lost when a file is refused.
    for (int point = 0; point <= 100; ++point) {
        for (int player = 0; player <= 17; ++player) {
            for (PlayerMotionRec* r : {&gTeam1Motion(player, point), &gTeam2Motion(player, point)}) {
                r->dt023 = 0;
                r->dt007 = 0;
                r->dt008 = 0;
            }
        }
    }
}

void ClearAllDigitizeDataTbl()
{
    DigitizeTableClear();
    ClearAllPointData();
}

void ClearWorkPointData()
{
    // Clears the working records only; the stored rows keep their points, and RestorePointData can
    // bring a row back.
    for (int s = 0; s <= 16; ++s) {
        for (PlayerMotionRec* r : {&gTeam1Current[s], &gTeam2Current[s]}) {
            r->dt023 = 0;
            r->dt007 = 0;
            r->dt008 = 0;
        }
    }
}

}  // namespace kv
