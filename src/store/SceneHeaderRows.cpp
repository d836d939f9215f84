#include "store/SceneHeaderRows.h"

#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "platform/Text.h"
#include "store/StoreState.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv {

namespace {

const QString kWhereId = QStringLiteral(" WHERE ") + SceneIdCondition();

const QStringList& detailTables()
{
    static const QStringList t{QStringLiteral("PwData05Tbl02"), QStringLiteral("PwData05Tbl03"),
                               QStringLiteral("PwData05Tbl04"), QStringLiteral("PwData05Tbl05"),
                               QStringLiteral("PwData05Tbl06"), QStringLiteral("PwData05Tbl07"),
                               QStringLiteral("PwData05Tbl08"), QStringLiteral("Space")};
    return t;
}

QString column(int n) { return QStringLiteral("PwData05Tbl01_dt%1").arg(n, 3, 10, QLatin1Char('0')); }

// The data kind of a scene of the user database, by the area listing it.
QString ownDataKind()
{
    return PadTo(gMenuArea == u"Senjutu" ? QStringLiteral("Tactics") : QStringLiteral("Tboard"), 40);
}

// One header row of the cursor as a list entry, with the substitutions the
// scene list makes.
SceneListEntry readEntry(const SceneCursor& c, short sampleFlag)
{
    const RowLayout<SceneHeader>& layout = SceneHeaderLayout();
    const QList<ColumnDef>& cols = layout.table->columns;
    // Named once: the list reads thousands of rows.
    static const QString c18 = column(18), c19 = column(19), c20 = column(20), c34 = column(34), c43 = column(43);
    SceneListEntry e;
    bool defaultPitch = false;
    for (int i = 0; i < cols.size(); ++i) {
        const QString& name = cols[i].name;
        if (name == c34)
            continue;  // the data kind comes from where the row was read
        if (defaultPitch && (name == c19 || name == c20))
            continue;
        if (name == c43) {
            const QVariant v = c.Value(name);
            e.dt043 = (v.isNull() || Trim(v.toString()).isEmpty()) ? QStringLiteral("標準ピッチ") : v.toString();
            continue;
        }
        ReadField(e, layout.fields[static_cast<size_t>(i)], cols[i], c);
        if (name == c18 && e.dt018 == 0) {
            e.dt018 = 11;
            e.dt019 = 105;
            e.dt020 = 68;
            defaultPitch = true;
        }
    }
    if (e.dt007 == 0)
        e.dt007 = 5.0;
    if (e.dt011 == 0)
        e.dt011 = kDefaultTeamColor1;
    if (e.dt012 == 0)
        e.dt012 = kDefaultTeamColor2;
    e.dt034 = sampleFlag == 1 ? PadTo(QStringLiteral("PwData"), 40) : ownDataKind();
    return e;
}

QHash<QString, quint64>& sceneRevisions()
{
    static QHash<QString, quint64> revisions;
    return revisions;
}

// A sample header row that cannot be read: reported the first time it is
// met in this run (the list is read again at every rebuild).
void reportUnreadableSampleRow(const SceneCursor& c, const AppError& e)
{
    static QSet<QString> reported;
    const QVariant id = c.HasColumn(QStringLiteral("Scene_ID")) ? c.Value(QStringLiteral("Scene_ID")) : QVariant();
    const QString idText = id.isNull() ? QStringLiteral("(Null)") : QStringLiteral("'%1'").arg(Trim(id.toString()));
    const QString description = QStringLiteral("%1 (PwData05Tbl01 Scene_ID %2 of %3 left out of the scene list)")
                                    .arg(e.description(), idText, QFileInfo(gSampleDb.Path()).fileName());
    if (reported.contains(description))
        return;
    reported.insert(description);
    ReportError(QStringLiteral("b0230-"), e.number(), description);
}

// After a write outside a save's transaction, the list entries of the
// scene are read back at once; a save reads them back after its commit.
void readBackUnlessSaving(const QString& sceneId)
{
    if (!gUserDb.InTransaction())
        ReadBackSceneEntries(sceneId);
}

// A write of the shown scene's header row, then its read back; also when
// the write is stored and only the sync of the folder after it failed
// (ChangeStoredNotLasting, passed on once the row is read back).
int writeHeaderRow(const QString& sql, const QVariantList& values)
{
    int written = 0;
    try {
        written = gUserDb.Exec(sql, values);
    } catch (const ChangeStoredNotLasting&) {
        readBackUnlessSaving(gSceneHeader.Scene_ID);
        throw;
    }
    readBackUnlessSaving(gSceneHeader.Scene_ID);
    return written;
}

}  // namespace

