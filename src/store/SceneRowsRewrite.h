#pragma once
// Writes the detail rows of one scene of a database again, in place: while a
// rewrite is active, each row the row writers (store/RowIO.h) write to one of
// the scene's tables overwrites the next of the scene's stored rows of that
// table (in stored order) with every value of the new row; rows beyond the
// stored ones are inserted, and stored rows left over are deleted at Finish.
// The result holds the same rows, values and order as deleting the scene's
// rows and inserting them again, but the scene-id index and the table pages
// are not taken apart and built again. Use inside one transaction.
#include "store/RowLayout.h"
#include "store/SceneDatabase.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace kv {

class SceneRowsRewrite {
public:
    // Starts the rewrite of sceneId's rows of PwData05Tbl02..PwData05Tbl08
    // and Space in db. A table whose columns in the file are not those the
    // program writes has its rows of the scene deleted here instead, and is
    // written by inserting. Throws on a database failure.
    SceneRowsRewrite(SceneDatabase& db, const QString& sceneId);
    ~SceneRowsRewrite();
    SceneRowsRewrite(const SceneRowsRewrite&) = delete;
    SceneRowsRewrite& operator=(const SceneRowsRewrite&) = delete;

    // Deletes the stored rows no written row took and ends the rewrite.
    void Finish();

    // The rewrite active on db, or null.
    static SceneRowsRewrite* ActiveFor(const SceneDatabase& db);

    // The statement that writes `row` as the next row of its table: the
    // table's INSERT, or an UPDATE of the next stored row that takes the same
    // value positions (the row's place is bound already). gSqlText gets the
    // statement's text.
    template <class Rec>
    SceneStatement NextRow(const RowLayout<Rec>& layout, const Rec& row, const QString* sceneIdValue)
    {
        if (!hasStoredRowLeft(*layout.table))
            return insertStatement(layout.insertSql);
        if (sceneIdValue)
            return updateStatement(*layout.table, *sceneIdValue);
        // Scene_ID is the first column of every detail table.
        const auto* member = std::get_if<QString Rec::*>(&layout.fields.front());
        const QString& v = row.**member;
        const ColumnDef& c = layout.table->columns.front();
        if (c.type == ColumnType::Text && v.size() != c.size)
            return updateStatement(*layout.table, PadTo(v, c.size));
        return updateStatement(*layout.table, v);
    }

    // Called with the number of rows the statement NextRow gave changed.
    // An UPDATE that keeps the stored Scene_ID changes no row when the
    // stored row holds the key in another form (blanks of another width);
    // the row is then written again, Scene_ID included, by the statement
    // returned here (its place bound already). Otherwise none.
    std::optional<SceneStatement> AgainWithSceneId(int changed);

    struct Impl;

private:
    bool hasStoredRowLeft(const TableDef& table) const;
    SceneStatement insertStatement(const QString& sql);
    SceneStatement updateStatement(const TableDef& table, const QString& sceneIdValue);
    std::unique_ptr<Impl> d;
};

}  // namespace kv
