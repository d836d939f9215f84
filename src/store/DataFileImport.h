#pragma once
// Reading a scene data file into a new scene of the user database.
//
// The file is read and checked whole before anything else happens: its size
// (a file above the cap is not read whole), the header test, then every
// record (record codes, eight fields, numbers in their field's range, player
// numbers 1..17, point numbers 0..100, slot, area and link indexes, non-zero
// scaling factors, characters, positions, control points and sizes within
// reach of the pitch, and scene and section play times within what the
// boards take). What the export would not write back is refused too,
// so that an accepted file exports to one that reads back the same: a key
// flag other than 1, a record of a point that is no key point, a curve record
// without its curve flag. A file with any fault is refused with a message
// naming the line, and neither the current scene nor a database has been
// touched.
#include "store/SceneDataFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kv {

class GridCells;

// What opening a data file needs of the list window that asks for it (the
// data selection window and the strategy-diagram data list).
class DataFileListWindow {
public:
    virtual ~DataFileListWindow() = default;
    // grdScene, the scene grid.
    virtual GridCells& SceneGrid() = 0;
    // txtScene and txtKadai: name and subject.
    virtual void SetSceneText(const QString& text) = 0;
    virtual void SetKadaiText(const QString& text) = 0;
    // txtExp(0..4) and txtInf(0..4).
    virtual void SetExpText(int index, const QString& text) = 0;
    virtual void SetInfText(int index, const QString& text) = 0;
    // Makes fraScene and fraPitch visible.
    virtual void ShowSceneFrames() = 0;
};

// The largest data file that is opened. A scene's file is well under 2 MB
// even with every text at its full width; a larger file is refused before it
// is read whole.
inline constexpr qint64 kDataFileByteCap = 8 * 1024 * 1024;

// A data file that was read whole and found sound; applying it cannot fail.
struct DataFileImage {
    QList<DataFileRecord> records;
};

// Header test of the first record (F0..F3) for the current area
// (gMenuArea "Senjutu" takes "Tactics" files, "Sakusen" takes "Tboard"
// files). Returns 0 when the file may be opened, -1 when it was refused; a
// refusal has shown its message ("コルヴァンタ", OK).
short CheckDataFileHeader(const QString& path);
short CheckDataFileHeaderBytes(const QByteArray& bytes);

// Reads and checks the whole file. Changes nothing; on a fault *fault says
// which line and why.
bool ReadDataFile(const QString& path, DataFileImage* image, DataFileFault* fault);
bool ReadDataFileBytes(const QByteArray& bytes, DataFileImage* image, DataFileFault* fault);

// Applies a checked file to the current scene (which the caller has made a
// new scene with reset tables): new Scene_ID, Game_ID and player ids, every
// record in file order, then the marker size class, scene seconds, the next
// scene number and the current selection's category key and theme list.
// Texts are cleaned as typed texts are. Returns 0.
short ImportDataFile(const DataFileImage& image);

// Asks the new scene's name (title by area, default the imported name),
// again while the answer is blank, and saves the scene at once as a new scene
// of the user database. Returns 0 when the scene was saved; -1 when the user
// cancelled the question (nothing saved) or the save failed (its message has
// been shown).
short AskSceneName(const DataFileImage& image);

// Opens a data file as a new scene: header test, whole-file check, then the
// current scene is reset, filled from the file, named and saved; the window
// gets a grid row and the scene's texts; the motion is recomputed. Returns 1
// when the scene was read and saved; 0 otherwise, and then the current scene
// is what it was before and nothing has been saved.
short OpenDataFile(DataFileListWindow& form, const QString& path);

}  // namespace kv
