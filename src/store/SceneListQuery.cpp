/*
 * Grows a WHERE text and its list of bound values side by side in gSceneListWhere, then hands both
 * to a key or header loader. For one selection the same pair first drives updates that rewrite the
 * flag column dt051, which the query then tests. Each ? takes the next value, so text and values
 * must be extended together and in the same order.
 */
#include "store/SceneListQuery.h"

#include "platform/Text.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneHeaderRows.h"
#include "store/StoreState.h"
#include "store/LikePattern.h"
#include "scene/ThemeCatalogue.h"

namespace kv {

namespace {

const QString kLikeTail = QStringLiteral(" LIKE ? ESCAPE '\\'");

void AppendLike(SqlWhere& where, const QString& column, const QString& pattern)
{
    where.text += QStringLiteral(" AND ") + column + kLikeTail;
    where.values.append(pattern);
}

SqlWhere SceneKindWhere()
{
    SqlWhere where;
    where.text = QStringLiteral(" WHERE Game_ID") + kLikeTail;
    where.values.append(LikeFromWildcard(SceneKindSuffix()));
    return where;
}

}  // namespace

void SceneListSqlMake(short sample, bool keysOnly)
{
    // Any other menu area leaves gSceneListWhere as it stands, and that selection is run again.
    if (gMenuArea == QStringLiteral("Senjutu")) {
        gSceneListWhere = SceneKindWhere();
        // A negative number not handled below, such as -2, adds no condition beyond the scene
        // kind.
        if (gThemeNo >= 0) {
            AppendLike(gSceneListWhere, QStringLiteral("PwData05Tbl01_dt033"), LikeContaining(gSelThemeList));
        } else if (gThemeNo == -1) {
            // Blank words are skipped; when both are filled, a scene must match both.
            if (!Trim(gSearchName).isEmpty())
                AppendLike(gSceneListWhere, QStringLiteral("PwData05Tbl01_dt023"), LikeContaining(gSearchName));
            if (!Trim(gSearchSubject).isEmpty())
                AppendLike(gSceneListWhere, QStringLiteral("PwData05Tbl01_dt024"), LikeContaining(gSearchSubject));
        } else if (gThemeNo == -3) {
            // Must run before the dt051 condition is appended: with it, the reset would reach only
            // rows already 0 and outdated 1s would stay.
            SceneFlagReset(gSceneListWhere);
            gSceneListWhere.text += QStringLiteral(" AND PwData05Tbl01_dt051 = 0 ");
        }
    } else if (gMenuArea == QStringLiteral("Sakusen")) {
        gSceneListWhere = SceneKindWhere();
    }
    const QString where = gSceneListWhere.text + QStringLiteral(" ORDER BY PwData05Tbl01_dt002 ");
    // The sample database gets full headers even when keysOnly is set.
    if (keysOnly && sample == 0)
        LoadSceneListKeys(where, gSceneListWhere.values);
    else
        LoadSceneHeaders(where, sample, gSceneListWhere.values);
}

void SceneFlagReset(SqlWhere& where)
{
    gUserDb.Exec(QStringLiteral("Update PwData05Tbl01 Set PwData05Tbl01_dt051 = 0 ") + where.text, where.values);
    // Each pass only raises flags, so the order of the themes does not matter.
    for (short n : ThemeNumbers())
        SceneFlagSet(n, where);
}

void SceneFlagSet(short n, SqlWhere& where)
{
    const TermRec& term = gTermTable[n];
    if (TermFlagFor(term, gGameCategory) != 1)
        return;
    // Works on a copy, since the key left in the caller's list would give the next theme's
    // statement one value too many.
    QVariantList values = where.values;
    values.append(LikeContaining(Trim(term.TermKey)));
    gUserDb.Exec(QStringLiteral("Update PwData05Tbl01 Set PwData05Tbl01_dt051 = 1 ") + where.text +
                     QStringLiteral(" AND PwData05Tbl01_dt033") + kLikeTail,
                 values);
}

}  // namespace kv
