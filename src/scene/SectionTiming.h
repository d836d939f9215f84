#pragma once
// Section timing: the section that holds the current point, its play time and
// the seconds per point; the play time a user types; the key-point marks of
// the viewer and the editor.
#include <QString>

namespace kv {

// Names of the scene boards, as gActiveFormName holds them.
inline constexpr const char16_t* kViewerFormName = u"frmAnimationPitch";
inline constexpr const char16_t* kEditorFormName = u"frmAnimationMake";
inline constexpr const char16_t* kStrategyFormName = u"frmSimpleTboard";

// gSceneSeconds, gPointSeconds, gSectionStart, gSectionEnd and
// gSectionNextStart for gCurrentPoint. The editor times the whole scene as one
// span. A section start whose time is 0 takes the header's time and keeps it.
void CalcSceneTiming();

// The play times the boards take, in seconds. A typed scene or section time
// is kept within the shortest and the longest; a section's own time may be 0
// (the section plays the header's time) or, as its share of a new scene
// length, any time above 0 up to the longest.
inline constexpr double kShortestSceneSeconds = 1;
inline constexpr double kLongestSceneSeconds = 9999;
// A scene's time (the header's): kShortestSceneSeconds..kLongestSceneSeconds.
bool SceneSecondsAccepted(double seconds);
// A section's own time: 0, or above 0 up to kLongestSceneSeconds.
bool SectionSecondsAccepted(double seconds);

// gSceneSeconds from a typed text (5 s for a non-number or 0, the shortest
// time below it, the longest above it, each with its message) and
// gPointSeconds for the section of the latest CalcSceneTiming.
void SetSceneTime(const QString& text);

// A new length for the whole scene, as the editor sets it: the sections
// keep their shares of the whole. Sections start at point 0 and at every
// point with section-start flag 1; a section plays its time over the points
// from its start to its last key point, and one without a key point after
// its start plays none. Every section's time (dt010 of its start; 0 stands
// for oldSeconds, the header's time before the change) is multiplied by
// seconds / the sum of the playing sections' times, so that the viewer's
// play of all sections takes `seconds`. While no section plays, point 0's
// section takes `seconds`. Returns whether any section's time changed.
bool ShareSceneTime(double oldSeconds, double seconds);

// The seconds a play of every section one after the other takes: the sum of
// the times of the sections that play (0 stands for headerSeconds).
double WholePlaySeconds(double headerSeconds);

// The length of the whole scene as the viewer plays it, section after
// section, with the header's time for a section that has none: the length
// the editor shows and plays. While no section plays, the time of point 0's
// section.
double ScenePlaySeconds();

// The sections marker a save stores in the header (dt042): 2 when a point
// after point 0 starts a section, else 0. The lists show a scene of sections
// only at the operation levels that play sections.
short SectionMarker();

// Gives every section start whose time is 0 the header's time, so that a
// later change of the header's time leaves the sections' play as it is.
void KeepSectionTimes();

// The time into the section of the latest CalcSceneTiming at point p, as the
// point labels show it. Points after the section's last key point take no
// play time: they read the section's whole time, never more.
double SectionSecondsAt(int p);

// Colours the mark of every point 0..100 on the current board (key point,
// section-start key point, plain point); on the editor also shows the button
// of every key point above 0 and hides those of plain points.
void ShowKeyFrameMarks();

}  // namespace kv
