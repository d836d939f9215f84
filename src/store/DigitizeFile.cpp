/*
 * Converts the digitise table, its photo paths and the measured player positions to and from
 * quoted text records. Writing composes the whole file in memory and then hands the bytes to a
 * safe write. Reading runs in two stages: the bytes are parsed and checked into a list of Pending
 * records, and only a list that passed completely is applied to the shared scene globals. The save
 * marks are read by a separate scan that does not depend on those checks.
 */
#include "store/DigitizeFile.h"

#include "scene/DigitizeTable.h"
#include "platform/AppError.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "store/SceneDataFile.h"
#include "store/StoreHooks.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

namespace kv {

namespace {

const QString kKindWord = QStringLiteral("PitchImage");
const QString kSaveMarkCode = QStringLiteral("91");
const QString kRowsMarkCode = QStringLiteral("90");
constexpr int kMeasuredPlayers = 16;
// Rows up to this one are points with a time point and player motions; code that touches
// gTimePoints or the motions must stay within it.
constexpr int kLastPointRow = 100;

// Columns 29 and 30 of a point row hold no value above 2.
void LimitCarriedColumns(DigitizeRow& r)
{
    for (int c : {29, 30})
        if (r[c] > 2.0)
            r[c] = 0.0;
}

QString RowText(int row) { return QString::number(row); }

// ---- Writing ---------------------------------------------------------------------------

// Record "10" of the current scene.
QString HeaderRecord()
{
    return QuotedRecordLine({QStringLiteral("10"), kDataFileMaker, kDataFileProduct, kKindWord,
                             Trim(gSceneHeader.dt023), Trim(gSceneHeader.Scene_ID)});
}

// Both bounds are inclusive: 0..25 appends 26 values, which with code and row make the 28 fields
// that FieldCountOf expects of a "30".
void AppendColumns(QStringList& rec, const DigitizeRow& r, int first, int last)
{
    for (int c = first; c <= last; ++c)
        rec.append(DoubleToText(r[c]));
}

// Each point gives six records, one per team and quantity, rather than one per player. The
// position of a value in its record is the player number, so all sixteen are written, shown or
// not.
void AppendMeasured(QString& out, int row)
{
    struct Kind {
        const char* code;
        int team;
        int field;   // 0 shown flag, 1 x, 2 y
    };
    static const Kind kinds[] = {{"50", 1, 0}, {"51", 1, 1}, {"52", 1, 2},
                                 {"60", 2, 0}, {"61", 2, 1}, {"62", 2, 2}};
    for (const Kind& k : kinds) {
        QStringList rec{QString::fromLatin1(k.code), RowText(row)};
        for (int j = 1; j <= kMeasuredPlayers; ++j) {
            const PlayerMotionRec& m = k.team == 1 ? gTeam1Motion(j, row) : gTeam2Motion(j, row);
            rec.append(k.field == 0   ? QString::number(m.dt023)
                       : k.field == 1 ? SingleToText(m.dt007)
                                      : SingleToText(m.dt008));
        }
        out += QuotedRecordLine(rec);
    }
}

// Whether a photo's path is written as it stands and read back the same:
// no line break or other control character (a record is one line), no
// double quote (a field's end), only characters code page 932 holds.
bool RecordablePath(const QString& picture)
{
    for (const QChar c : picture) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == u'"')
            return false;
    }
    // A character the code page lacks comes back changed from this round trip, so the comparison
    // catches it.
    return FromCp932(ToCp932(picture)) == picture;
}

// ---- Reading ---------------------------------------------------------------------------

// One record of the file, checked and ready to apply.
struct Pending {
    int code = 0;        // 20, 30, 40, 50..52, 60..62
    int row = 0;
    QString path;        // record "20"
    // Index 0 is the first field after the row: column 0 for "30", column 26 for "40", player 1
    // for the measured codes.
    std::vector<double> values;
};

// Thrown by the checks below and caught in CheckedRecords. It carries no reason, because callers
// learn only that the file was refused.
struct Refused {};

// The numeric value of a field that must be a number.
double NumberOf(const QString& field)
{
    if (!IsNumeric(field))
        throw Refused{};
    const double v = Val(field);
    if (!std::isfinite(v))
        throw Refused{};
    return v;
}

