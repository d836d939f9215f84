/*
 * Pairs four places on the photo with four on the pitch by alternating clicks, then solves the
 * mappings between them in both directions. The order is CalibStart, eight calls of CalibClick,
 * CalibSolve, then AdoptSolvedMapping, which ties the result to a row of the digitise table. The
 * steps share global state: the click counter, the side expected next, the pair index and the two
 * point arrays. The rest builds the prompts, turns the mouse position into metres for the readout,
 * and writes a picked curve into the selected ball or player record.
 */
#include "board/PhotoMatch.h"

#include "board/BoardState.h"
#include "board/PitchToolState.h"
#include "scene/DigitizeTable.h"
#include "platform/Text.h"
#include "render/PhotoState.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/Curve.h"
#include "scene/Motion.h"
#include "scene/MotionBoard.h"
#include "scene/MotionState.h"
#include "scene/Projective.h"
#include "scene/SceneState.h"

#include <tuple>
#include <type_traits>

namespace kv {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Paragraphs of the matching messages are separated by CR LF and LF.
const QString kParagraph = QStringLiteral("\r\n\n");

// "00.0": at least two digits before the point, one after.
QString TwoDigitMetres(float value)
{
    // The point of "5.3" stands at index 1, so one zero is put in front and gives "05.3"; "12.4"
    // stays as it is. The loop ends only when a point is found, so the format must always write
    // one.
    QString t = FormatFixed(double(value), QStringLiteral("0.0"));
    while (t.indexOf(u'.') < 2)
        t.prepend(u'0');
    return t;
}

}  // namespace

QString CalibPromptFirst()
{
    return QStringLiteral("やるべき作業：　ピッチと対応させる画像の１番目の場所をクリックしてください。");
}

QString CalibPromptPhoto(int number)
{
    return QStringLiteral("やるべき作業：　画像の") + QString::number(number)
           + QStringLiteral("番目の場所をクリックしてください。");
}

QString CalibPromptPitch(int number)
{
    return QStringLiteral("やるべき作業：　ピッチ図の") + QString::number(number)
           + QStringLiteral("番目の場所をクリックしてください。");
}

QString CalibInstructions()
{
    return QStringLiteral("画像の位置をピッチの位置に変換するには、画像とピッチの位置を対応させることが必要です。") + kCrLf
           + QStringLiteral("画像とピッチの位置を対応させるには、画像とピッチの４ヶ所を対応させる必要があります。") + kCrLf
           + QStringLiteral("画像→ピッチ→画像→ピッチ→画像→ピッチ→画像→ピッチの順序で８回クリックします。") + kCrLf
           + QStringLiteral("クリックした場所の位置から、画像からピッチへの変換用データを作り出します。") + kCrLf
           + QStringLiteral("変換精度を上げるには、画像の４ヶ所は画像をなるべく広く覆う四角形にしてください。 ") + kCrLf;
}

QString CalibConfirmText()
{
    return QStringLiteral("画像とピッチ図の対応ができました。") + kParagraph
           + QStringLiteral("対応計算を開始してよろしいですか") + kParagraph
           + QStringLiteral("計算を実行してよければ 　はい") + kParagraph
           + QStringLiteral("対応をやり直す場合は　　いいえ") + kParagraph
           + QStringLiteral("のボタンをクリックしてください。");
}

QString CalibSolvedText(bool startShown, bool setShown)
{
    QString text = QStringLiteral("画像とピッチ図の対応計算が終わりました。") + kParagraph
                   + QStringLiteral("画像を使ってボールと選手を配置してください。") + kParagraph
                   + QStringLiteral("画像とピッチ図は切り替えて表示できます。");
    if (!startShown && !setShown)
        return text;
    // At least one button is shown here, so the last branch means that only the second one is.
    const QString buttons = startShown && setShown ? QStringLiteral("始点又は設定")
                            : startShown           ? QStringLiteral("始点")
                                                   : QStringLiteral("設定");
    return text + kParagraph + QStringLiteral("配置が終わったら、") + buttons + QStringLiteral("ボタンをクリックしてください。");
}

QString CalibFailedText()
{
    return QStringLiteral("画像とピッチ図の対応計算が失敗しました。") + kCrLf
           + QStringLiteral("もう一度対応作業からやり直してください。");
}

QString CalibRetryText()
{
    return QStringLiteral("もう一度画像とピッチ図を４点で対応させてください。");
}

