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
// place of the user database in one step. No other connection may write
// meanwhile; when another connection holds the file (reading or writing)
// for longer than the lock wait, the compaction does not start. gUserDb is
// open again afterwards, also when a step failed (the opening is tried
// again a few times); a failure keeps the previous file and throws.
// Nothing happens when the user database file does not exist.
void CompactSceneDatabase();

// The compress button of the main menu: shows the size and asks; on Yes
// compacts and shows the new size. When the compaction did not run the user
// is told so (and when the database could not be opened again); a database
// held by another program ends there, any other failure then throws (the
// caller's guard reports it). No completion message follows a failure.
void CompressUserDatabase();

// Tests: how long the compaction waits for another connection's lock, in
// milliseconds (5 s by default; negative restores the default).
void SetCompactionLockWaitForTest(int milliseconds);

}  // namespace kv