// A row number: the value rounded half to even, within first..last.
int RowOf(const QString& field, int first, int last)
{
    const double v = NumberOf(field);
    // The range is tested before rounding so that RoundHalfEven gets a value of modest size, and
    // again after it for ties. With 0..32767, "-0.5" rounds to row 0 and is accepted, while
    // "32767.5" rounds to 32768 and is refused.
    if (v < first - 0.5 || v > last + 0.5)
        throw Refused{};
    const long long row = RoundHalfEven(v);
    if (row < first || row > last)
        throw Refused{};
    return static_cast<int>(row);
}

// Field count of a known record, code included; 0 for other codes.
int FieldCountOf(const QString& code)
{
    // The counts must match what the writer emits: code and row plus 26 columns make 28, plus 25
    // columns 27, plus 16 players 18. A change to a record's layout has to be made here, in the
    // writer and in Apply together.
    static const struct {
        const char* code;
        int fields;
    } known[] = {{"10", 6},  {"20", 3},  {"30", 28}, {"40", 27}, {"50", 18},
                 {"51", 18}, {"52", 18}, {"60", 18}, {"61", 18}, {"62", 18}};
    for (const auto& k : known)
        if (code == QLatin1String(k.code))
            return k.fields;
    return 0;
}

// The records of the file, checked; nothing is changed here.
std::vector<Pending> CheckRecords(const QList<QuotedRecord>& records)
{
    std::vector<Pending> pending;
    bool headerSeen = false;
    for (const QuotedRecord& rec : records) {
        const QStringList& f = rec.fields;
        // The loop has no step of its own: an unknown code advances by one field, a known record
        // ends the line. For a mark line of "91" and its value, both fields are passed over one by
        // one and nothing is stored, provided the value is not itself a known code.
        for (qsizetype i = 0; i < f.size();) {
            const QString& code = f[i];
            const int count = FieldCountOf(code);
            if (count == 0) {
                // Not a record this file knows: its next field is taken as a code.
                ++i;
                continue;
            }
            // A known record fills the rest of its line exactly.
            if (f.size() - i != count)
                throw Refused{};
            if (code == u"10") {
                if (f[i + 1] != kDataFileMaker || f[i + 2] != kDataFileProduct || f[i + 3] != kKindWord)
                    throw Refused{};
                headerSeen = true;
                break;
            }
            // Only known records need the header before them; unknown codes ahead of it are
            // skipped.
            if (!headerSeen)
                throw Refused{};
            Pending p;
            p.code = code.toInt();
            const bool measured = p.code >= 50;
            // Measured rows may exceed the table, since Apply ignores those above kLastPointRow.
            // The other codes index the table and are held to its size.
            p.row = measured ? RowOf(f[i + 1], 0, 32767) : RowOf(f[i + 1], 0, kDigitizeRows - 1);
            if (p.code == 20) {
                // A path the writer would refuse is never taken in.
                p.path = f[i + 2];
                if (!RecordablePath(p.path))
                    throw Refused{};
            } else {
                for (qsizetype k = i + 2; k < f.size(); ++k)
                    p.values.push_back(NumberOf(f[k]));
            }
            if (p.code == 50 || p.code == 60) {
                for (double v : p.values)
                    if (v < -32768.5 || v > 32767.5)
                        throw Refused{};
            } else if (measured) {
                // Coordinates are narrowed to float in Apply, and converting a finite double
                // beyond FLT_MAX is undefined.
                for (double v : p.values)
                    if (std::fabs(v) > double(FLT_MAX))
                        throw Refused{};
            }
            pending.push_back(std::move(p));
            break;
        }
    }
    // An empty file, or one holding nothing but unknown codes, ends here.
    if (!headerSeen)
        throw Refused{};
    return pending;
}

