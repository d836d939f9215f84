/*
 * Copies data between the in-memory scene and the global row buffers, one buffer per table, and
 * clears those buffers. On the way out values are brought to their column form: texts padded,
 * reals rounded or range-checked for integer columns. A buffer holds one row at a time, so a row
 * must be written or copied out before the next one is put in. Most copies here leave the buffer's
 * Scene_ID alone or restore it; the player header and motion copies replace it.
 */
#include "store/RowBuffers.h"

#include "platform/AppError.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "app/TextHelpers.h"
#include "store/StoreState.h"

#include <limits>

namespace kv {

namespace {

QString blanks(int width) { return QString(width, u' '); }

SceneArray<PlayerHeaderRec>& roster(int team) { return team == 1 ? gTeam1Header : gTeam2Header; }
SceneGrid<PlayerMotionRec>& motion(int team) { return team == 1 ? gTeam1Motion : gTeam2Motion; }

// A real into a 32-bit field: rounded half to even, overflow outside the range.
int toInt32(double value)
{
    // Rounding comes before the range check, so 2147483647.4 still fits; 2.5 becomes 2 and 3.5
    // becomes 4. Both int limits are exact in double, so the comparison is exact as well.
    const double r = static_cast<double>(RoundHalfEven(value));
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        throw AppError(err::Overflow, QStringLiteral("Overflow"));
    return static_cast<int>(r);
}

// The stored form of a motion text: PadTo(TrimOrBlank(SqlSafeText(text)),
// width), or PadTo(SqlSafeText(text), width) without the second trim. Both
// leave a text that already has that form as it is: exactly `width` long,
// without quotes, and either not starting with a blank or all blanks. Such a
// text, the usual case once a scene has been loaded, is shared, not copied.
QString storedMotionText(const QString& text, int width, bool trimOrBlank)
{
    // Sixty blanks cover the widest motion text, dt021. A wider blank text would miss the shortcut
    // below and take the full conversion.
    static const QString blanks(60, u' ');
    if (text.size() == width && width > 0 && !text.contains(u'\'') && !text.contains(u'"')) {
        if (text.front() != u' ')
            return text;
        // Compared through views, so the test allocates nothing. A text with a leading blank and
        // other characters after it, such as " ab", goes on to the full conversion.
        if (width <= blanks.size() && QStringView(text) == QStringView(blanks).left(width))
            return text;
    }
    return trimOrBlank ? PadTo(TrimOrBlank(SqlSafeText(text)), width) : PadTo(SqlSafeText(text), width);
}

void motionToRow(int team, short player, int point)
{
    const PlayerHeaderRec& head = roster(team)[player];
    const PlayerMotionRec& rec = motion(team)(player, point);
    PlayerMotionRow& row = gPlayerMotionRow;
    row.Scene_ID = PadTo(gSceneHeader.Scene_ID, 35);
    row.dt001 = team;
    // The field numbers of the row and the header entry do not line up: dt002, dt003 and dt004 of
    // the row come from dt003, dt004 and dt001 of the header.
    row.dt002 = head.dt003;
    row.dt003 = head.dt004;
    row.dt004 = PadTo(head.dt001, 35);
    row.dt005 = point;
    row.dt006 = rec.dt006;
    // Position and facing go in unscaled. ScaleMotionRow reads them from this row, so it has to
    // run after this copy.
    row.dt007 = rec.dt007;
    row.dt008 = rec.dt008;
    row.dt009 = rec.dt009;
    row.dt010 = rec.dt010;
    row.dt011 = static_cast<float>(rec.dt011);
    row.dt012 = rec.dt012;
    row.dt013 = rec.dt013;
    row.dt014 = rec.dt014;
    row.dt015 = rec.dt015;
    row.dt016 = rec.dt016;
    row.dt017 = rec.dt017;
    row.dt018 = rec.dt018;
    row.dt019 = storedMotionText(rec.dt019, 40, true);
    row.dt020 = storedMotionText(rec.dt020, 40, true);
    row.dt021 = storedMotionText(rec.dt021, 60, true);
    // The colour name is the one text here that skips TrimOrBlank.
    row.dt022 = storedMotionText(rec.dt022, 20, false);
    row.dt023 = rec.dt023;
}

}  // namespace

// ---- Clears -------------------------------------------------------------------

void ClearPlayerHeaderRow()
{
    PlayerHeaderRec& r = gPlayerHeaderRow;
    r = PlayerHeaderRec{};
    // The texts of a fresh record are empty, while the buffer's rule is blank-filled texts, so
    // each one is filled again to its column width.
    r.Scene_ID = blanks(35);
    r.dt001 = blanks(35);
    r.dt006 = blanks(40);
    r.dt007 = blanks(20);
    r.dt008 = blanks(20);
    r.dt009 = blanks(20);
    r.dt012 = blanks(20);
    r.dt013 = blanks(40);
    r.dt014 = blanks(40);
}

void ClearTimePointRow()
{
    // Copied by value before the record is replaced; a reference would be emptied together with
    // it.
    const QString id = gTimePointRow.Scene_ID;
    TimePointRec& r = gTimePointRow;
    r = TimePointRec{};
    r.Scene_ID = id;
    r.dt003 = blanks(10);
    r.dt007 = blanks(40);
    r.dt008 = blanks(40);
    r.dt015 = blanks(60);
    r.dt016 = blanks(60);
}

void ClearPlayerMotionRow()
{
    PlayerMotionRow& r = gPlayerMotionRow;
    // Scene_ID is not kept here, since motionToRow sets it again from the scene header for each
    // row.
    r = PlayerMotionRow{};
    r.Scene_ID = blanks(35);
    r.dt004 = blanks(35);
    r.dt019 = blanks(40);
    r.dt020 = blanks(40);
    r.dt021 = blanks(60);
    r.dt022 = blanks(20);
}

void ClearBallRow()
{
    // Kept because BallDataToRowData does not write Scene_ID and so could not bring it back.
    const QString id = gBallRow.Scene_ID;
    BallRow& r = gBallRow;
    r = BallRow{};
    r.Scene_ID = id;
    r.dt017 = blanks(35);
    r.dt018 = blanks(40);
    r.dt019 = blanks(40);
    r.dt022 = blanks(20);
}

// ---- Player headers -----------------------------------------------------------

void Team1ToPlayerHeaderRow(short player) { gPlayerHeaderRow = roster(1)[player]; }
void Team2ToPlayerHeaderRow(short player) { gPlayerHeaderRow = roster(2)[player]; }
// Buffer and roster entry have the same type, so the whole entry is replaced, Scene_ID included;
// fields left over in the buffer from an earlier row would arrive in the scene too.
void PlayerHeaderRowToTeam1(short player) { roster(1)[player] = gPlayerHeaderRow; }
void PlayerHeaderRowToTeam2(short player) { roster(2)[player] = gPlayerHeaderRow; }

// ---- Player motion --------------------------------------------------------------

void Team1MotionToRow(short player, int point) { motionToRow(1, player, point); }
void Team2MotionToRow(short player, int point) { motionToRow(2, player, point); }

// ---- Free spaces ----------------------------------------------------------------

void SpaceToRow(short slot, int point)
{
    // Looked up first, so that an index out of range raises before the buffer is touched.
    const SpaceRec& rec = gSpaces(slot, point);
    SpaceRow& row = gSpaceRow;
    row.Space_No = slot;
    row.Time_No = point;
    row.Space_KeyFr = rec.Space_KeyFr;
    // The type words must fit 16-bit columns: 40000 raises here, when slot, point and Space_KeyFr
    // are already in the buffer.
    row.Space_Type1 = static_cast<short>(CheckInt16(rec.Space_Type1));
    row.Space_Type2 = static_cast<short>(CheckInt16(rec.Space_Type2));
    row.Space_Disp = rec.Space_Disp;
    row.Space_X1 = rec.Space_X1;
    row.Space_Y1 = rec.Space_Y1;
    row.Space_Z1 = rec.Space_Z1;
    row.Space_X2 = rec.Space_X2;
    row.Space_Y2 = rec.Space_Y2;
    row.Space_Z2 = rec.Space_Z2;
}

void RowToSpace(short slot, int point)
{
    // The arguments choose the target; Space_No and Time_No of the row are not looked at.
    SpaceRec& rec = gSpaces(slot, point);
    const SpaceRow& row = gSpaceRow;
    rec.Space_KeyFr = row.Space_KeyFr;
    rec.Space_Type1 = row.Space_Type1;
    rec.Space_Type2 = row.Space_Type2;
    rec.Space_Disp = row.Space_Disp;
    rec.Space_X1 = row.Space_X1;
    rec.Space_Y1 = row.Space_Y1;
    rec.Space_Z1 = row.Space_Z1;
    rec.Space_X2 = row.Space_X2;
    rec.Space_Y2 = row.Space_Y2;
    rec.Space_Z2 = row.Space_Z2;
    // The row has no field for extraWord, so it is set to 0 rather than left from the slot's
    // former content.
    rec.extraWord = 0;
}

// ---- Frame notes ------------------------------------------------------------------

void FrameNoteToRowData(short point)
{
    const FrameNoteRec& note = gFrameNotes[point];
    // The assignment below copies the whole note with its own Scene_ID, so the buffer's id is
    // saved first and put back after it.
    const QString id = gFrameNoteRow.Scene_ID;
    gFrameNoteRow = note;
    gFrameNoteRow.Scene_ID = id;
}

void RowDataToFrameNote(short point) { gFrameNotes[point] = gFrameNoteRow; }

// ---- Ball ---------------------------------------------------------------------------

void BallDataToRowData(short point)
{
    const BallFrameRec& b = gBallFrames[point];
    BallRow& row = gBallRow;
    row.dt001 = point;
    row.dt002 = b.dt002;
    row.dt003 = b.dt003;
    row.dt004 = b.dt004;
    row.dt005 = b.dt005;
    row.dt006 = b.dt006;
    row.dt007 = b.dt007;
    row.dt008 = b.dt008;
    row.dt009 = b.dt009;
    row.dt010 = b.dt010;
    row.dt011 = b.dt011;
    row.dt012 = b.dt012;
    // A real in the scene but an integer in the table, so a fraction does not survive a save and
    // load: 2.5 comes back as 2.
    row.dt013 = toInt32(b.dt013);
    row.dt014 = b.dt014;
    row.dt015 = b.dt015;
    row.dt016 = b.dt016;
    // These texts are only padded; unlike the motion texts they do not pass through SqlSafeText.
    row.dt017 = PadTo(b.dt017, 35);
    row.dt018 = PadTo(b.dt018, 40);
    row.dt019 = PadTo(b.dt019, 40);
    row.dt020 = b.dt020;
    row.dt021 = b.dt021;
    row.dt022 = PadTo(b.dt022, 20);
}

void RowDataToBallData(short point)
{
    // The frame is chosen by the argument alone; dt001 and Scene_ID of the row are not copied.
    BallFrameRec& b = gBallFrames[point];
    const BallRow& row = gBallRow;
    b.dt002 = row.dt002;
    b.dt003 = row.dt003;
    b.dt004 = row.dt004;
    b.dt005 = row.dt005;
    b.dt006 = row.dt006;
    b.dt007 = row.dt007;
    b.dt008 = row.dt008;
    b.dt009 = row.dt009;
    b.dt010 = row.dt010;
    b.dt011 = row.dt011;
    b.dt012 = row.dt012;
    b.dt013 = static_cast<float>(row.dt013);
    b.dt014 = row.dt014;
    b.dt015 = row.dt015;
    b.dt016 = row.dt016;
    b.dt017 = row.dt017;
    b.dt018 = row.dt018;
    b.dt019 = row.dt019;
    b.dt020 = row.dt020;
    b.dt021 = row.dt021;
    b.dt022 = row.dt022;
}

}  // namespace kv