void CalibStart()
{
    // The counter starts one above the eight clicks: the first click sees 9 and the eighth sees 2,
    // the value CalibClick tests for the end.
    gCalibClickSide = 1;
    gCalibClicksLeft = 9;
    gCalibPairIndex = 0;
}

bool CalibRunning()
{
    return gCalibClicksLeft >= 1;
}

CalibClickResult CalibClick(float x, float y)
{
    // The result reports the pair and side as they were before this click, and nextSide as it is
    // after it. For example, the third click has k = 1 and side 1: it stores photo place 2 and
    // asks for pitch place 2. The fourth stores pitch place 2, moves the pair index to 2 and asks
    // for photo place 3.
    CalibClickResult r;
    const short k = gCalibPairIndex;
    r.pair = k;
    r.side = gCalibClickSide;
    if (k >= 0 && k <= 3) {
        if (gCalibClickSide == 1) {
            // Places are stored from index 1 to 4, while the pair index runs from 0 to 3.
            gPicCalibPoints[k + 1] = PointXY{x, y};
            r.prompt = CalibPromptPitch(k + 1);
            gCalibClickSide = 2;
        } else if (gCalibClickSide == 2) {
            gPitchCalibPoints[k + 1] = PointXY{x, y};
            gCalibPairIndex = static_cast<short>(k + 1);
            if (gCalibPairIndex <= 3) {
                r.prompt = CalibPromptPhoto(k + 2);
                gCalibClickSide = 1;
            } else {
                // With side 0 and the pair index at 4, a further click can overwrite no stored
                // place.
                gCalibClickSide = 0;
            }
        }
    }
    r.nextSide = gCalibClickSide;
    // Tested before the counter goes down; otherwise the sequence would end one click early.
    r.sequenceDone = gCalibClicksLeft == 2;
    gCalibClicksLeft = static_cast<short>(gCalibClicksLeft - 1);
    if (r.sequenceDone) {
        // The eighth click ends the clicks; the confirmation decides.
        gCalibClicksLeft = 0;
        r.prompt.clear();
    }
    return r;
}

bool CalibSolve()
{
    // Only the click state is reset; the eight stored places remain as input for the calculation.
    // Success needs both directions, so one solved mapping alone counts as failure.
    gCalibClickSide = 0;
    gCalibPairIndex = 0;
    CalcProjectiveCoef();
    return gPicToPitchSolved != 0 && gPitchToPicSolved != 0;
}

short PhotoRowForCurrentPoint()
{
    const short p = gCurrentPoint;
    // A key point is its own row. Otherwise the nearest key point before it governs, and only when
    // there is none the nearest after it: with key points 5 and 10, point 7 gives 5 and point 3
    // also gives 5. Without any key point the current point itself is returned.
    if (IsKeyPoint(p))
        return p;
    for (int q = p - 1; q >= 0; --q)
        if (IsKeyPoint(q))
            return static_cast<short>(q);
    for (int q = p + 1; q <= gLastPoint; ++q)
        if (IsKeyPoint(q))
            return static_cast<short>(q);
    return p;
}

namespace {

// The matching in force: its four pairs of places and both mappings.
auto MatchingInForce()
{
    // A tuple of references, so one list serves both keeping and restoring; a value added here is
    // covered by both.
    return std::tie(gPicCalibPoints, gPitchCalibPoints, gPicToPitchCoef, gPitchToPicCoef, gPicToPitchSolved,
                    gPitchToPicSolved);
}

// The kept copy holds the values themselves.
template <class... T>
std::tuple<std::remove_reference_t<T>...> ValuesOf(std::tuple<T...>);
// ValuesOf needs no body because it is used only inside decltype. There is a single slot, so each
// keep replaces the one before.
decltype(ValuesOf(MatchingInForce())) gKeptMatching;

}  // namespace

void KeepMatchingInForce() { gKeptMatching = MatchingInForce(); }

// Assigning through the references writes the kept values back into the globals. The matched photo
// path and the digitise table are not part of it.
void RestoreMatchingInForce() { MatchingInForce() = gKeptMatching; }

