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

}  // namespace kv
