#pragma once
// Start-up state of the shell: folder and path globals (built once, read-only
// afterwards), start date, versions and the performance-counter values.
#include <QString>
#include <QtGlobal>

namespace kv {

inline constexpr const char* kProgramVersion = "4.00";

inline QString gProgramRoot;
inline QString gSystemFolder;
inline QString gTmpFolder;
inline QString gProgramDataFolder;
inline QString gSysTmpFolder;
inline QString gHelpFolder;
inline QString gHelpTmpFolder;
inline QString gAnimeDataFolder;
inline QString gDataRoot;
inline QString gDataFolder;
inline QString gDatabaseFolder;
inline QString gDataSysTmpFolder;
inline QString gDigitizeFolder;        // with a trailing "/"
inline QString gDigitizeDialogFolder;
inline QString gImageFolder;
inline QString gSampleDbTmpPath;
inline QString gUserDbPath;            // set by the database opening
inline QString gSampleDbPath;
inline QString gBaseUrl;

inline QString gStartDate;   // "yyyymmdd"
inline QString gStartTime;   // "hhmmss"
inline QString gHelpVersion = QStringLiteral("4.00");
inline QString gDataVersion = QStringLiteral("3.00");

inline qint64 gPerfFreq = 0;
inline qint64 gPerfCountStart = 0;
inline qint64 gPerfCountEnd = 0;
inline qint64 gPerfOverhead = 0;
// Running total of the current timed run (ticks; the gaze test keeps
// 0.0001 s units in it).
inline qint64 gPerfTotal = 0;

// Clears every path global (tests).
void ResetAppState();

}  // namespace kv
