#pragma once
// Row operations of the digitise table that the boards' photo work uses:
// restoring a row's mapping, placement and stored pitch view, and deleting
// the current scene's digitise data file.
#include <QString>

namespace kv {

// Stores the current photo state in the row: both coefficient sets, the
// photo placement (destination and source sizes), the pitch-size step, the
// zoom, the four correspondence pairs and the photo path (as it stands);
// the pitch view goes to row 101 (length, width, ratio, scale, centre).
// Columns 0, 23..25, 28..30 and 47..50 of the row are left as they are.
void DigitizeRowSave(short row);

// Every column of the row 0 (column 0 too) and its photo path empty: the
// point keeps no photo mapping, so a cancelled key point does not come back
// from the digitise file.
void DigitizeRowClear(short row);

// Both coefficient sets and the four correspondence pairs of the row.
void DigitizeRowLoadCalib(short row);

// The row's mapping and pairs, the photo placement (destination and source
// sizes), the pitch-size step and the zoom; then, when row 101 holds a stored
// pitch of more than 1 m each way, that pitch's size, ratio, scale and
// centre. The photo path and the photo mode are the callers'. Values that do
// not fit a 16-bit field raise an overflow error.
void DigitizeRowLoad(short row);

// The digitise data file of a scene: the digitise folder, the trimmed
// scene id, "Digitize.csv". Empty when the id is empty, holds a control
// character or would lead out of the folder.
QString DigitizeFilePathOf(const QString& sceneId);

// Asks "デジタイズデータのファイルを削除しますか？" (Yes/No). On Yes, deletes the
// digitise file of the current scene, but only when the given path is that
// file (rebuilt from the scene id, inside the digitise folder); a file that
// is already gone counts as deleted. After a deletion the digitise table is
// cleared and the remembered file path (gDigitizeFilePath) forgotten.
// True when the file is gone and the table cleared; false on No and
// when the path is not the scene's own file or cannot be deleted (nothing is
// changed then).
bool DigitizeFileDelete(const QString& path);

}  // namespace kv