// Writes one record into the scene globals. It repeats none of the checks on field count or table
// row, so it may only be given records from CheckRecords.
void Apply(const Pending& p)
{
    switch (p.code) {
    case 20:
        gDigitizePicPath.at(p.row) = p.path;
        return;
    case 30: {
        // A dt002 that is already 1 or more is kept. The row test comes first because it guards
        // the index into gTimePoints.
        if (p.row <= kLastPointRow && gTimePoints[p.row].dt002 < 1)
            gTimePoints[p.row].dt002 = 1;
        DigitizeRow& r = gDigitizeTbl.at(p.row);
        for (int c = 0; c <= 25; ++c)
            r[c] = p.values[c];
        return;
    }
    case 40: {
        DigitizeRow& r = gDigitizeTbl.at(p.row);
        // The values start at 0 again in this record: column 26 is values[0], column 50 is
        // values[24].
        for (int c = 26; c <= 50; ++c)
            r[c] = p.values[c - 26];
        // The same limit as in the writer, so a file from elsewhere cannot bring in larger values.
        // The pitch view row is exempt on both sides.
        if (p.row <= kLastPointRow)
            LimitCarriedColumns(r);
        return;
    }
    default:
        break;
    }
    if (p.row > kLastPointRow)
        return;
    // Code 61, for example, gives 61 / 10 - 4 = 2 and 61 % 10 = 1: the x of team 2.
    const int team = p.code / 10 - 4;   // 5x team 1, 6x team 2
    const int field = p.code % 10;
    for (int j = 1; j <= kMeasuredPlayers; ++j) {
        PlayerMotionRec& m = team == 1 ? gTeam1Motion(j, p.row) : gTeam2Motion(j, p.row);
        const double v = p.values[j - 1];
        if (field == 0)
            m.dt023 = RoundToShort(v);
        else if (field == 1)
            m.dt007 = static_cast<float>(v);
        else
            m.dt008 = static_cast<float>(v);
    }
}

}  // namespace

namespace {

// Returns the complete file as bytes, so a refused photo path throws before either writer has
// touched the target.
QByteArray PitchImageFileBytes(int flag)
{
    QString out = HeaderRecord();
    for (int r = 0; r <= kDigitizePitchViewRow; ++r) {
        const QString picture = Trim(gDigitizePicPath[r]);
        // The pitch view row is written even with an empty path, which RecordablePath accepts. For
        // a point row, a path of four characters or fewer counts as no photo, and its columns and
        // measured points are left out as well.
        if (picture.size() <= 4 && r != kDigitizePitchViewRow)
            continue;
        // A path the file cannot hold would be read back as another one:
        // nothing is written.
        if (!RecordablePath(picture)) {
            NoteFileRefused(picture, FileFailure::Kind::NameNotRecordable);
            throw AppError(err::PathFileAccess,
                           QStringLiteral("Photo path not recordable in a digitise file: ") + picture);
        }
        // A reference to the table itself, not a copy: LimitCarriedColumns below changes the live
        // row. It must run before the "40" record is composed, or the file would keep the old
        // values.
        DigitizeRow& row = gDigitizeTbl[r];
        out += QuotedRecordLine({QStringLiteral("20"), RowText(r), picture});
        QStringList first{QStringLiteral("30"), RowText(r)};
        AppendColumns(first, row, 0, 25);
        out += QuotedRecordLine(first);
        if (r < kDigitizePitchViewRow)
            LimitCarriedColumns(row);
        QStringList second{QStringLiteral("40"), RowText(r)};
        AppendColumns(second, row, 26, 50);
        out += QuotedRecordLine(second);
        if (flag == 1 && r < kDigitizePitchViewRow)
            AppendMeasured(out, r);
    }
    return ToCp932(out);
}

}  // namespace

int WritePitchImageFile(const QString& path, int flag)
{
    QString error;
    if (!SafeWriteFile(path, PitchImageFileBytes(flag), &error))
        throw AppError(err::PathFileAccess, QStringLiteral("Digitise file not written: ") + path + u' ' + error);
    return 1;
}

// Differs from WritePitchImageFile only in the write function, which is the one for names the
// program makes; the bytes are the same.
int WriteOwnPitchImageFile(const QString& path, int flag)
{
    QString error;
    if (!SafeWriteOwnFile(path, PitchImageFileBytes(flag), &error))
        throw AppError(err::PathFileAccess, QStringLiteral("Digitise file not written: ") + path + u' ' + error);
    return 1;
}

