/*
 * Works on one tactic at a time: ten placements, kept as consecutive entries of gTimePoints from
 * gStartPoint on. TacticsSelect has to come first, as it sets the shared start, last and current
 * points that storing, clearing, stepping and playing rely on. TacticStepPlay animates from the
 * current placement to the next: Press starts or stops it, Frame reports the progress, and Finish
 * moves the current point on.
 */
#include "strategy/TacticBoard.h"

#include "platform/Clock.h"

#include "app/TextHelpers.h"
#include "board/BoardState.h"
#include "board/DigitizeRows.h"
#include "board/KeyFrames.h"
#include "board/PieceWork.h"
#include "platform/Text.h"
#include "scene/Motion.h"
#include "scene/SceneState.h"


namespace kv {

// The range test comes first, so a point outside 0..100 answers false instead of indexing
// gTimePoints.
bool PlacementStored(short point) { return point >= 0 && point <= 100 && gTimePoints[point].dt002 == 1; }

QColor PlacementColor(const TacticView& view, short placement)
{
    return view.stored[size_t(placement)] ? kStoredPlacementColor : kEmptyPlacementColor;
}

TacticView TacticsSelect(short n)
{
    const short first = TacticFirstPoint(n);
    gTacticNo = n;
    gStartPoint = first;
    gTacticLastPoint = first;
    gEndPoint = short(first + 9);
    RecalcMotion();

    TacticView view;
    TimePointRec& head = gTimePoints[first];
    view.name = Trim(head.dt007);
    // A length of 0 is replaced by 1 in the shared record itself, so later readers see it too.
    if (head.dt010 == 0)
        head.dt010 = 1;
    view.lengthText = PlayTimeText(head.dt010);
    gCurrentPoint = first;
    gEditFrame = first;
    view.stored[0] = PlacementStored(first);
    for (short k = 1; k <= 9; ++k) {
        view.stored[size_t(k)] = PlacementStored(short(first + k));
        // Gaps are allowed: with placements 0, 2 and 5 stored, the last point ends at first + 5.
        if (view.stored[size_t(k)])
            gTacticLastPoint = short(first + k);
    }
    gBoardPoint = 0;
    return view;
}

bool PlacementLoad(short placement)
{
    const short p = short(gStartPoint + placement);
    // Refused before any global changes: with gStartPoint 20 and gTacticLastPoint 23, placement 4
    // is point 24 and answers false.
    if (p > gTacticLastPoint)
        return false;
    gBoardPoint = placement;
    gCurrentPoint = p;
    gEditFrame = p;
    return true;
}

void PlacementStore(short placement, const QString& noteLine4, const QString& noteLine5)
{
    gBoardPoint = placement;
    const short p = short(gStartPoint + placement);
    gKeyPosition = p;
    if (p > gTacticLastPoint)
        gTacticLastPoint = p;
    gTimePoints[p].dt002 = 1;
    if (placement > 0)
        gTimePoints[p].dt006 = 0;
    gCurrentPoint = p;
    gFrameNotes[p].Line(4) = PadTo(SqlSafeText(noteLine4), 40);
    gFrameNotes[p].Line(5) = PadTo(SqlSafeText(noteLine5), 40);
    StoreKeyFrame();
    RecalcMotion();
    gSceneDirty = 1;
}

bool PlacementClear(short placement)
{
    const short first = gStartPoint;
    const short p = short(first + placement);
    if (placement < 1 || placement > 9 || !PlacementStored(p))
        return false;
    DigitizeRowClear(p);
    gTimePoints[p].dt002 = 0;
    gTimePoints[p].dt006 = 0;
    // dt002 is already 0, so the search passes over the cleared placement: clearing 3 with 0 and 1
    // stored makes 1 current.
    for (short j = placement; j >= 0; --j) {
        if (PlacementStored(short(first + j))) {
            if (short(first + j) != gCurrentPoint) {
                gCurrentPoint = short(first + j);
                gBoardPoint = j;
            }
            break;
        }
    }
    RecalcMotion();
    gSceneDirty = 1;
    return true;
}

// Looks for the nearest stored placement, forward for direction 1, back for 0. With 0, 2 and 5
// stored and 2 current, that is 5 or 0; forward from 5 there is none and the answer is -1. Forward
// from 9 or back from 0, the answer is the current placement itself if it is stored.
short StepTarget(short direction)
{
    const short k = short(gCurrentPoint - gStartPoint);
    short found = k;
    if (direction == 1 && k < 9) {
        found = -1;
        for (short j = short(k + 1); j <= 9; ++j)
            if (PlacementStored(short(gStartPoint + j))) {
                found = j;
                break;
            }
    } else if (direction == 0 && k > 0) {
        found = -1;
        for (short j = short(k - 1); j >= 0; --j)
            if (PlacementStored(short(gStartPoint + j))) {
                found = j;
                break;
            }
    }
    if (found < 0 || !PlacementStored(short(gStartPoint + found)))
        return -1;
    return found;
}

TacticCopyAnswer ReadTacticCopyAnswer(const QString& answer)
{
    const QString text = Trim(answer);
    if (text.isEmpty())
        return {};
    if (!IsNumeric(text))
        return {TacticCopyAnswer::Invalid, -1};
    const long long number = RoundInRange(Val(text), -100000, 100000);
    if (number < 1 || number > 10)
        return {TacticCopyAnswer::Invalid, -1};
    // The answer counts tactics from 1, gTacticNo from 0: while gTacticNo is 2, an answer of 3
    // gives source 2 and so Same.
    const short source = short(number - 1);
    if (source == gTacticNo)
        return {TacticCopyAnswer::Same, source};
    return {TacticCopyAnswer::Source, source};
}

bool TacticSettingsStore(const QString& name, const QString& task, const QString& playTime)
{
    // Checked before anything is written, so a refused time leaves the name and task unchanged as
    // well.
    if (!IsNumeric(playTime) || Val(playTime) < kMinTacticSeconds)
        return false;
    gSceneSeconds = Val(playTime);
    TimePointRec& head = gTimePoints[TacticFirstPoint(gTacticNo)];
    head.dt007 = PadTo(SqlSafeText(name), 40);
    head.dt008 = PadTo(SqlSafeText(task), 40);
    head.dt010 = float(gSceneSeconds);
    gSceneDirty = 1;
    return true;
}

QString PlayTimeText(float seconds) { return SingleToText(seconds) + QStringLiteral(" 秒"); }

QString StrategyBoardHelpKey(short exerciseType, short category)
{
    const QString base = QStringLiteral("frmSimpleTboard");
    // Below 3 the category plays no part: type 2 gives frmSimpleTboard02, while type 3 with
    // category 5 gives frmSimpleTboardFS01.
    if (exerciseType < 3)
        return base + QStringLiteral("02");
    switch (category) {
    case 3: return base + QStringLiteral("BS01");
    case 5: return base + QStringLiteral("FS01");
    case 8: return base + QStringLiteral("M801");
    default: return base + QStringLiteral("01");
    }
}

QString StrategyBoardDefaultSample(short category)
{
    switch (category) {
    case 3: return QStringLiteral("BsSakusen01");
    case 5: return QStringLiteral("FsSakusen01");
    case 8: return QStringLiteral("M8Sakusen01");
    default: return QStringLiteral("Sakusen01");
    }
}

// ---- One animated step ---------------------------------------------------------------

TacticStepPlay::TacticStepPlay(std::function<long long()> clock) : m_clock(std::move(clock)) {}

long long TacticStepPlay::now() const
{
    if (m_clock)
        return m_clock();
    return MonotonicMs();
}

bool TacticStepPlay::StepPossible()
{
    const short a = gCurrentPoint;
    // The very next point has to be stored: a gap refuses the step even where StepTarget would
    // jump over it.
    return a < gTacticLastPoint && a + 1 <= 100 && PlacementStored(a) && PlacementStored(short(a + 1));
}

bool TacticStepPlay::Press()
{
    if (m_playing) {
        m_playing = false;
        return true;
    }
    // A refused step changes nothing at all.
    if (!StepPossible())
        return false;
    m_from = gCurrentPoint;
    gBoardPoint = short(m_from - gStartPoint);
    // A gSceneSeconds below the minimum is raised to it before the change to milliseconds.
    m_durationMs = std::max(gSceneSeconds, kMinTacticSeconds) * 1000.0;
    m_playing = true;
    m_frames = 0;
    m_start = now();
    return true;
}

double TacticStepPlay::Frame()
{
    // Needs the start and duration set by Press. The result is not capped: of 2000 ms, 500 give
    // 0.25, and 2100 give 1.05, which ends the play.
    const double f = double(now() - m_start) / m_durationMs;
    ++m_frames;
    if (f >= 1.0)
        m_playing = false;
    return f;
}

bool TacticStepPlay::DrawsFrames() const { return gTimePoints[To()].dt006 != 1; }

void TacticStepPlay::Finish()
{
    m_playing = false;
    // Press set gBoardPoint to the placement the step starts from, so adding 1 gives its target; 9
    // is the last placement.
    gBoardPoint = short(std::min(gBoardPoint + 1, 9));
    gCurrentPoint = short(gStartPoint + gBoardPoint);
}

}  // namespace kv
