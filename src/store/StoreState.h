#pragma once
// State of the scene store: the two scene databases and the text of the last
// statement the store built.
#include "store/SceneDatabase.h"

#include <QString>

namespace kv {

inline SceneDatabase gUserDb;    // "PwData05.mdb", read and write
inline SceneDatabase gSampleDb;  // "PwData06.mdb", read only
inline QString gSqlText;         // last statement built by the store (for error handlers)

// Closes both databases and clears the store state (tests).
void ResetStoreState();

}  // namespace kv
