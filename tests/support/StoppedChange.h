#pragma once
// A change over a database that stopped with its journal written, as a
// failing disk leaves it: every write to the database file itself fails
// (EIO), so the engine cannot roll back and the journal stays hot.
#include "store/SceneDatabase.h"

#include <QString>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <functional>

namespace kv::test {

// Runs `change` over the open database `db` with its file's writes failing,
// copies the hot journal left beside it to `to` (over what lies there) and
// closes `db`.
::testing::AssertionResult CopyJournalOfAStoppedChange(SceneDatabase& db, const QString& change, const QString& to);

// Runs `change` over the database at path in a child process, in one
// transaction, and ends the child in it, leaving its journal: at its
// atWrite-th write to the database file in the commit (its journal written
// and synced; page 1 is the first it writes), or with atWrite 0 before the
// commit, its page cache made small and let spill into the file (as
// another program's may).
::testing::AssertionResult KillInChange(const QString& path, const std::function<void(SceneDatabase&)>& change,
                                        int atWrite);

// A connection of another program: the engine's own file layer, which
// notes nothing in page 1 and marks no journal.
struct OtherProgram {
    sqlite3* handle = nullptr;
    explicit OtherProgram(const QString& path);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool exec(const QString& sql);
};

// A big-endian 32-bit field of a file's bytes (a database's or a journal's
// header).
std::uint32_t BigEndian32At(const QByteArray& bytes, qsizetype at);

}  // namespace kv::test
