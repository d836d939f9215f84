#pragma once
// The records of the scene data file as one table. For every record kind the
// table gives its code, where in the scene its values live, and field by
// field which stored value the field carries and in which form. The export
// walks the table to write a file and the import walks the same table to
// read one, so adding, moving or changing a field is one row here.
//
// The table is also the order of the file: its steps stand in file order,
// each step walks its records (once, per key point, per player, ...) and
// writes its record kinds in the order listed for every one of them.
#include "scene/SceneRecords.h"
#include "store/SceneDataFile.h"

#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace kv {

// How a field is written and read back. Forms that carry a stored value
// follow the member's type: a 16-bit or 32-bit whole number, a single, a
// double or a free text.
enum class FieldForm {
    // Whole numbers as decimal text, singles with at most 7 and doubles with
    // at most 15 significant digits, free texts made safe (SqlSafeText). Read
    // back by the member's type; a text with a width is filled or cut to it.
    Plain,
    Word16,        // a 32-bit member kept in a 16-bit column: read within 16 bits
    Fixed3,        // a single written "###0.000"
    ScaledX,       // a player's x as stored: x × header dt015 × x multiplier, "###0.000"
    ScaledY,       // y × header dt016 × y multiplier, "###0.000"
    ScaledFacing,  // whole degrees × header dt017 × facing multiplier, "####0.00"
    TeamColour,    // a whole number; 0 read back gives `fallback`
    DisplayFlags,  // the switches at full width, every blank written as "0"
    TimeCode,      // trimmed, "0" when nothing is left; read back filled to width
    VideoNumber,   // a text written as it is; read back as the number it begins with
    // Written only:
    Trimmed,        // the text without surrounding blanks
    MarkerSizeNow,  // the marker size class in force when writing
    Constant,       // the fixed word `text`
    FileKind,       // the kind word of the file ("Tactics" or "Tboard")
    FileGameId,     // the Game_ID the file carries
    Blank,          // one blank
};

// What a number read must further satisfy; a value that does not refuses the
// file, naming the line and `text` (the value's name for the user).
enum class FieldCheck {
    None,
    Range,       // a whole number lo..hi
    Coordinate,  // metres from the centre of the pitch, within its reach
    Extent,      // a width or height in metres, 0 up to the reach
    Factor,      // a scaling factor: never 0
    NotZero,     // a whole number other than 0
    PitchSize,   // 0 (none) or a pitch length or width in metres
    SceneTime,   // a scene's play time in seconds, as the boards take it
    SectionTime, // a section's own play time: 0 (the scene's) or as the boards take it
};

template <class Rec>
using FieldMember = std::variant<std::monostate, short Rec::*, int Rec::*, float Rec::*, double Rec::*,
                                 QString Rec::*>;

// One field of a record kind.
template <class Rec>
struct DataField {
    FieldForm form = FieldForm::Plain;
    FieldMember<Rec> member;
    int width = 0;          // texts: the width the reader fills or cuts to (0: as read)
    FieldCheck check = FieldCheck::None;
    int lo = 0;             // Range
    int hi = 0;
    int fallback = 0;       // TeamColour
    QString text;           // Constant: the word; checks: the value's name
    bool read = true;       // false: written for other readers, passed over here

    DataField As(FieldForm f) const
    {
        DataField d = *this;
        d.form = f;
        return d;
    }
    DataField Check(FieldCheck c, const QString& what) const
    {
        DataField d = *this;
        d.check = c;
        d.text = what;
        return d;
    }
    DataField Within(int from, int to, const QString& what) const
    {
        DataField d = Check(FieldCheck::Range, what);
        d.lo = from;
        d.hi = to;
        return d;
    }
    DataField Or(int fallbackValue) const
    {
        DataField d = As(FieldForm::TeamColour);
        d.fallback = fallbackValue;
        return d;
    }
    DataField WrittenOnly() const { DataField d = *this; d.read = false; return d; }
    // Whether the reader takes this field.
    bool Reads() const
    {
        switch (form) {
        case FieldForm::Trimmed:
        case FieldForm::MarkerSizeNow:
        case FieldForm::Constant:
        case FieldForm::FileKind:
        case FieldForm::FileGameId:
        case FieldForm::Blank:
            return false;
        default:
            return read;
        }
    }
};

// A stored value in its plain form; a text may name its width.
template <class Rec, class T>
DataField<Rec> Value(T Rec::*member, int width = 0)
{
    DataField<Rec> d;
    d.member = member;
    d.width = width;
    return d;
}

