/*
 * Works out how long a scene and its sections play and how that time spreads over the points.
 * Section starts carry their own time in dt010, where 0 stands for the header's time; the sums,
 * the sharing of a new length and the timing of the current point all rest on that rule.
 * CalcSceneTiming sets the section globals that SetSceneTime and SectionSecondsAt read afterwards,
 * so it has to run before them and again when the current point moves to another section.
 */
#include "scene/SectionTiming.h"

#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "scene/Motion.h"
#include "scene/MotionBoard.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

#include <QColor>

#include <cmath>

namespace kv {

namespace {

bool OnEditor()
{
    return gActiveFormName == QStringView(kEditorFormName);
}

// Seconds per point of the section found by the latest timing.
double SectionPointSeconds()
{
    // Without a key point after the start the span is 0, so the time is spread over all points
    // instead of dividing by zero.
    if (gSectionEnd == gSectionStart)
        return gSceneSeconds / gLastPoint;
    return gSceneSeconds / (gSectionEnd - gSectionStart);
}

// Point 0 starts a section whatever its flag says.
bool StartsSection(int p) { return p == 0 || gTimePoints[p].dt006 == 1; }

// Whether the section starting at s has a key point after its start.
bool SectionPlays(int s)
{
    for (int p = s + 1; p <= gLastPoint && p <= kLastPointBound; ++p) {
        // This test comes before the key test because a key point that starts the next section
        // belongs to that one, not to s.
        if (gTimePoints[p].dt006 == 1)
            return false;
        if (IsKeyPoint(p))
            return true;
    }
    return false;
}

double SectionSeconds(int s, double headerSeconds)
{
    // Exactly 0 is the mark for "no own time", so the comparison needs no tolerance.
    const float own = gTimePoints[s].dt010;
    return own != 0.0f ? double(own) : headerSeconds;
}

}  // namespace

double WholePlaySeconds(double headerSeconds)
{
    double whole = 0;
    for (int s = 0; s <= gLastPoint && s <= kLastPointBound; ++s)
        if (StartsSection(s) && SectionPlays(s))
            whole += SectionSeconds(s, headerSeconds);
    return whole;
}

double ScenePlaySeconds()
{
    const double header = gSceneHeader.dt007;
    const double whole = WholePlaySeconds(header);
    // With no playing section the sum is 0, and point 0's section supplies a length instead.
    return whole > 0 ? whole : SectionSeconds(0, header);
}

short SectionMarker()
{
    for (int p = 1; p <= kLastPointBound; ++p)
        if (gTimePoints[p].dt006 == 1)
            return 2;
    return 0;
}

void KeepSectionTimes()
{
    const float header = static_cast<float>(gSceneHeader.dt007);
    // Sections that do not play get the time too, so they keep it if they gain a key point later.
    for (int s = 0; s <= gLastPoint && s <= kLastPointBound; ++s)
        if (StartsSection(s) && gTimePoints[s].dt010 == 0.0f)
            gTimePoints[s].dt010 = header;
}

double SectionSecondsAt(int p)
{
    const double seconds = (p - gSectionStart) * gPointSeconds;
    // With a start at 0, 0.2 s per point and an 8 s section ending at point 40, point 30 reads 6
    // s, while point 50 would give 10 s and is cut to 8.
    return seconds > gSceneSeconds ? gSceneSeconds : seconds;
}

bool ShareSceneTime(double oldSeconds, double seconds)
{
    const double whole = WholePlaySeconds(oldSeconds);
    bool changed = false;
    auto set = [&changed, oldSeconds](int s, double value) {
        const float v = static_cast<float>(value);
        // Compared as float because dt010 is stored as float; a double that only differs in lost
        // digits must not count as a change.
        if (static_cast<float>(SectionSeconds(s, oldSeconds)) != v)
            changed = true;
        gTimePoints[s].dt010 = v;
    };
    if (!(whole > 0)) {
        set(0, seconds);
        return changed;
    }
    // Sections at 0 and 40 with times 0 and 20 and an old header time of 10 sum to 30 if both
    // play; a new length of 60 gives factor 2 and stores 20 and 40. The sum is taken before the
    // loop, since the loop overwrites the times it was built from.
    const double factor = seconds / whole;
    for (int s = 0; s <= gLastPoint && s <= kLastPointBound; ++s)
        if (StartsSection(s))
            set(s, SectionSeconds(s, oldSeconds) * factor);
    return changed;
}

void CalcSceneTiming()
{
    const bool editor = OnEditor();
    if (editor) {
        // The editor plays the whole scene as one span, in the time the
        // viewer takes to play its sections one after the other.
        gSceneSeconds = ScenePlaySeconds();
        gSectionStart = 0;
    } else {
        // dt009 of the current point must already hold its section start; it is read here, not
        // searched for.
        gSectionStart = gTimePoints[gCurrentPoint].dt009;
        TimePointRec& start = gTimePoints[gSectionStart];
        if (start.dt010 == 0.0f)
            start.dt010 = static_cast<float>(gSceneHeader.dt007);
        gSceneSeconds = start.dt010;
    }

    gSectionEnd = gSectionStart;
    // 0 means no later section follows, since the scan below begins at point 1 or higher.
    gSectionNextStart = 0;
    for (int p = gSectionStart + 1; p <= gLastPoint; ++p) {
        if (gTimePoints[p].dt006 == 1) {
            gSectionNextStart = static_cast<short>(p);
            break;
        }
        // The last key point before the next start wins: keys at 20 and 40 with a new section at
        // 60 give end 40 and next start 60.
        if (IsKeyPoint(p))
            gSectionEnd = static_cast<short>(p);
    }

    // The editor divides by all points, so 20 s over 100 points is 0.2 s each, wherever the first
    // section ends.
    gPointSeconds = editor ? gSceneSeconds / gLastPoint : SectionPointSeconds();
}

bool SceneSecondsAccepted(double seconds)
{
    return seconds >= kShortestSceneSeconds && seconds <= kLongestSceneSeconds;
}

bool SectionSecondsAccepted(double seconds) { return seconds == 0 || (seconds > 0 && seconds <= kLongestSceneSeconds); }

void SetSceneTime(const QString& text)
{
    // The messages name the shortest and the longest time.
    static_assert(kShortestSceneSeconds == 1 && kLongestSceneSeconds == 9999);
    const double value = IsNumeric(text) ? Val(text) : 0;
    // A NaN fails every comparison below and would end up stored as the time, so it is caught
    // here.
    if (!IsNumeric(text) || std::isnan(value)) {
        MsgBox(QStringLiteral("数字でないので、５秒に設定します。"));
        // Zero is tested before the lower limit, so 0 becomes 5 s while 0.4 or -3 becomes 1 s.
        gSceneSeconds = 5;
    } else if (value == 0) {
        MsgBox(QStringLiteral("時間が０なので、５秒に設定します。"));
        gSceneSeconds = 5;
    } else if (value < kShortestSceneSeconds) {
        MsgBox(QStringLiteral("１秒未満なので、１秒に設定します。"));
        gSceneSeconds = kShortestSceneSeconds;
    } else if (value > kLongestSceneSeconds) {
        MsgBox(QStringLiteral("９９９９秒を超えるので、９９９９秒に設定します。"));
        gSceneSeconds = kLongestSceneSeconds;
    } else {
        gSceneSeconds = value;
    }
    gPointSeconds = SectionPointSeconds();
}

void ShowKeyFrameMarks()
{
    MotionBoard* board = gMotionBoard;
    if (board == nullptr)
        return;
    static const QColor kSectionStartKey(255, 0, 255);
    static const QColor kKey(255, 255, 0);
    static const QColor kPlain(0, 255, 255);
    const bool editor = OnEditor();
    for (int p = 0; p <= kLastPointBound; ++p) {
        const bool key = IsKeyPoint(p);
        if (!key)
            board->SetKeyMarkColor(p, kPlain);
        else if (gTimePoints[p].dt006 == 1)
            board->SetKeyMarkColor(p, kSectionStartKey);
        else
            board->SetKeyMarkColor(p, kKey);
        if (editor && p > 0)
            board->SetKeyButtonVisible(p, key);
    }
}

}  // namespace kv
