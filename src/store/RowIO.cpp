/*
 * Describes each scene table as a layout, a table name with the list of record members, and moves
 * rows between the global row buffers and the databases through it. The writers end in writeRow,
 * which runs a plain INSERT or, while a SceneRowsRewrite is active for the database, the statement
 * that one supplies. Player motion has its own writer because three of its columns are stored
 * scaled. The caller fills the buffer before an insert and copies it out after a read.
 */
#include "store/RowIO.h"

#include "scene/SceneState.h"
#include "store/MotionScaling.h"
#include "store/SceneRowsRewrite.h"
#include "store/StoreState.h"

namespace kv {

// ---- Layouts --------------------------------------------------------------------

const RowLayout<FrameNoteRec>& FrameNoteLayout()
{
    using R = FrameNoteRec;
    // Built on the first call and shared by all later ones, so the returned reference stays valid
    // while the program runs.
    static const RowLayout<R> l(QStringLiteral("PwData05Tbl02"),
                                {&R::Scene_ID, &R::dt001, &R::dt002, &R::dt003, &R::dt004, &R::dt005, &R::dt006,
                                 &R::dt007, &R::dt008, &R::dt009, &R::dt010, &R::dt011, &R::dt012, &R::dt013});
    return l;
}

const RowLayout<PlayerHeaderRec>& PlayerHeaderLayout()
{
    using R = PlayerHeaderRec;
    // The members listed belong to the scene's own record type, which also serves as the row
    // buffer, so a change to PlayerHeaderRec reaches this table as well.
    static const RowLayout<R> l(QStringLiteral("PwData05Tbl03"),
                                {&R::Scene_ID, &R::dt001, &R::dt002, &R::dt003, &R::dt004, &R::dt005, &R::dt006,
                                 &R::dt007, &R::dt008, &R::dt009, &R::dt010, &R::dt011, &R::dt012, &R::dt013,
                                 &R::dt014, &R::dt015, &R::dt016, &R::dt017, &R::dt018});
    return l;
}

const RowLayout<TimePointRec>& TimePointLayout()
{
    using R = TimePointRec;
    static const RowLayout<R> l(QStringLiteral("PwData05Tbl04"),
                                {&R::Scene_ID, &R::dt001, &R::dt002, &R::dt003, &R::dt004, &R::dt005, &R::dt006,
                                 &R::dt007, &R::dt008, &R::dt009, &R::dt010, &R::dt011, &R::dt012, &R::dt013,
                                 &R::dt014, &R::dt015, &R::dt016, &R::dt017, &R::dt018});
    return l;
}

const RowLayout<BallRow>& BallLayout()
{
    using R = BallRow;
    // The same list serves InsertTbl05Row and ReadTbl05Row, so a change to it alters writing and
    // reading together.
    static const RowLayout<R> l(QStringLiteral("PwData05Tbl05"),
                                {&R::Scene_ID, &R::dt001, &R::dt002, &R::dt003, &R::dt004, &R::dt005, &R::dt006,
                                 &R::dt007, &R::dt008, &R::dt009, &R::dt010, &R::dt011, &R::dt012, &R::dt013,
                                 &R::dt014, &R::dt015, &R::dt016, &R::dt017, &R::dt018, &R::dt019, &R::dt020,
                                 &R::dt021, &R::dt022});
    return l;
}

const RowLayout<PlayerMotionRow>& PlayerMotionLayout()
{
    using R = PlayerMotionRow;
    // dt007, dt008 and dt011 of the row are unscaled; InsertPlayerMotion replaces what is bound
    // for them.
    static const RowLayout<R> l(QStringLiteral("PwData05Tbl06"),
                                {&R::Scene_ID, &R::dt001, &R::dt002, &R::dt003, &R::dt004, &R::dt005, &R::dt006,
                                 &R::dt007, &R::dt008, &R::dt009, &R::dt010, &R::dt011, &R::dt012, &R::dt013,
                                 &R::dt014, &R::dt015, &R::dt016, &R::dt017, &R::dt018, &R::dt019, &R::dt020,
                                 &R::dt021, &R::dt022, &R::dt023});
    return l;
}

const RowLayout<AreaRow>& AreaLayout()
{
    using R = AreaRow;
    static const RowLayout<R> l(QStringLiteral("PwData05Tbl07"), {&R::Scene_ID, &R::dt001, &R::dt002, &R::dt003,
                                                                  &R::dt004, &R::dt005, &R::dt006, &R::dt007,
                                                                  &R::dt008});
    return l;
}

const RowLayout<LinkRow>& LinkLayout()
{
    using R = LinkRow;
    static const RowLayout<R> l(QStringLiteral("PwData05Tbl08"),
                                {&R::Scene_ID, &R::dt001, &R::dt002, &R::dt003, &R::dt004, &R::dt005, &R::dt006});
    return l;
}

const RowLayout<SpaceRow>& SpaceLayout()
{
    using R = SpaceRow;
    // Scene_ID has to stay first, here and in the other layouts written with the header's id:
    // insertRow binds that id at position 0.
    static const RowLayout<R> l(QStringLiteral("Space"),
                                {&R::Scene_ID, &R::Space_No, &R::Time_No, &R::Space_KeyFr, &R::Space_Type1,
                                 &R::Space_Type2, &R::Space_Disp, &R::Space_X1, &R::Space_Y1, &R::Space_Z1,
                                 &R::Space_X2, &R::Space_Y2, &R::Space_Z2});
    return l;
}

// ---- Writers ----------------------------------------------------------------------

namespace {

// Writes one row: `bind` binds its values to the statement. The statement
// is the table's INSERT, or, while the scene's rows are written again in
// place, an UPDATE of its next stored row (run a second time with Scene_ID
// when the stored row holds the key in another form).
template <class Rec, class Bind>
void writeRow(SceneDatabase& db, const RowLayout<Rec>& layout, const Rec& row, const QString* sceneId, const Bind& bind)
{
    SceneRowsRewrite* rewrite = SceneRowsRewrite::ActiveFor(db);
    if (!rewrite) {
        // gSqlText is shared state and is replaced by each plain insert; the rewrite branch below
        // does not set it.
        gSqlText = layout.insertSql;
        SceneStatement st = db.Prepare(gSqlText);
        bind(st);
        st.Run();
        return;
    }
    SceneStatement st = rewrite->NextRow(layout, row, sceneId);
    bind(st);
    // The second statement is a separate one without values, so the whole row is bound again. This
    // is why the binding comes in as a callable and not as finished values.
    if (std::optional<SceneStatement> again = rewrite->AgainWithSceneId(st.Run())) {
        bind(*again);
        again->Run();
    }
}

template <class Rec>
void insertRow(SceneDatabase& db, const RowLayout<Rec>& layout, const Rec& row, bool headerSceneId)
{
    // Declared outside the condition because writeRow gets a pointer to it and the lambda a
    // reference; it must live until the statement has run.
    QString sceneId;
    if (headerSceneId)
        sceneId = PadTo(gSceneHeader.Scene_ID, 35);
    writeRow(db, layout, row, headerSceneId ? &sceneId : nullptr, [&](SceneStatement& st) {
        // The order matters: the row's own Scene_ID is bound first and then replaced at position
        // 0. The other way round the buffer's id would be stored.
        BindRow(st, layout, row);
        if (headerSceneId)
            st.BindText(0, sceneId);
    });
}

}  // namespace

// With false the Scene_ID comes from the buffer, so the caller must have set it. With true the id
// of gSceneHeader is stored, whatever the buffer holds.
void InsertFrameNote() { insertRow(gUserDb, FrameNoteLayout(), gFrameNoteRow, false); }
void InsertPlayerHeader() { insertRow(gUserDb, PlayerHeaderLayout(), gPlayerHeaderRow, false); }
void InsertTimePoint() { insertRow(gUserDb, TimePointLayout(), gTimePointRow, true); }
void InsertTbl05Row(SceneDatabase& db) { insertRow(db, BallLayout(), gBallRow, true); }
void InsertSpaceRow() { insertRow(gUserDb, SpaceLayout(), gSpaceRow, true); }
void InsertTbl07Row() { insertRow(gUserDb, AreaLayout(), gAreaRow, true); }
void InsertTbl08Row() { insertRow(gUserDb, LinkLayout(), gLinkRow, true); }

void ScaleMotionRow()
{
    // With a factor of 1, x = 12.5 is stored as 1250 and a facing of 180 as 1800. The scene
    // header's factors must therefore be set before motion rows are written.
    gScaledMotion.x = ScaleMotionValue(gSceneHeader.dt015, gPlayerMotionRow.dt007, kMotionXMultiplier);
    gScaledMotion.y = ScaleMotionValue(gSceneHeader.dt016, gPlayerMotionRow.dt008, kMotionYMultiplier);
    gScaledMotion.facing = ScaleMotionValue(gSceneHeader.dt017, gPlayerMotionRow.dt011, kMotionFacingMultiplier);
}

void InsertPlayerMotion()
{
    // Done before a statement is prepared, so a value that overflows raises with nothing written
    // for this row.
    ScaleMotionRow();
    const RowLayout<PlayerMotionRow>& layout = PlayerMotionLayout();
    // The scaled values go in unrounded (see ScaleMotionValue).
    static const int xAt = layout.indexOf(layout.table->name + QStringLiteral("_dt007"));
    // The positions are looked up by column name once and kept, as the layout does not change
    // after it is built.
    static const int yAt = layout.indexOf(layout.table->name + QStringLiteral("_dt008"));
    static const int facingAt = layout.indexOf(layout.table->name + QStringLiteral("_dt011"));
    // No separate scene id is passed: motionToRow has already put the header's padded id into the
    // row.
    writeRow(gUserDb, layout, gPlayerMotionRow, nullptr, [&](SceneStatement& st) {
        BindRow(st, layout, gPlayerMotionRow);
        // Binds over the unscaled values BindRow has just set, so these three lines must follow
        // it.
        st.BindReal(xAt, gScaledMotion.x);
        st.BindReal(yAt, gScaledMotion.y);
        st.BindReal(facingAt, gScaledMotion.facing);
    });
}

// ---- Readers ----------------------------------------------------------------------

void ReadTbl05Row(const SceneCursor& cursor) { ReadRow(BallLayout(), gBallRow, cursor); }
// Fills the one shared buffer, so RowToSpace must take the row out before the next is read.
void ReadSpaceRow(const SceneCursor& cursor) { ReadRow(SpaceLayout(), gSpaceRow, cursor, 1); }
void ReadTbl08Row(const SceneCursor& cursor) { ReadRow(LinkLayout(), gLinkRow, cursor, 1); }

}  // namespace kv
