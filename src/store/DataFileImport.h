#pragma once
// Reading a scene data file into a new scene of the user database.
//
// The file is read and checked whole before anything else happens: the
// header test, then every record (record codes, eight fields, numbers in
// their field's range, player numbers 1..17, point numbers 0..100, slot,
// area and link indexes, non-zero scaling factors, characters). A file with
// any fault is refused with a message naming the line, and neither the
// current scene nor a database has been touched.
#include "store/SceneDataFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kv {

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

}  // namespace kv
