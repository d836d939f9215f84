#pragma once
// The engine's file layer for the program's databases: the platform's own,
// with runs of back-to-back writes to a database file or its rollback
// journal gathered into one write. The engine writes a journal in pieces of
// a few bytes and one page each (three writes a page); a save of a whole
// scene would otherwise take about a thousand write calls.
//
// Nothing is reordered: a gathered run reaches the file before any other
// operation on that file or on its partner (the database for its journal,
// the journal for its database) is carried out, i.e. before every sync,
// read, size query, truncation, lock change and close, and before the other
// file of the pair is touched. The files hold the same bytes, synced at the
// same points, as without it.
//
// The layer also keeps the engine to the program's own files: a database,
// its journal and every other file the engine opens beside it by name must
// be a regular file at that very name. A symbolic link there (one that leads
// nowhere too) is never followed, and a named pipe, folder or device is
// never opened or waited on: the opening fails at once and the name is
// noted for the words the user is shown (RefusedDatabaseFile). So is the
// name of an open database where such a thing has taken the file's place
// when the engine is about to write to it (the engine refuses the write).
#include <QString>

#include <cstdint>

namespace kv {

// Makes the gathering file layer the engine's default (once; later calls do
// nothing). Connections opened afterwards use it.
void UseGatheredWrites();

// Write calls that reached the platform's file layer, and writes handed to
// the gathering layer, since the start (for tests).
struct GatheredWriteCounts {
    std::uint64_t handed = 0;
    std::uint64_t issued = 0;
};
GatheredWriteCounts GatheredWriteCountsNow();

// The last file the layer (or a database opening) refused on this thread
// because no regular file lies at its name; empty when none since
// ForgetRefusedDatabaseFile.
QString RefusedDatabaseFile();
void ForgetRefusedDatabaseFile();
void NoteRefusedDatabaseFile(const QString& path);
// The words for the user about that file (NotAFileMessage), each line
// preceded by a blank line; empty when none was refused.
QString RefusedDatabaseFileWords();

}  // namespace kv