const RowLayout<SceneHeader>& SceneHeaderLayout()
{
    using R = SceneHeader;
    static const RowLayout<R> l(
        QStringLiteral("PwData05Tbl01"),
        {&R::Scene_ID, &R::Game_ID, &R::dt001, &R::dt002, &R::dt003, &R::dt004, &R::dt005, &R::dt006, &R::dt007,
         &R::dt008, &R::dt009, &R::dt010, &R::dt011, &R::dt012, &R::dt013, &R::dt014, &R::dt015, &R::dt016,
         &R::dt017, &R::dt018, &R::dt019, &R::dt020, &R::dt021, &R::dt022, &R::dt023, &R::dt024, &R::dt025,
         &R::dt026, &R::dt027, &R::dt028, &R::dt029, &R::dt030, &R::dt031, &R::dt032, &R::dt033, &R::dt034,
         &R::dt035, &R::dt036, &R::dt037, &R::dt038, &R::dt039, &R::dt040, &R::dt041, &R::dt042, &R::dt043,
         &R::dt044, &R::dt045, &R::dt046, &R::dt047, &R::dt048, &R::dt049, &R::dt050, &R::dt051, &R::dt052,
         &R::dt053, &R::dt054, &R::dt055});
    return l;
}

const QStringList& SceneDetailTables() { return detailTables(); }

void NoteSceneRowsChanged(const QString& sceneId)
{
    static quint64 counter = 0;
    sceneRevisions().insert(Trim(sceneId), ++counter);
}

int DeleteScene(const QString& sceneId)
{
    SceneDatabase::Transaction tx(gUserDb);
    const int headers = gUserDb.Exec(QStringLiteral("DELETE FROM PwData05Tbl01") + kWhereId, {sceneId});
    DeleteSceneRows(sceneId);
    tx.Commit();
    return headers;
}

void DeleteSceneRows(const QString& sceneId)
{
    // Noted first: a save that fails after the delete leaves the rows
    // unchanged, and drawing them again costs only time.
    NoteSceneRowsChanged(sceneId);
    SceneDatabase::Transaction tx(gUserDb);
    for (const QString& table : detailTables())
        gUserDb.Exec(QStringLiteral("DELETE FROM ") + table + kWhereId, {sceneId});
    tx.Commit();
}

quint64 StoredSceneRevision(const QString& sceneId) { return sceneRevisions().value(Trim(sceneId), 0); }

