#pragma once
// The digitise data file: the text file in which a scene's digitise table
// travels (per scene "<Scene_ID>Digitize.csv" in the digitise folder) and in
// which the digitiser keeps its settings with the measured points.
//
// Code page 932, one record a line, every field between double quotes, lines
// ended by CR LF. Records (field 1 the code):
//   "10"  maker word, product word, "PitchImage", scene name, Scene_ID
//   "20"  row, photo path of the row
//   "30"  row, columns 0..25 of the row
//   "40"  row, columns 26..50 of the row
//   "50", "51", "52"  row (point), shown flag / x / y of team-1 players 1..16
//   "60", "61", "62"  the same for team 2
//   "91"  the mark of the scene save the file belongs to (written by a scene
//         save only; a reader that does not know the code skips both fields)
//   "90"  the same, as earlier versions wrote it: a mark of the detail rows
//         only
#include "platform/AppError.h"
#include "platform/FileFailure.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kv {

// Writes the file: the header, then every row 0..100 whose trimmed photo path
// is longer than 4 characters and always row 101 (the pitch view), each as
// "20", "30", "40"; with flag 1 also the measured points of the point rows.
// On point rows, columns 29 and 30 above 2 become 0, in the table too.
// A photo path is written as it stands: one that the file cannot hold so
// (a control character, a double quote, a character code page 932 lacks)
// is refused and nothing is written (FileFailure::Kind::NameNotRecordable
// noted, an error raised); in other texts double quotes and control
// characters become blanks. Written through the safe save; an existing
// file is replaced. Returns 1; a file that cannot be written raises an
// error.
int WritePitchImageFile(const QString& path, int flag);
// The same at a name the program makes itself (the stage of a scene's save,
// SafeWriteOwnFile): a link there is refused, never followed.
int WriteOwnPitchImageFile(const QString& path, int flag);

// Reads the file into the digitise table, its photo paths, the key flags of
// the points that have a row "30" and the measured points. The table is not
// cleared first (the callers do that). The whole file is checked before
// anything changes: it must begin with the header (maker word, product word
// and "PitchImage", letter case included), every known record must stand on
// its own line with its exact field count, a row within the table,
// numbers that are numbers and a photo path the writer would write (no CR,
// line break or other control character inside the quotes). A file that fails is refused as a whole with
// "ファイルが正しくありません。" and -1, and nothing changes. Records with
// other codes are skipped field by field. A file larger than
// kDigitizeFileMaxBytes is refused unread with kDigitizeFileTooLargeMessage
// and -1. Returns 1 after reading the file; a file that cannot be opened
// raises an error.
int ReadPitchImageFile(const QString& path);
// The same on the bytes of a file already read.
int ReadPitchImageBytes(const QByteArray& bytes);
// Whether ReadPitchImageBytes would read the bytes (rather than refuse
// them); nothing changes and nothing is shown.
bool PitchImageBytesReadable(const QByteArray& bytes);
// Writes a digitise file that holds the header and no row at all: the file
// of a scene save without photos, read as such. path is the stage of a save,
// a name of the program's own: a link there is refused, never followed.
void WriteEmptyPitchImageFile(const QString& path);

// The largest digitise or setting file that is read: far above anything this
// program writes (about 0.4 MB for a full table with measured points).
inline constexpr qint64 kDigitizeFileMaxBytes = 16 * 1024 * 1024;
// Shown when a file is refused for its size.
inline const QString kDigitizeFileTooLargeMessage =
    QStringLiteral("ファイルが大きすぎるため読み込めませんでした。");

// The bytes of a digitise file, at most kDigitizeFileMaxBytes; nullopt when
// the file is larger. A file that cannot be opened raises an error
// (DigitizeFileNotRead).
std::optional<QByteArray> ReadDigitizeFileBytes(const QString& path);
// A digitise or setting file that could not be read: Words() names the file
// and what the system said there.
class DigitizeFileNotRead : public AppError {
public:
    DigitizeFileNotRead(int number, const QString& description, const QString& path, int error)
        : AppError(number, description), m_path(path), m_error(error) {}
    QString Words() const { return FileNotReadWords(m_path, m_error); }

private:
    QString m_path;
    int m_error;
};

// The record that marks the save a digitise file belongs to (SceneSaveMark),
// as one line.
QByteArray DigitizeSaveMarkLine(const QString& mark);

// The save mark of a digitise file.
struct DigitizeSaveMark {
    enum Kind {
        None,   // no mark: a setting file, or a file of a version before marks
        Rows,   // "90": a mark of the detail rows only (SceneRowsMark)
        Save,   // "91": a mark of the whole save (SceneSaveMark)
    };
    Kind kind = None;
    QString value;
};
// The save mark in the bytes of a digitise file (the last one when there are
// several; "91" before "90").
DigitizeSaveMark DigitizeSaveMarkOf(const QByteArray& bytes);

// Makes the scene store load and save digitise files through the two above.
void InstallDigitizeFileHooks();

}  // namespace kv