// Has three outcomes: the bytes, nullopt for size alone, or an exception for every other failure.
// Callers can thus give the size its own message.
std::optional<QByteArray> ReadDigitizeFileBytes(const QString& path)
{
    // Only a regular file is read, and the opening never waits: a named pipe
    // in the file's place would hold the load for good.
    RegularOpen opened = RegularOpen::Failed;
    bool tooLarge = false;
    int error = 0;
    std::optional<QByteArray> bytes = ReadRegularFile(path, kDigitizeFileMaxBytes, &opened, &tooLarge, &error);
    if (bytes)
        return bytes;
    if (tooLarge)
        return std::nullopt;
    // A missing file gets its own error number, so that callers can tell it from one that exists
    // but cannot be read.
    if (opened == RegularOpen::Missing)
        throw DigitizeFileNotRead(err::FileNotFound, QStringLiteral("File not found: ") + path, path, error);
    throw DigitizeFileNotRead(err::PathFileAccess,
                              QStringLiteral("Digitise file not readable: %1 (%2)").arg(path, SystemReadErrorWords(error)),
                              path, error);
}

// Both causes of -1, size and content, have already been shown to the user when this returns; a
// failed read leaves as an exception instead.
int ReadPitchImageFile(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadDigitizeFileBytes(path);
    if (!bytes) {
        MsgBox(kDigitizeFileTooLargeMessage, MsgButtons::Ok, kProgramTitle);
        return -1;
    }
    return ReadPitchImageBytes(*bytes);
}

QByteArray DigitizeSaveMarkLine(const QString& mark)
{
    return ToCp932(QuotedRecordLine({kSaveMarkCode, mark}));
}

// Looks only at lines of exactly two fields and does not ask for a header. Bytes that do not parse
// give the kind None, just as a file without marks does.
DigitizeSaveMark DigitizeSaveMarkOf(const QByteArray& bytes)
{
    QList<QuotedRecord> records;
    DataFileFault fault;
    if (!ParseQuotedRecords(bytes, &records, &fault))
        return {};
    DigitizeSaveMark save, rows;
    for (const QuotedRecord& rec : std::as_const(records)) {
        if (rec.fields.size() != 2)
            continue;
        if (rec.fields.at(0) == kSaveMarkCode)
            save = {DigitizeSaveMark::Save, rec.fields.at(1)};
        else if (rec.fields.at(0) == kRowsMarkCode)
            rows = {DigitizeSaveMark::Rows, rec.fields.at(1)};
    }
    // The kinds are kept apart during the scan so that order does not matter between them: "90" a,
    // "91" b, "90" c yields b.
    return save.kind != DigitizeSaveMark::None ? save : rows;
}

namespace {

// The checked records of the bytes; nullopt when the file is refused.
std::optional<std::vector<Pending>> CheckedRecords(const QByteArray& bytes)
{
    QList<QuotedRecord> records;
    DataFileFault fault;
    if (!ParseQuotedRecords(bytes, &records, &fault))
        return std::nullopt;
    try {
        return CheckRecords(records);
    } catch (const Refused&) {
        return std::nullopt;
    }
}

}  // namespace

bool PitchImageBytesReadable(const QByteArray& bytes) { return CheckedRecords(bytes).has_value(); }

// The header record alone satisfies CheckRecords, so reading such a file returns 1 and applies
// nothing.
void WriteEmptyPitchImageFile(const QString& path)
{
    const QString out = HeaderRecord();
    QString error;
    if (!SafeWriteOwnFile(path, ToCp932(out), &error))
        throw AppError(err::PathFileAccess, QStringLiteral("Digitise file not written: ") + path + u' ' + error);
}

int ReadPitchImageBytes(const QByteArray& bytes)
{
    const std::optional<std::vector<Pending>> pending = CheckedRecords(bytes);
    if (!pending) {
        MsgBox(QStringLiteral("ファイルが正しくありません。"), MsgButtons::Ok, kProgramTitle);
        return -1;
    }
    // Applied in file order, so when a row occurs twice the later record wins.
    for (const Pending& p : *pending)
        Apply(p);
    return 1;
}

void InstallDigitizeFileHooks()
{
    gReadPitchImageFileHook = [](const QString& path) { return ReadPitchImageFile(path); };
    // Saves through the hook use the variant for the program's own names, not WritePitchImageFile.
    gWritePitchImageFileHook = [](const QString& path, int flag) { return WriteOwnPitchImageFile(path, flag); };
}

}  // namespace kv