QString SceneRowsMark(SceneDatabase& db, const QString& sceneId)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& table : detailTables()) {
        if (!db.HasTable(table))
            continue;
        const qsizetype columns = db.Columns(table).size();
        // Each row as one text of typed values; the rows sorted, so that the
        // digest does not depend on the order in which they are stored.
        QStringList rows;
        SceneCursor c = db.Select(QStringLiteral("SELECT * FROM ") + table + kWhereId, {Trim(sceneId)});
        while (c.Next()) {
            QString row;
            for (int i = 0; i < columns; ++i) {
                const QVariant v = c.ValueAt(i);
                row += v.isNull() ? QStringLiteral("N") : QString::number(v.typeId()) + u':' + v.toString();
                row += QChar(0x1f);
            }
            rows << row;
        }
        rows.sort();
        hash.addData(table.toUtf8());
        hash.addData(QByteArrayView("\x1e", 1));
        for (const QString& row : std::as_const(rows)) {
            hash.addData(row.toUtf8());
            hash.addData(QByteArrayView("\x1e", 1));
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString SceneSaveMark(SceneDatabase& db, const QString& sceneId)
{
    // The header columns the scene lists rewrite without a save: order,
    // texts and themes as edited, the data kind by the list's area, the theme
    // flag of a list query, and the columns a list fills with defaults when
    // it reads them (play time, team colours, pitch name, display flags).
    static const QSet<QString> listEdited = [] {
        QSet<QString> s;
        for (int n : {2, 7, 11, 12, 23, 24, 25, 26, 27, 28, 29, 32, 33, 34, 37, 38, 39, 40, 41, 43, 50, 51})
            s.insert(column(n).toLower());
        return s;
    }();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView("scene save 2\x1e"));
    hash.addData(SceneRowsMark(db, sceneId).toLatin1());
    hash.addData(QByteArrayView("\x1e", 1));
    SceneCursor c = db.Select(QStringLiteral("SELECT * FROM PwData05Tbl01") + kWhereId, {Trim(sceneId)});
    const QStringList names = db.ColumnNames(QStringLiteral("PwData05Tbl01"));
    while (c.Next()) {
        for (int i = 0; i < names.size(); ++i) {
            if (listEdited.contains(names[i].toLower()))
                continue;
            const QVariant v = c.ValueAt(i);
            QString field = names[i] + u'=';
            field += v.isNull() ? QStringLiteral("N") : QString::number(v.typeId()) + u':' + v.toString();
            field += QChar(0x1f);
            hash.addData(field.toUtf8());
        }
        hash.addData(QByteArrayView("\x1e", 1));
    }
    return QString::fromLatin1(hash.result().toHex());
}

namespace {
// The list's last index: its count is a 16-bit number.
constexpr int kMaxSceneListIndex = 32767;

// Appends the entries read to gSceneList.
void appendToSceneList(std::vector<SceneListEntry>& read)
{
    if (read.empty())
        return;
    const long long total = static_cast<long long>(gSceneCount) + static_cast<long long>(read.size());
    const int newCount = CheckInt16(total);
    gSceneList.RedimPreserve(newCount);
    for (size_t k = 0; k < read.size(); ++k)
        gSceneList[gSceneCount + 1 + static_cast<int>(k)] = std::move(read[k]);
    gSceneCount = static_cast<short>(newCount);
}
}  // namespace

void LoadSceneListKeys(const QString& where, const QVariantList& values)
{
    const RowLayout<SceneHeader>& layout = SceneHeaderLayout();
    static const QStringList names{QStringLiteral("Scene_ID"), QStringLiteral("Game_ID"), column(1), column(2),
                                   column(33), column(42)};
    static const QList<int> at = [] {
        QList<int> positions;
        for (const QString& name : names)
            positions << SceneHeaderLayout().indexOf(name);
        return positions;
    }();
    const QString kind = ownDataKind();
    // The entries are read straight into the list, in room taken once for
    // as many headers as the table can hold (its largest row number bounds
    // them; room never written takes no memory), so a long list is not
    // copied as it grows. A read that fails leaves the list as it was.
    const short before = gSceneCount;
    try {
        SceneCursor last = gUserDb.Select(QStringLiteral("Select MAX(rowid) AS LastRow FROM PwData05Tbl01 ;"));
        const qint64 rows = std::clamp<qint64>(last.Next() ? last.ValueAt(0).toLongLong() : 0, 0, kMaxSceneListIndex);
        gSceneList.Reserve(int(std::min<qint64>(before + rows, kMaxSceneListIndex)));
    } catch (const AppError&) {
        // A table without row numbers (made elsewhere): the list grows as it reads.
    }
    gSqlText = QStringLiteral("Select ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM PwData05Tbl01 ")
               + where + QStringLiteral(" ;");
    try {
        SceneCursor c = gUserDb.Select(gSqlText, values);
        while (c.Next()) {
            const int n = CheckInt16(static_cast<long long>(gSceneCount) + 1);
            gSceneList.RedimPreserve(n);
            SceneListEntry& e = gSceneList[n];
            for (int i : at)
                ReadField(e, layout.fields[static_cast<size_t>(i)], layout.table->columns[i], c);
            e.dt034 = kind;
            e.keysOnly = true;
            gSceneCount = static_cast<short>(n);
        }
    } catch (...) {
        gSceneCount = before;
        gSceneList.RedimPreserve(before);
        throw;
    }
}

void CompleteSceneEntries(const QList<SceneListEntry*>& entries)
{
    QHash<QString, QList<SceneListEntry*>> byId;
    for (SceneListEntry* e : entries)
        if (e && e->keysOnly)
            byId[Trim(e->Scene_ID)].append(e);
    if (byId.isEmpty())
        return;
    QStringList marks;
    QVariantList ids;
    for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
        marks << QStringLiteral("?");
        ids << it.key();
    }
    gSqlText = QStringLiteral("Select * FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) IN (") + marks.join(u',')
               + QStringLiteral(") ;");
    std::vector<std::pair<QList<SceneListEntry*>, SceneListEntry>> found;
    {
        SceneCursor c = gUserDb.Select(gSqlText, ids);
        while (c.Next()) {
            SceneListEntry full = readEntry(c, 0);
            const auto it = byId.find(Trim(full.Scene_ID));
            if (it == byId.end())
                continue;
            found.emplace_back(*it, std::move(full));
            byId.erase(it);
        }
    }
    for (auto& [targets, full] : found)
        for (SceneListEntry* e : targets) {
            const QString kind = e->dt034;
            *e = full;
            e->dt034 = kind;
        }
    for (const QList<SceneListEntry*>& gone : std::as_const(byId))
        for (SceneListEntry* e : gone)
            e->keysOnly = false;
}

