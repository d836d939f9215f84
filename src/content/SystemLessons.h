#pragma once
// Built-in eleven-a-side team-system lessons. Each lesson has a header
// procedure (registration), a build procedure (builds when the current
// Scene_ID is its key) and parameterless parts that make only builder calls,
// so other content can run them one by one (also in the builder's append mode).

namespace kv {

// "System01": six representative systems in turn.
void System01HeaderSet();
void System01DataMake();
void System01Notes();
void System01TimeKeys();
void System01BallTrack();
void System01Team1Moves();
void System01Team2Moves();

// "System44201": the 4-4-2 in three types; the default formation.
void System44201HeaderSet();
void System44201DataMake();
void System44201Notes();
void System44201Team1Roster();
void System44201Team2Roster();
void System44201TimeKeys();
void System44201BallTrack();
void System44201Team1Moves();
void System44201Team2Moves();

// "System431201": the 4-3-1-2.
void System431201HeaderSet();
void System431201DataMake();
void System431201Team1Roster();
void System431201Team2Roster();
void System431201TimeKeys();
void System431201BallTrack();
void System431201Team1Moves();
void System431201Team2Moves();

// "System25301": the 2-5-3.
void System25301HeaderSet();
void System25301DataMake();
void System25301Team1Roster();
void System25301Team2Roster();
void System25301TimeKeys();
void System25301BallTrack();
void System25301Team1Moves();
void System25301Team2Moves();

// "System35201": the 3-5-2.
void System35201HeaderSet();
void System35201DataMake();
void System35201Team1Roster();
void System35201Team2Roster();
void System35201TimeKeys();
void System35201BallTrack();
void System35201Team1Moves();
void System35201Team2Moves();

// "System34301": the 3-4-3 in four sections.
void System34301HeaderSet();
void System34301DataMake();
void System34301Team1Roster();
void System34301Team2Roster();
void System34301TimeKeys();
void System34301BallTrack();
void System34301Team1Moves();
void System34301Team2Moves();

// "Basic44202": the 4-4-2 model board of the strategy board (team 1 only);
// built by key by the strategy-board dispatch, no key test of its own.
void Basic44202DataMake();
void Basic44202Team1Roster();


// "System36101": the 3-6-1 formation scene; no header, built by key only.
void System36101DataMake();
void System36101Team1Roster();
void System36101Team2Roster();
void System36101TimeKeyBall();
void System36101Team1Moves();
void System36101Team2Moves();

// "System42401": the 4-2-4 formation scene; no header. Its build does not run
// its time keys; the merged strategy board does.
void System42401DataMake();
void System42401Team1Roster();
void System42401Team2Roster();
void System42401TimeKeys();
void System42401BallTrack();
void System42401Team1Moves();
void System42401Team2Moves();

// "System43301": the 4-3-3; key points and ball in one part.
void System43301HeaderSet();
void System43301DataMake();
void System43301Team1Roster();
void System43301Team2Roster();
void System43301TimeKeyBall();
void System43301Team1Moves();
void System43301Team2Moves();

// "System423101": the 4-2-3-1.
void System423101HeaderSet();
void System423101DataMake();
void System423101Team1Roster();
void System423101Team2Roster();
void System423101TimeKeys();
void System423101BallTrack();
void System423101Team1Moves();
void System423101Team2Moves();

// "SystemPyramid01": the Pyramid (2-3-5).
void SystemPyramid01HeaderSet();
void SystemPyramid01DataMake();
void SystemPyramid01Team1Roster();
void SystemPyramid01Team2Roster();
void SystemPyramid01TimeKeys();
void SystemPyramid01BallTrack();
void SystemPyramid01Team1Moves();
void SystemPyramid01Team2Moves();

// "SystemWM01": the WM in four sections.
void SystemWM01HeaderSet();
void SystemWM01DataMake();
void SystemWM01Team1Roster();
void SystemWM01Team2Roster();
void SystemWM01TimeKeys();
void SystemWM01BallTrack();
void SystemWM01Team1Moves();
void SystemWM01Team2Moves();
}  // namespace kv
