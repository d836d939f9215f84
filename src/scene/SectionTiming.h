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

// gSceneSeconds from a typed text (5 s for a non-number or 0, 1 s below 1,
// each with its message) and gPointSeconds for the section of the latest
// CalcSceneTiming.
void SetSceneTime(const QString& text);

// Colours the mark of every point 0..100 on the current board (key point,
// section-start key point, plain point); on the editor also shows the button
// of every key point above 0 and hides those of plain points.
void ShowKeyFrameMarks();

}  // namespace kv
