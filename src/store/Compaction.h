#pragma once
// Compaction of the user scene database through the temporary file
// "Work.MDB" in the database folder.
#include "platform/FileFailure.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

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
// The compacted file takes the database's name only from the file the
// compaction read, holding what it held when it was read, and only that
// file and the one the compaction made are removed: a file another program
// put at the database's name meanwhile (a backup moved in) or wrote into it
// stays there as it is, and the compaction fails as one replaced meanwhile
// (also when that happened once the compacted file was in place).
// Only the file the compaction made takes the database's name: when
// another program put another file at "Work.MDB" meanwhile, that one is put
// back there and the database back at its name (where the names can change
// places), and the compaction fails as one refused by what lies at
// "Work.MDB" (a file the program never makes).
// Nothing happens when nothing lies at the user database's name.
// Returns what stood in the way when the previous database, kept at
// "Work.MDB" until the compacted one was open, could not be removed
// afterwards (the compaction itself is done); nullopt otherwise.
std::optional<FileFailure> CompactSceneDatabase();

// The compress button of the main menu: shows the size and asks; on Yes
// compacts and shows the new size. When the compaction did not run the user
// is told so, with the file that stopped it and what to do (and when the
// database could not be opened again); something that is no file at the
// database's name, or a file the compaction refuses (an empty file, another
// program's database), is told without asking. A database held by another
// program, or replaced at its name meanwhile, ends there; any other failure
// then throws (the caller's guard writes it to the log). No completion
// message follows a failure.
void CompressUserDatabase();

// Tests: how long the compaction waits for another connection's lock, in
// milliseconds (5 s by default; negative restores the default).
void SetCompactionLockWaitForTest(int milliseconds);
// Tests: runs right after the compacted file took the database's name,
// before it is opened (an empty function: nothing).
void SetCompactionReplacedHookForTest(std::function<void()> hook);
// Tests: runs right after the compacted file was made and checked at
// "Work.MDB", before it takes the database's name (and before the look at
// what lies at that name).
void SetCompactionMadeHookForTest(std::function<void()> hook);
// Tests: runs right after the compacted file took the database's name (in
// the exchange of the two names, or the rename), before what lies at either
// name is looked at again.
void SetCompactionExchangedHookForTest(std::function<void()> hook);

}  // namespace kv
