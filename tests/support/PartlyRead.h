#pragma once
// A stored scene of the user made one that is read only in part from now
// on (a stored value the scene cannot hold), and the words a read of it
// gives.
#include "platform/FileFailure.h"
#include "store/SceneLoad.h"
#include "store/StoreState.h"

#include <QString>

#include <vector>

namespace kv::test {

enum class BadValue { PointBeyondTheLast, TextForANumber, NumberBeyondItsField };

struct BadValueRow {
    BadValue bad;
    const char* name;
};
inline const std::vector<BadValueRow>& BadValues()
{
    static const std::vector<BadValueRow> rows = {
        {BadValue::PointBeyondTheLast, "a time point beyond the last"},
        {BadValue::TextForANumber, "text in a player's number field"},
        {BadValue::NumberBeyondItsField, "a number beyond a player's small field"},
    };
    return rows;
}

// False when the scene has no row to spoil.
inline bool MakeReadOnlyInPart(const QString& sceneId, BadValue bad = BadValue::PointBeyondTheLast)
{
    const QString firstMotionRow =
        QStringLiteral(" WHERE rowid = (SELECT rowid FROM PwData05Tbl06 WHERE trim(Scene_ID) = ? LIMIT 1)");
    switch (bad) {
    case BadValue::PointBeyondTheLast:
        gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl04(Scene_ID, PwData05Tbl04_dt001, PwData05Tbl04_dt002) "
                                    "VALUES(?, 150, 1)"),
                     {sceneId});
        return true;
    case BadValue::TextForANumber:
        return gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl06 SET PwData05Tbl06_dt007 = 'notanumber'") + firstMotionRow,
                            {sceneId})
               == 1;
    case BadValue::NumberBeyondItsField:
        return gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl06 SET PwData05Tbl06_dt010 = 99999") + firstMotionRow,
                            {sceneId})
               == 1;
    }
    return false;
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
