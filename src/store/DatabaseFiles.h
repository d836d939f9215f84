#pragma once
// The engine's file layer for the program's databases: the platform's own,
// kept to the program's own files, and telling where a step on a file
// failed.
//
// Every call is passed on as the engine made it: a write reaches the file
// in its call, and its failure is that call's answer, so the engine always
// knows which write was lost.
//
// A database, its journal and every other file the engine opens beside it
// by name must be a regular file at that very name, with that name alone.
// A symbolic link there (one that leads nowhere too) is never followed, a
// named pipe, folder or device is never opened or waited on, and a file
// that has another name too (a hard link) is never opened for writing: the
// opening fails at once. A write-ahead log or its shared memory file beside
// a database is never opened: the program keeps none, so one found there is
// not its own. A change of a database is begun only while its name still
// leads to the very file opened (a regular file with one name).
//
// A journal is rolled into a database file, or deleted, only where it was
// written for the content the file holds (store/JournalContent.h): a
// backup copied over the database, another program's journal, or a
// journal whose database was replaced, is neither rolled in nor deleted
// (refused and named); a database and its own journal put back together
// are rolled in, wherever and whenever their files were made. A journal the
// engine would not roll in (empty, its header unfinished) is left to it.
//
// A change is written only into the file as the connection's own steps
// left it (its size and header, with the change counter and the note of
// the change that wrote it): looked at as each step of the change's commit
// begins to write the database (after each sync of its journal), so that
// when another program wrote into it meanwhile (a backup copied over it in
// place) the change's write fails, and at its end, so that a change that
// ended (its journal deleted) while that happened is told as not in the
// file at the name. A file that cannot be read there is never taken for
// another program's: a write that cannot be checked fails, told as a read
// of the database that failed; a change whose writes all went through is
// stored.
//
// Each failure and refusal is noted (platform/FileFailure.h) with the file
// the step was on and the system's error.
#include <QString>

#include <cstdint>
#include <functional>

struct sqlite3;

namespace kv {

// Makes this file layer the engine's default (once; later calls do
// nothing). Connections opened afterwards use it.
void UseDatabaseFileLayer();

// The file a connection's main database was opened as (device and inode);
// false when the connection does not use this layer.
bool OpenedDatabaseFile(sqlite3* handle, std::uint64_t* device, std::uint64_t* inode);
// How many writes and truncations the connection passed on to its main
// database's file: a statement that stored a change wrote it.
std::uint64_t DatabaseFileWrites(sqlite3* handle);
// Whether the connection's last commit, told as failed, stored its change
// all the same: only the sync of the database's folder after the journal's
// removal failed (noted, with FileFailure::stored). Asked once: the answer
// is cleared.
bool TakeChangeStoredNotLasting(sqlite3* handle);
// Whether another program wrote the main database's file since the
// connection's own last step, or put another file at its name: its size or
// its header (with the change counter and the note of the change that
// wrote it) are not as the connection left them. A change of its times or
// status alone (a touch; its rights, owner, links or attributes) is none:
// the engine then reads the file's pages again (a copy of the same size and
// header written over it with its time set back shows only there). A file
// that cannot be read is not taken for another's: the engine reads its
// pages again and meets the cause. False when the connection does not use
// this layer. Only between statements.
bool DatabaseFileChangedSinceLastStep(sqlite3* handle);
// The system's error that made the platform open the main database for
// reading only when it was asked to open it for writing too (its rights, a
// read-only drive); 0 when it was not.
int DatabaseOpenedReadOnlyBecause(sqlite3* handle);
// The same for the database file last opened on this thread when it is the
// one at path (a file the engine opens for a connection of its own, such as
// the copy a VACUUM INTO writes); 0 otherwise.
int LastOpenedReadOnlyBecause(const QString& path);

// The file of the first failure since ForgetRefusedDatabaseFile (on this
// thread) when it was a refusal of what lay at a name (no file, a file with
// another name, a file the program never makes); else empty.
QString RefusedDatabaseFile();
void ForgetRefusedDatabaseFile();
// Notes that something that is no file lies at path.
void NoteRefusedDatabaseFile(const QString& path);
// The words for the user about the first failure of any kind
// (FileFailureWords), preceded by a blank line; empty when none was noted.
QString RefusedDatabaseFileWords();

// Tests: the nth write, sync or truncation of a database file from now on
// (1 for the next) fails with the system's error (ENOSPC for a full disk,
// EIO for an input/output error) without touching the file; with persist,
// every later one fails too until the fault is set again or cleared (n 0).
struct DatabaseFault {
    int n = 0;
    int error = 0;
    bool persist = false;
};
void SetDatabaseFaultForTest(const DatabaseFault& fault);
// Writes, syncs and truncations of database files since the start.
std::uint64_t DatabaseFileStepsForTest();
// Tests: the hook runs at each write, sync or truncation of a database file
// (after the fault above), with the file's name and the step, at each sync
// of a database's folder the layer makes (FolderSync, with the folder's
// name), and at each read of a database file or its journal (Read: the
// engine's, and the layer's own of a database's header); it answers 0 to
// let the step go on, or the system's error the step fails with, as the
// fault fails it. An empty hook takes it away.
enum class DatabaseStep { Write, Sync, Truncate, FolderSync, Read };
void SetDatabaseStepHookForTest(std::function<int(const QString& file, DatabaseStep step)> hook);

}  // namespace kv
