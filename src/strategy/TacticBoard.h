#pragma once
// The strategy board without its window: ten tactics of ten placements each
// on the points of the current scene (tactic t, 0..9, owns points 10t..10t+9;
// placement k, 0..9, of it is point 10t + k; a stored placement is a key
// point), the selection of a tactic and of a placement, storing, clearing and
// stepping through placements, the tactic copy, the tactic settings, the
// help key and default sample of an entry, and the timing of one animated
// step from a placement to the next.
#include <QColor>
#include <QString>

#include <array>
#include <functional>

namespace kv {

// The current tactic (0..9) and its highest stored placement point (10t when
// only the first or none is stored): no placement beyond it is loaded or
// played.
inline short gTacticNo = 0;
inline short gTacticLastPoint = 0;

// Tactic and placement to point.
constexpr short TacticFirstPoint(short tactic) { return short(10 * tactic); }
constexpr short PlacementPoint(short tactic, short placement) { return short(10 * tactic + placement); }
// Whether a point holds a stored placement (key flag 1).
bool PlacementStored(short point);

// Colours of the placement buttons and the tactic labels.
inline const QColor kStoredPlacementColor{255, 255, 255};
inline const QColor kEmptyPlacementColor{128, 128, 128};
inline const QColor kCurrentTacticColor{255, 0, 0};
inline const QColor kLeftTacticColor{255, 192, 255};

// What the board shows of a selected tactic.
struct TacticView {
    std::array<bool, 10> stored{};  // placements 0..9 stored
    QString name;                   // section title of the first point
    QString lengthText;             // play time and " 秒"
};
// The placement-button colour of placement k of a view.
QColor PlacementColor(const TacticView& view, short placement);

// Makes tactic n current: gTacticNo, gStartPoint (10n), gEndPoint (10n + 9),
// gTacticLastPoint, gCurrentPoint (10n), gEditFrame, gBoardPoint 0; the
// tactic's range is recomputed; a play time of 0 becomes 1.
TacticView TacticsSelect(short n);

// Placement k of the current tactic made current (gBoardPoint,
// gCurrentPoint, gEditFrame); false (nothing changed) when its point lies
// beyond gTacticLastPoint.
bool PlacementLoad(short placement);

// Stores the current pieces as placement k of the current tactic: key point,
// section start cleared for k above 0, gTacticLastPoint raised, the range
// recomputed, gSceneDirty 1. Note lines 4 and 5 take the given texts.
void PlacementStore(short placement, const QString& noteLine4, const QString& noteLine5);

// Clears placement k (1..9) of the current tactic when it is stored; the
// nearest stored placement at or below k becomes current. Returns whether
// the placement was cleared.
bool PlacementClear(short placement);

// The stored placement a step button reaches from the current point
// (direction 1 next, 0 previous); -1 when the search finds none. On the last
// (first) placement the search does not run and the current placement is
// the answer when it is stored.
short StepTarget(short direction);

// The answer to the tactic-copy question.
struct TacticCopyAnswer {
    enum Kind { Empty, Invalid, Same, Source } kind = Empty;
    short source = -1;  // source tactic 0..9 (kind Source)
};
// Trimmed; empty does nothing; a number is rounded half to even and must be
// 1..10 and another tactic than the current one.
TacticCopyAnswer ReadTacticCopyAnswer(const QString& answer);
inline const QString kTacticCopyRangeMessage = QStringLiteral("１から１０までの数字を入力してください");
inline const QString kTacticCopySameMessage = QStringLiteral("違う作戦番号を入力してください");

// The shortest play time a tactic takes, in seconds.
inline constexpr double kMinTacticSeconds = 0.1;
inline const QString kPlayTimeMessage = QStringLiteral("時間は数字で入力してください。");
// The tactic settings: name, task and play time into the tactic's first
// point. A play time that is not a number of at least kMinTacticSeconds is
// refused (false, nothing stored).
bool TacticSettingsStore(const QString& name, const QString& task, const QString& playTime);
// A play time as the board shows it: the number and " 秒".
QString PlayTimeText(float seconds);

// The help section of the board for an entry, and the sample the theme-list
// entries start from, by game category.
QString StrategyBoardHelpKey(short exerciseType, short category);
QString StrategyBoardDefaultSample(short category);

// One animated step from placement a to a + 1 of the current tactic. The
// board drives it with a frame timer; the fraction of the way comes from the
// clock, never from counting frames.
class TacticStepPlay {
public:
    static constexpr int kFrameMs = 30;

    // The clock in milliseconds (tests inject one).
    explicit TacticStepPlay(std::function<long long()> clock = {});
    void SetClock(std::function<long long()> clock) { m_clock = std::move(clock); }

    bool Playing() const { return m_playing; }
    // Whether a step may start at the current point: a later placement is
    // stored and both the current and the next placement are stored.
    static bool StepPossible();
    // A press of the play button: a running step stops (true); otherwise a
    // step starts when possible (true) and nothing changes when not (false).
    bool Press();
    // One frame: the fraction f of the way (not clamped). A frame at or past
    // the end finishes the step.
    double Frame();
    // Frames after the first (at fraction 0) in this step.
    int Frames() const { return m_frames; }
    // The point the step goes from and to.
    short From() const { return m_from; }
    short To() const { return short(m_from + 1); }
    // Whether the frames are drawn (not when the target starts a section).
    bool DrawsFrames() const;
    // Ends the step on the next placement: gBoardPoint and gCurrentPoint.
    void Finish();

private:
    long long now() const;

    std::function<long long()> m_clock;
    bool m_playing = false;
    short m_from = 0;
    long long m_start = 0;
    double m_durationMs = 1000;
    int m_frames = 0;
};

}  // namespace kv
