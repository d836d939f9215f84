#pragma once
// A change over a database that stopped with its journal written, as a
// failing disk leaves it: every write to the database file itself fails
// (EIO), so the engine cannot roll back and the journal stays hot.
#include "store/SceneDatabase.h"

#include <QString>

#include <gtest/gtest.h>

namespace kv::test {

// Runs `change` over the open database `db` with its file's writes failing,
// copies the hot journal left beside it to `to` (over what lies there) and
// closes `db`.
::testing::AssertionResult CopyJournalOfAStoppedChange(SceneDatabase& db, const QString& change, const QString& to);

}  // namespace kv::test
