#pragma once
// The engine's own check of a whole database: "ok" when it finds nothing
// wrong, else every line it gives, joined by "|".
#include "store/SceneDatabase.h"

#include <QStringList>

namespace kv::test {

inline QString IntegrityCheck(SceneDatabase& db)
{
    SceneCursor c = db.Select(QStringLiteral("PRAGMA integrity_check"));
    QStringList lines;
    while (c.Next())
        lines << c.ValueAt(0).toString();
    return lines.join(u'|');
}

}  // namespace kv::test