// A field that carries no stored value (a blank, a fixed word, ...).
template <class Rec>
DataField<Rec> Written(FieldForm form, const QString& text = QString())
{
    DataField<Rec> d;
    d.form = form;
    d.text = text;
    return d;
}

// How a step walks its records, and so what F1 and F2 hold.
enum class RecordWalk {
    Once,         // the scene header: values from F1
    Point,        // each key point: F1 the step's word, F2 the point, values from F3
    Player,       // players 1..17: F1 the step's word, F2 the player, values from F3
    PlayerPoint,  // players 1..17, each key point: F1 player, F2 point, values from F3
    SlotPoint,    // free-space slots, each key point: F1 slot, F2 point, values from F3
    Area,         // area settings: F1 the area, values from F2
    Link,         // link lines: F1 the line, values from F2
};

// The field position of a walk's first value.
int FirstValueField(RecordWalk walk);

// What the reader keeps while it goes through a file.
struct DataFileReadState {
    // The scaling factors in force: a new scene's until record "17" is read.
    float fx = 1.0f;
    float fy = 1.0f;
    float ff = 1.0f;
    // Largest magnitudes of the player positions and facings read.
    double maxX = 0;
    double maxY = 0;
    double maxFacing = 0;
    // Highest player numbers of the roster records of each team.
    short team1Size = 0;
    short team2Size = 0;
};

// One record kind: its code, its value fields in file order (positions after
// the last field listed are written as one blank and not read), when it is
// written and what reading it does besides storing its fields.
template <class Rec>
struct RecordKind {
    QString code;
    std::vector<DataField<Rec>> fields;
    bool (*writtenWhen)(const Rec&) = nullptr;  // null: always
    // After the fields were read into rec (the scene's record when applying,
    // a scratch one when checking): index is the player, slot, area or line.
    void (*afterRead)(Rec& rec, int index, DataFileReadState& state, bool apply) = nullptr;
};

// One step of the file: a walk over one kind of stored record.
template <class Rec>
struct RecordStep {
    RecordWalk walk = RecordWalk::Once;
    QString word;  // F1 of point and roster records
    // The stored record the keys name (index: player, slot, area or line).
    Rec& (*at)(int index, int point) = nullptr;
    std::vector<RecordKind<Rec>> kinds;
};

using AnyRecordStep = std::variant<RecordStep<SceneHeader>, RecordStep<FrameNoteRec>, RecordStep<TimePointRec>,
                                   RecordStep<BallFrameRec>, RecordStep<PlayerHeaderRec>,
                                   RecordStep<PlayerMotionRec>, RecordStep<SpaceRec>, RecordStep<AreaRec>,
                                   RecordStep<LinkLineRec>>;

// The table, in file order.
const std::vector<AnyRecordStep>& DataFileTable();

// How often a record code may stand in a file: first (record "10"), once
// (the other header records), or any number of times.
enum class RecordOccurs { First, Once, Many };
// Every code the table knows.
const std::map<QString, RecordOccurs>& DataRecordCodes();

// What writing needs besides the scene.
struct DataFileWriting {
    QString kind;      // "Tactics" or "Tboard"
    QString gameId;    // the Game_ID the file carries
    QList<int> keys;   // the key points, ascending
};

// Every record of the current scene, in file order.
QList<DataFields> WriteTableRecords(const DataFileWriting& writing);

// Reads one record of a known code by the table. With apply the values are
// stored into the current scene; without, into scratch records, so that the
// whole file can be checked first. A field that does not fit refuses the
// record: a DataFileFault naming its line is thrown.
void ReadTableRecord(const DataFileRecord& record, DataFileReadState& state, bool apply);

// The point a per-point record (notes, time, ball, player positions, free
// spaces) names in F2, or nothing for any other record. Only for a record
// that ReadTableRecord has taken.
std::optional<int> RecordPointOf(const DataFileRecord& record);

// The link lines every written file ends with: 0 to this one, in order.
inline constexpr int kDataFileLastLinkLine = 15;
// The link line a link-line record ("510") names in F1, or nothing for any
// other record. Only for a record that ReadTableRecord has taken.
std::optional<int> RecordLinkLineOf(const DataFileRecord& record);

// A field's text as shown in a message (long texts cut).
QString ShownFieldText(const QString& text);

}  // namespace kv
