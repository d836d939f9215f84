/*
 * Builds and runs the queries that compare the header table PwData05Tbl01 with eight other tables
 * by Scene_ID, and writes a minimal header row. A table index picks the name, the statement is
 * composed as text and left in the shared gSqlText, and the cursor's rows are gathered as strings.
 * The header path works through the shared gSceneHeader: it is reset, filled and then inserted, so
 * the header held there before is replaced.
 */
#include "store/DbCheck.h"

#include "platform/Text.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/SceneSave.h"
#include "store/StoreState.h"

namespace kv {

const QStringList& DbCheckTables()
{
    static const QStringList t{QStringLiteral("PwData05Tbl02"), QStringLiteral("PwData05Tbl03"),
                               QStringLiteral("PwData05Tbl04"), QStringLiteral("PwData05Tbl05"),
                               QStringLiteral("PwData05Tbl06"), QStringLiteral("PwData05Tbl07"),
                               QStringLiteral("PwData05Tbl08"), QStringLiteral("Space")};
    return t;
}

QString DbCheckSql(int tableIndex, bool reverse)
{
    // The index must lie in 0..7, because at() does not tolerate one outside the list.
    const QString& t = DbCheckTables().at(tableIndex);
    if (reverse)
        return QStringLiteral("Select Scene_ID FROM PwData05Tbl01 WHERE  Scene_ID NOT IN (Select DISTINCT Scene_ID FROM ")
               + t + QStringLiteral(") ");
    return QStringLiteral("Select DISTINCT Scene_ID FROM ") + t
           + QStringLiteral(" WHERE  Scene_ID NOT IN (Select Scene_ID FROM PwData05Tbl01) ");
}

QStringList FindUnmatchedSceneIds(int tableIndex, bool reverse)
{
    gSqlText = DbCheckSql(tableIndex, reverse);
    QStringList ids;
    SceneCursor c = gUserDb.Select(gSqlText);
    while (c.Next())
        ids << c.Value(QStringLiteral("Scene_ID")).toString();
    return ids;
}

void CreateBareSceneHeader(const QString& sceneId, const QString& name, const QString& theme, bool strategy)
{
    NewSceneHeader();
    SceneHeader& h = gSceneHeader;
    h.Scene_ID = PadTo(Trim(sceneId), 35);
    h.dt023 = PadTo(Trim(name), 60);
    h.dt032 = PadTo(Trim(theme), 40);
    h.dt033 = PadTo(Trim(theme), 250);
    h.Game_ID = PadTo(QStringLiteral("Game") + gInstallationId
                          + (strategy ? QStringLiteral("Tboard") : QStringLiteral("Tactics")),
                      35);
    h.dt024 = PadTo(strategy ? QStringLiteral("テーマ　作戦図の作成") : QStringLiteral("テーマ　戦術分析の作成"), 60);
    // ThemeDataLoad takes this field as gSceneSeconds: 1.0 for a strategy board, 5.0 for tactics.
    h.dt007 = strategy ? 1.0 : 5.0;
    h.dt001 = 1;
    h.dt002 = 1.0f;
    InsertNewSceneHeader();
}

}  // namespace kv
