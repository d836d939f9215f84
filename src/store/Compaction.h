#pragma once
// Compaction of the user scene database through the temporary file
// "Work.MDB" in the database folder.
#include <QString>
#include <QtGlobal>

#include <functional>

namespace kv {

// The size shown to the user: bytes / 1,000,000 rounded half to even.
long long DatabaseSizeMegabytes(qint64 bytes);

// Compacts gUserDbPath into "Work.MDB", checks the compacted file (it opens
// and holds every table with every row of the original), then puts it in
// place of the user database in one step. No other connection may write
// meanwhile; when another connection holds the file (reading or writing)
// for longer than the lock wait, the compaction does not start. Something
// that is no file (a folder, pipe, device or link) at the database's name
// or at a name the engine keeps beside it stops the compaction before
// gUserDb closes; at "Work.MDB" a file, pipe or link goes (a link never
// followed) and a folder stops it the same way. Where the file system can
// swap two names, the previous file is kept until the compacted one is
// open in its place, and put back when that fails.
// gUserDb is open again afterwards, also when a step failed (the opening is
// tried again a few times); a failure keeps the previous file and throws.
// Nothing happens when nothing lies at the user database's name.
void CompactSceneDatabase();

// The compress button of the main menu: shows the size and asks; on Yes
// compacts and shows the new size. When the compaction did not run the user
// is told so, with the file that stopped it and what to do (and when the
// database could not be opened again); something that is no file at the
// database's name is told without asking. A database held by another
// program ends there; any other failure then throws (the caller's guard
// writes it to the log). No completion message follows a failure.
void CompressUserDatabase();

// Tests: how long the compaction waits for another connection's lock, in
// milliseconds (5 s by default; negative restores the default).
void SetCompactionLockWaitForTest(int milliseconds);
// Tests: runs right after the compacted file took the database's name,
// before it is opened (an empty function: nothing).
void SetCompactionReplacedHookForTest(std::function<void()> hook);

}  // namespace kv