void LoadSceneHeaders(const QString& where, short sampleFlag, const QVariantList& values)
{
    gSqlText = QStringLiteral("Select * FROM PwData05Tbl01 ") + where + QStringLiteral(" ;");
    SceneDatabase& db = sampleFlag != 0 ? gSampleDb : gUserDb;
    std::vector<SceneListEntry> read;
    {
        SceneCursor c = db.Select(gSqlText, values);
        while (c.Next()) {
            if (sampleFlag == 0) {
                read.push_back(readEntry(c, sampleFlag));
                continue;
            }
            // The sample database comes from outside: one bad row must not
            // take the whole list with it.
            try {
                read.push_back(readEntry(c, sampleFlag));
            } catch (const AppError& e) {
                reportUnreadableSampleRow(c, e);
            }
        }
    }
    appendToSceneList(read);
}

void InsertSceneHeader()
{
    NormalizeSceneHeader();
    const RowLayout<SceneHeader>& layout = SceneHeaderLayout();
    gSqlText = layout.insertSql;
    writeHeaderRow(gSqlText, RowValues(layout, gSceneHeader));
}

void UpdateSceneHeader()
{
    NormalizeSceneHeader();
    const RowLayout<SceneHeader>& layout = SceneHeaderLayout();
    QStringList sets;
    QVariantList values;
    for (int n = 2; n <= 55; ++n) {
        if (n >= 14 && n <= 20)
            continue;  // kept as inserted: dt014, the scaling factors, category and pitch size
        const int i = layout.indexOf(column(n));
        sets << column(n) + QStringLiteral(" = ?");
        values << FieldValue(gSceneHeader, layout.fields[static_cast<size_t>(i)], layout.table->columns[i]);
    }
    values << PadTo(gSceneHeader.Scene_ID, 35);
    gSqlText = QStringLiteral("Update PwData05Tbl01 Set ") + sets.join(QStringLiteral(", ")) + kWhereId;
    writeHeaderRow(gSqlText, values);
}

int UpdateSceneHeaderColumns(const QList<int>& columns)
{
    NormalizeSceneHeader();
    const RowLayout<SceneHeader>& layout = SceneHeaderLayout();
    QStringList sets;
    QVariantList values;
    for (int n : columns) {
        const int i = layout.indexOf(column(n));
        if (i < 0)
            throw AppError(err::InvalidProcedureCall, QStringLiteral("No header column dt%1").arg(n));
        sets << column(n) + QStringLiteral(" = ?");
        values << FieldValue(gSceneHeader, layout.fields[static_cast<size_t>(i)], layout.table->columns[i]);
    }
    if (sets.isEmpty())
        return 0;
    values << PadTo(gSceneHeader.Scene_ID, 35);
    gSqlText = QStringLiteral("Update PwData05Tbl01 Set ") + sets.join(QStringLiteral(", ")) + kWhereId;
    return writeHeaderRow(gSqlText, values);
}

bool StorableOrderText(const QString& text)
{
    const QString order = Trim(text);
    if (!IsNumeric(order))
        return false;
    // Judged as it will be stored: 9999999.5 is kept as 10000000.
    const float stored = float(Val(order));
    return std::isfinite(stored) && std::fabs(stored) < 1e7f;
}

const QList<int>& SceneListEditColumns()
{
    static const QList<int> columns{2, 23, 24, 25, 26, 27, 28, 29, 37, 38, 39, 40, 41};
    return columns;
}

std::optional<short> StoredSectionMarker(const QString& sceneId)
{
    SceneCursor c = gUserDb.Select(QStringLiteral("Select PwData05Tbl01_dt042 FROM PwData05Tbl01") + kWhereId,
                                   {PadTo(Trim(sceneId), 35)});
    if (!c.Next())
        return std::nullopt;
    return static_cast<short>(c.Value(column(42)).toInt());
}

void ReadBackSceneEntries(const QString& sceneId)
{
    const QString id = Trim(sceneId);
    std::optional<SceneListEntry> stored;
    {
        SceneCursor c = gUserDb.Select(QStringLiteral("Select * FROM PwData05Tbl01") + kWhereId, {PadTo(id, 35)});
        if (c.Next())
            stored = readEntry(c, 0);
    }
    if (!stored)
        return;
    for (short n = 1; n <= gSceneCount; ++n) {
        // Only the user's own scenes are stored here: a sample or built-in
        // entry of the same id stays as it is.
        SceneListEntry& e = gSceneList[n];
        if (Trim(e.Scene_ID) != id || Trim(e.dt034) == u"PwData" || Trim(e.dt034) == u"PAT" || Trim(e.dt034) == u"MODEL")
            continue;
        e = *stored;
    }
}

int UpdateSceneKeywords()
{
    gSqlText = QStringLiteral("Update PwData05Tbl01 Set PwData05Tbl01_dt033 = ?") + kWhereId;
    return writeHeaderRow(gSqlText, {PadTo(gSceneHeader.dt033, 250), PadTo(gSceneHeader.Scene_ID, 35)});
}

}  // namespace kv
