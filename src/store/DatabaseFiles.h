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
// A journal the engine made for a database file belongs to that file: when
// a change that failed left it beside the name and another file was put at
// the name since, the journal is neither rolled into that file nor deleted
// (refused and named) until its own file is back at the name or the journal
// is gone. Within a run only: what the journals were made for is not kept
// from one run to the next.
//
// A journal the run did not make, found beside a database the run has
// read already (another program's, or a copy someone put there), is
// neither rolled into it nor deleted either: refused and named. Only a
// journal found where the run begins to use a name (TakeUpJournalFoundAt)
// is rolled in, as the one a run before left.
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

// The database at path is taken up as at the start: a journal found beside
// it at its next read is rolled into it.
void TakeUpJournalFoundAt(const QString& database);

// The file a connection's main database was opened as (device and inode);
// false when the connection does not use this layer.
bool OpenedDatabaseFile(sqlite3* handle, std::uint64_t* device, std::uint64_t* inode);
// How many writes and truncations the connection passed on to its main
// database's file: a statement that stored a change wrote it.
std::uint64_t DatabaseFileWrites(sqlite3* handle);
// Whether the main database's file, as its name leads to it now (its
// size, and the time its data or status last changed (ctime) in seconds
// and nanoseconds), changed since the connection's own last step on it:
// another program wrote it (a copy written over it in place, say, even one
// that kept its size and set its modification time back). False when the
// connection does not use this layer.
bool DatabaseFileChangedSinceLastStep(sqlite3* handle, std::int64_t size, std::int64_t changedSeconds,
                                      std::int64_t changedNanoseconds);
// The system's error that made the platform open the main database for
// reading only when it was asked to open it for writing too (its rights, a
// read-only drive); 0 when it was not.
int DatabaseOpenedReadOnlyBecause(sqlite3* handle);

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
// (after the fault above), with the file's name and the step; it answers 0
// to let the step go on, or the system's error the step fails with, as the
// fault fails it. An empty hook takes it away.
enum class DatabaseStep { Write, Sync, Truncate };
void SetDatabaseStepHookForTest(std::function<int(const QString& file, DatabaseStep step)> hook);

}  // namespace kv
