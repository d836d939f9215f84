#pragma once
// Compaction of the user scene database through the temporary file
// "Work.MDB" in the database folder.
#include <QString>
#include <QtGlobal>

namespace kv {

// The size shown to the user: bytes / 1,000,000 rounded half to even.
long long DatabaseSizeMegabytes(qint64 bytes);

// Compacts gUserDbPath into "Work.MDB", checks the compacted file (it opens
// and holds every table with every row of the original), then puts it in
// place of the user database in one step. gUserDb is open again afterwards,
// also when a step failed; a failure keeps the previous file and throws.
// Nothing happens when the user database file does not exist.
void CompactSceneDatabase();

// The compress button of the main menu: shows the size and asks; on Yes
// compacts and shows the new size. A failed compaction throws (the caller's
// guard reports it) and shows no completion message.
void CompressUserDatabase();

}  // namespace kv
