#pragma once
// Maintenance checks of the user scene database: identifiers whose detail
// rows have no header row (or, reversed, header rows without any row in a
// detail table), and a bare header row for such an identifier.
#include <QString>
#include <QStringList>

namespace kv {

// The eight detail tables in the order of the check window's buttons.
const QStringList& DbCheckTables();
// The statement of one check; table index 0..7 of DbCheckTables().
QString DbCheckSql(int tableIndex, bool reverse);
// Runs the check on gUserDb and returns the identifiers, as stored.
QStringList FindUnmatchedSceneIds(int tableIndex, bool reverse);

// Writes a bare header row for the id (a new header with the given name and
// theme word, a strategy diagram or a tactics scene), without detail rows.
// An id that already has a header row is refused (AppError err::Duplicate).
void CreateBareSceneHeader(const QString& sceneId, const QString& name, const QString& theme, bool strategy);

}  // namespace kv