void AdoptSolvedMapping(short row)
{
    gPhotoMode = 1;
    gPhotoPoint = row;
    gPhotoRowFound = -1;
    gPhotoRowLoaded = -1;
    // PhotoInUseIsMatched compares these two paths, so this marks the photo in use as belonging to
    // the new matching.
    gMatchedPhotoPath = gPicPath;
    // Both the current point and the governing row name the row: at point 7 with row 5, entries 7
    // and 5 both hold 5.
    if (gCurrentPoint >= 0 && gCurrentPoint <= 100)
        gDigitizeTbl[gCurrentPoint][0] = row;
    if (row >= 0 && row <= 100)
        gDigitizeTbl[row][0] = row;
}

CursorTexts CursorReadout(float x, float y)
{
    const PitchView& v = gPitchView;
    CursorTexts t;
    float px = x, py = y;
    // The mouse point is projected to the pitch only while the photo is shown for placing and its
    // mapping is solved; otherwise it already counts as a pitch pixel.
    if (gPhotoPlacing == 1 && gPhotoMode == 1 && gPicToPitchSolved != 0)
        ProjectPoint(gPicToPitchCoef.data(), px, py);
    const float s = v.gPitchScale;
    if (v.gPitchOrientation == 0) {
        // With the origin at 500 and a scale of 10, pixel 450 reads 5 metres left and pixel 530
        // reads 3 metres right. The origin itself falls to the right-hand label.
        const float a = (v.gOriginX - px) / s;
        t.yoko = a > 0 ? QStringLiteral("左：") + TwoDigitMetres(a) : QStringLiteral("右：") + TwoDigitMetres(-a);
        const float b = (v.gOriginY - py) / s;
        t.tate = b > 0 ? QStringLiteral("上：") + TwoDigitMetres(b) : QStringLiteral("下：") + TwoDigitMetres(-b);
    } else {
        // The photo is only used on a horizontal pitch: the raw mouse point.
        const float a = (v.gOriginX - x) / s;
        t.yoko = a > 0 ? QStringLiteral("左：") + TwoDigitMetres(a) : QStringLiteral("右：") + TwoDigitMetres(-a);
        const float b = (v.gOriginY + y) / s;
        t.tate = b > 0 ? QStringLiteral("下：") + TwoDigitMetres(b) : QStringLiteral("上：") + TwoDigitMetres(-b);
    }
    return t;
}

PointXY CurvePixelToMetres(PointXY px)
{
    PointXY m;
    PixelToPitch(px.x, px.y, m.x, m.y, false);
    return m;
}

bool CurvePickClick(float x, float y)
{
    gCurveBendPx = PointXY{x, y};
    // Equal start and end points give no curve: the pick ends without touching a record or marking
    // the scene changed.
    if (gCurveStartPx == gCurveEndPx) {
        gCurvePickPending = 0;
        return false;
    }
    gCurveControlPx = CurveControlPoint2(gCurveStartPx, gCurveEndPx, gCurveBendPx);
    const PointXY c = CurvePixelToMetres(gCurveControlPx);

    const PieceSelection sel = gMotionBoard ? gMotionBoard->Selection() : PieceSelection{};
    const short k = sel.keyPoint;
    if (k >= 0 && k <= gLastPoint) {
        switch (sel.kind) {
        case 0: {
            BallFrameRec& rec = gBallFrames[k];
            // The ball keeps the control point in dt007 and dt008, a player in dt016 and dt017,
            // both in metres. Either way dt014 is set on the key point's record and on the current
            // one.
            rec.dt006 = 1;
            rec.dt007 = c.x;
            rec.dt008 = c.y;
            rec.dt014 = 1;
            rec.dt022 = QStringLiteral("Blue");
            gBallCurrent.dt014 = 1;
            break;
        }
        case 1:
        case 2: {
            const short player = sel.kind == 1 ? sel.team1Player : sel.team2Player;
            PlayerMotionRec& rec = sel.kind == 1 ? gTeam1Motion(player, k) : gTeam2Motion(player, k);
            rec.dt010 = 1;
            rec.dt016 = c.x;
            rec.dt017 = c.y;
            rec.dt014 = 1;
            (sel.kind == 1 ? gTeam1Current[player] : gTeam2Current[player]).dt014 = 1;
            break;
        }
        default: break;
        }
    }
    // Must follow the record changes, so that the interpolation works from the new control point.
    // It also runs, and the result is still true, when the selection named no usable key point.
    InterpolateFrames(0, 100);
    gSceneDirty = 1;
    gCurvePickPending = 0;
    return true;
}

}  // namespace kv
