#pragma once
// The time axis of a scene board without its window, shared by the viewer
// and the editor: the play clock, the run of one span's play by elapsed time,
// the searches for key points and section starts and the typed working point.
#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

// ---- Play state -----------------------------------------------------------------------
// The current point at the moment play began.
inline short gPlayStartPoint = 0;
// Slider drag: 0 none, 1 mouse down, 2 scrubbing with the play picture shown.
inline short gSliderDrag = 0;
// Milliseconds per point of the span being played, and the clock value at
// which the span's start point would have been shown.
inline float gMsPerPoint = 0.0f;
inline long long gPlayOrigin = 0;

// Every value above back to its program-start value.
void ResetScenePlay();

// ---- Play clock -----------------------------------------------------------------------
// Milliseconds of the program's steady clock (MonotonicMs): the boards' play
// and the analysis play time with one clock.
long long PlayClockMs();
// Tests: the clock gives what fn gives; an empty function restores the real
// one (it is the MonotonicMs seam).
void SetPlayClockForTest(std::function<long long()> fn);

// What one step of a play shows.
struct PlayStep {
    bool ended = false;         // the section's last key point was reached
    bool pointChanged = false;  // the shown point moved on
    short point = 0;            // the point shown (gCurrentPoint)
    double fraction = 0.0;      // way from the point to the next, 0..1
    QString timeText;           // time into the section, "###0.00" seconds
};

// The play of the span gSectionStart..gSectionEnd in gSceneSeconds: on the
// viewer the section of gCurrentPoint after CalcSceneTiming, on the editor
// the scene up to its last key point. The point shown comes from the time
// elapsed since the start, never from counting steps.
class SectionPlay {
public:
    // Sets gMsPerPoint and gPlayOrigin for a play that begins at gCurrentPoint
    // at clock value t.
    void Begin(long long t);
    // The step for clock value t: gCurrentPoint moves to the point reached
    // (to the section's last key point when that is reached).
    PlayStep Advance(long long t);
    // True when the shown point is a section start after the point the play
    // began at: the play stops there (never for a play that passes them).
    bool AtLaterSectionStart(short playStartPoint) const;
    // Whether the plays from now on go on over the section starts they meet
    // (the editor's play of the whole scene from point 0), or stop there.
    void PassSectionStarts(bool pass) { m_passSectionStarts = pass; }

private:
    long long m_v = 0;  // clock value from which the fraction is measured
    bool m_passSectionStarts = false;
};

// The texts a play's time readout can show in the scene: the time into a
// section ("###0.00" seconds) in each hundredth from 0 to the end of the
// longest section, at most `most` of them from the start.
QStringList SectionTimeTexts(int most);

// ---- Searches -----------------------------------------------------------------------
// Nearest point after (before) `from` with key flag above 0 and section-start
// flag 1; -1 when none.
short NextSectionStart(short from);
short PrevSectionStart(short from);
// Nearest point after `from` up to gLastPoint with key flag 1; -1 when none.
short NextKeyPoint(short from);
// Nearest point before `from` with key flag 1; 0 when none.
short PrevKeyPoint(short from);

// What "プレイ" does at gCurrentPoint (after CalcSceneTiming): play, nothing
// (at the last point), or jump to the next section start without playing.
struct PlayStartChoice {
    enum Kind { Play, Nothing, Jump } kind = Play;
    short point = 0;
};
PlayStartChoice ChoosePlayStart();

// ---- Working point -------------------------------------------------------------------
// A point typed into the point box: the point (rounded to a whole number)
// when it is a number in 0..100, else the message and the text the box gets.
struct TypedPoint {
    bool ok = false;
    short point = 0;
    QString message;
    QString resetText;
};
TypedPoint CheckTypedPoint(const QString& text);

}  // namespace kv
