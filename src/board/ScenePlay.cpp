/*
 * Keeps scene play tied to the clock: Begin turns the span's length in seconds into milliseconds
 * per point and a clock origin, and Advance derives the point from the time since that origin, so
 * Begin has to run first. The position is shared through globals such as gCurrentPoint, which
 * Advance moves and the stop test and start choice read. The rest scans the time points for
 * section starts and key points, builds readout texts and checks a typed point.
 */
#include "board/ScenePlay.h"

#include "platform/Clock.h"
#include "platform/Text.h"
#include "scene/Motion.h"
#include "scene/SceneState.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

bool IsSectionStart(int p) { return gTimePoints[p].dt002 > 0 && gTimePoints[p].dt006 == 1; }

}  // namespace

// Leaves a SectionPlay's own state alone: its m_v stays until the next Begin, its pass setting
// until PassSectionStarts.
void ResetScenePlay()
{
    gPlayStartPoint = 0;
    gSliderDrag = 0;
    gMsPerPoint = 0.0f;
    gPlayOrigin = 0;
}

long long PlayClockMs() { return MonotonicMs(); }

void SetPlayClockForTest(std::function<long long()> fn) { SetMonotonicClockForTest(std::move(fn)); }

void SectionPlay::Begin(long long t)
{
    const int span = gSectionEnd - gSectionStart;
    gMsPerPoint = static_cast<float>(gSceneSeconds * 1000.0 / (span > 0 ? span : gLastPoint));
    // Back-dated, so a play can start mid-span: at 500 ms per point and 4 points in, the origin
    // lies 2000 ms before t.
    gPlayOrigin = RoundHalfEven(double(t) - double(gCurrentPoint - gSectionStart) * gMsPerPoint);
    m_v = gPlayOrigin;
}

PlayStep SectionPlay::Advance(long long t)
{
    PlayStep s;
    double f = double(t - m_v) / gMsPerPoint;
    const double e = double(t - gPlayOrigin);
    const long long r = static_cast<long long>(IntPart(e / gMsPerPoint)) + gSectionStart;
    // Tested before anything else is filled in, so an ending step has an empty timeText, fraction
    // 0 and pointChanged false.
    if (r >= gSectionEnd) {
        gCurrentPoint = gSectionEnd;
        s.ended = true;
        s.point = gCurrentPoint;
        return s;
    }
    s.timeText = FormatFixed(e / 1000.0, QStringLiteral("###0.00"));
    if (f >= 1.0) {
        gCurrentPoint = static_cast<short>(r);
        // Re-based on the reached point, so late steps skip points without drifting. With origin 0
        // and 500 ms per point, t = 1700 gives point offset 3, m_v 1500 and fraction 0.4.
        m_v = RoundHalfEven(double(r - gSectionStart) * gMsPerPoint + double(gPlayOrigin));
        f -= IntPart(f);
        s.pointChanged = true;
    }
    s.point = gCurrentPoint;
    s.fraction = f;
    return s;
}

bool SectionPlay::AtLaterSectionStart(short playStartPoint) const
{
    // The strict comparison lets a play that begins on a section start run on.
    return !m_passSectionStarts && gTimePoints[gCurrentPoint].dt006 == 1 && gCurrentPoint > playStartPoint;
}

QStringList SectionTimeTexts(int most)
{
    // A point's section starts at its dt009, and plays in its own time, or
    // in the scene's when it has none.
    double longest = 0;
    for (int p = 0; p <= gLastPoint && p <= kLastPointBound; ++p) {
        const int start = gTimePoints[p].dt009;
        if (start < 0 || start > kLastPointBound)
            continue;
        const float own = gTimePoints[start].dt010;
        longest = std::max(longest, own != 0.0f ? double(own) : gSceneHeader.dt007);
    }
    QStringList texts;
    if (!(longest > 0) || most <= 0)
        return texts;
    // Capped while still a double, so the cast to int stays within most - 1; 2.5 seconds gives 251
    // texts if most allows.
    const double hundredths = std::min(std::ceil(longest * 100.0), double(most - 1));
    texts.reserve(int(hundredths) + 1);
    for (int i = 0; i <= int(hundredths); ++i)
        texts.push_back(FormatFixed(i / 100.0, QStringLiteral("###0.00")));
    return texts;
}

short NextSectionStart(short from)
{
    for (int p = from + 1; p <= kLastPointBound; ++p)
        if (IsSectionStart(p))
            return static_cast<short>(p);
    return -1;
}

short PrevSectionStart(short from)
{
    for (int p = from - 1; p >= 0; --p)
        if (IsSectionStart(p))
            return static_cast<short>(p);
    return -1;
}

short NextKeyPoint(short from)
{
    for (int p = from + 1; p <= gLastPoint; ++p)
        if (gTimePoints[p].dt002 == 1)
            return static_cast<short>(p);
    return -1;
}

short PrevKeyPoint(short from)
{
    // Point 0 is not tested, as it is the fallback result anyway.
    for (int p = from - 1; p > 0; --p)
        if (gTimePoints[p].dt002 == 1)
            return static_cast<short>(p);
    return 0;
}

PlayStartChoice ChoosePlayStart()
{
    PlayStartChoice c;
    if (gCurrentPoint < gSectionEnd)
        return c;
    if (gCurrentPoint >= kLastPointBound) {
        c.kind = PlayStartChoice::Nothing;
        return c;
    }
    const short next = NextSectionStart(gCurrentPoint);
    if (next >= 0) {
        c.kind = PlayStartChoice::Jump;
        c.point = next;
    }
    // With no later section start, the kind is still Play.
    return c;
}

TypedPoint CheckTypedPoint(const QString& text)
{
    TypedPoint t;
    if (!IsNumeric(text)) {
        t.message = QStringLiteral("100以下の数字を入力してください。");
        t.resetText = QStringLiteral("0");
        return t;
    }
    // Rounded before the range check, so 100.4 is accepted as 100.
    const long long p = RoundHalfEven(Val(text));
    if (p > 100) {
        t.message = QStringLiteral("100以下の数字を入力してください。");
        t.resetText = QStringLiteral("100");
    } else if (p < 0) {
        t.message = QStringLiteral("0以上の数字を入力してください。");
        t.resetText = QStringLiteral("0");
    } else {
        t.ok = true;
        t.point = static_cast<short>(p);
    }
    return t;
}

}  // namespace kv
