#pragma once
// Window-free work of the digitiser's measured points and its two-picture
// comparison: the position text of a point in metres, the distance and
// direction of a pair, the slot of a pair in the scene's motion arrays, the
// copies between the photo being worked on and a stored row, the picture
// lists, the setting files, the half-size placement of a stored photo and
// the speed between two pictures.
#include <QString>
#include <QStringList>

#include <exception>

namespace kv {

// ---- Positions, distances and angles ------------------------------------------------

// "右："/"左：" and the metres along the pitch, "上："/"下：" and the metres
// across it, each "00.0" (a point on the centre counts as left and down).
QString PositionYoko(float X);
QString PositionTate(float Y);
// The position text: the up/down part, one blank, the right/left part.
QString StringPointData(float X, float Y);

// Distance in metres (single) and direction in degrees (single, just above
// 0 up to and including 360, counter-clockwise from +X) of the first point
// seen from the second.
struct PairMeasure {
    float distance = 0.0f;
    float angle = 0.0f;
};
PairMeasure MeasurePair(float x1, float y1, float x2, float y2);
// "##0.0".
QString MeasureText(float value);

// ---- Slots and rows ------------------------------------------------------------------------

// Slot 1..16 of pair i (0..3) of group g (0..3).
int MeasuredSlot(int group, int pair);

// Slots 1..16 of the photo being worked on into the row's point, and the
// stored records 0..16 of the row back (shown flag, x, y only).
void SavePointData(short row);
void RestorePointData(short row);

// The rows 0..100 without and with a photo path, as the picture lists show them.
QStringList RowsWithoutPhoto();
QStringList RowsWithPhoto();

// ---- Setting files -----------------------------------------------------------------------------

QString SettingFileReadQuestion();
QString SettingFileWriteQuestion();
// What the user is told when the setting file chosen cannot be read (none
// there, no right to read it, not a file), or cannot be written.
QString SettingFileNotReadMessage();
QString SettingFileNotWrittenMessage();
// What the user is told after ReadSettingFile failed with e:
// SettingFileNotReadMessage, then the file and the cause where e says them.
QString SettingFileReadFailure(const std::exception& e);
// What the user is told after WriteSettingFile failed: SettingFileNotWrittenMessage,
// then the file or folder and the cause.
QString SettingFileWriteFailure();

// Reads a setting file. The file is checked as a whole first: a file that is
// refused (the reader tells the user) leaves the table, its paths and every
// measured point as they were, and gives false. A file that passes replaces
// the table and the measured points: rows the file does not name are empty
// afterwards. A row whose placement (columns 17..22) or pitch-size step
// (column 26) does not fit a 16-bit whole number refuses the file. A file
// read here may later be deleted.
bool ReadSettingFile(const QString& path);
// Writes a setting file with the measured points; a file written here may
// later be deleted. False when it cannot be written.
bool WriteSettingFile(const QString& path);
// The question of the delete button: "デジタイズデータのファイルを削除しますか？"
// and, on the next line, the file it deletes.
QString SettingFileDeleteQuestion(const QString& path);
// The delete button: asks SettingFileDeleteQuestion; on Yes, deletes the
// file, but only a regular file that this run read or wrote as a setting
// file, and clears the table. True when the file was deleted. When such a
// file cannot be deleted (or something that is no file lies at its name
// now), the user is told "削除できませんでした。" with the file or folder
// and the cause, and the table stays.
bool DeleteSettingFile(const QString& path);
// Forgets which files were read or written (tests).
void ForgetSettingFiles();

// ---- Comparison ---------------------------------------------------------------------------------

// Where a stored row's photo lies on a half-size picture: the row's
// destination halved (rounded half to even) and its source size.
struct HalfPlacement {
    int left = 0, top = 0, width = 0, height = 0;
    int srcWidth = 0, srcHeight = 0;
};
HalfPlacement HalfPlacementOf(short row);

// Radius of the comparison's dots for the marker-size list index (-1 when
// nothing is chosen).
int CompareDotRadius(int listIndex);

// The speed of a point that moved the given distance in the typed time.
struct SpeedCheck {
    bool ok = false;
    QString message;   // the refusal when not ok
    float seconds = 0.0f;
};
SpeedCheck CheckSpeedTime(const QString& text);
// km/h and the 100-metre time, each "###0.0"; "0.0" twice for no distance.
struct SpeedTexts {
    QString kmh;
    QString hundred;
};
SpeedTexts SpeedOf(float distance, float seconds);

}  // namespace kv
