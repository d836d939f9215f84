#pragma once
// Downloads from the maker's download area: the sample scene database between
// its two check files, the help text file, and the start of the program
// update. A download is staged under a temporary name and installed only
// after every check passed. The window-side steps (disabling the menu, the
// "受信中" caption) stay with the menu; these functions do the rest.
#include <QString>

namespace kv {

// Downloads "PwData06.mdb" with its check files and installs it. interactive
// 1 shows the outcome in a box, 0 shows nothing. Returns -1 when the new
// database was installed (gDataVersion then holds and has stored its
// version), 0 otherwise. Errors are logged under "f0100-" "0110-".
short DownloadSampleData(short interactive);

// The sample-data "更新" button: the sample database closed, downloaded
// interactively, opened again (the new one, or the old one when it is still
// there); lblDataUse shows the new version. Returns the download's result.
short SampleDataUpdate();

// Fetches the help file into gHelpTmpFolder (emptied first). Returns 1 when
// the fetch ended (the server may not have had the file), -1 after an error.
short HelpGetProc();

// The help download with its check and message; installs the file into
// gHelpFolder and sets gHelpVersion when it passed. Returns true when installed.
bool DownloadHelpFiles();

// The help "更新" button: DownloadHelpFiles, then lblHelpUse shows gHelpVersion.
void HelpDataUpdate();

// The updater program, by its absolute path: it is installed beside the main
// program file.
QString UpdaterPath();
// Tests: the folder the updater is taken from; an empty text restores the
// folder of the running program.
void OverrideUpdaterFolder(const QString& folder);

// The program "更新" button: asks, tells, starts the updater, closes both
// databases and ends the program. Returns false when the user declined or the
// updater could not be started (then the program goes on).
bool ProgramUpdateStart();

}  // namespace kv
