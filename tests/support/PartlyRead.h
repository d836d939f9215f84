#pragma once
// A stored scene of the user made one that is read only in part from now
// on, and the words a read of it gives.
#include "platform/FileFailure.h"
#include "store/SceneLoad.h"
#include "store/StoreState.h"

#include <QString>

namespace kv::test {

// A stored time point beyond the last: a value the scene cannot hold.
inline void MakeReadOnlyInPart(const QString& sceneId)
{
    gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl04(Scene_ID, PwData05Tbl04_dt001, PwData05Tbl04_dt002) "
                                "VALUES(?, 150, 1)"),
                 {sceneId});
}

// What a list's read of such a scene tells: read in part, the user
// database's data damaged (never a guess at another cause).
inline QString ReadInPartForAValueWords()
{
    ForgetFileFailure();
    NoteFileRefused(gUserDbPath, FileFailure::Kind::Damaged);
    const QString words = SceneNotReadMessage(gUserDbPath);
    ForgetFileFailure();
    return words;
}

}  // namespace kv::test
