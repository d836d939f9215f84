/*
 * Reads and writes comma-separated records in code page 932. On reading, ParseRecords calls a
 * scanner again and again; ScanFields does the work on the raw bytes, moving the shared pos and
 * line forward record by record and filling the fault when it refuses one. The data file form
 * demands a fixed field count, the quoted record form takes any. On writing, QuotedLine replaces
 * the characters that would break a field, so its quotes always pair up.
 */
#include "store/SceneDataFile.h"

#include "platform/Cp932.h"

namespace kv {

namespace {

enum class Scan { Record, End, Fault };

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

// Tab (0x09) counts as a control byte here, so a tab inside quotes is refused, while one in front
// of a field is skipped by ScanFields before decoding.
bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

const QString kBadCharacters = QStringLiteral("読み取れない文字があります。");

// The text of one field. Code page 932 never uses bytes below 0x40 as the
// second byte of a character, so control bytes, quotes and commas seen in the
// raw bytes are what they seem.
bool DecodeField(const char* p, qsizetype n, bool allowLineBreaks, QString* out)
{
    bool ascii = true;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80)
            ascii = false;
        else if (IsControlByte(c) && !(allowLineBreaks && (c == '\r' || c == '\n')))
            return false;
    }
    if (ascii) {
        *out = QString::fromLatin1(p, n);
        return true;
    }
    const QString text = FromCp932(QByteArray(p, n));
    // U+FFFD stands for bytes that could not be converted. On this and the other refusal *out
    // keeps its former value.
    if (text.contains(QChar(0xFFFD)))
        return false;
    *out = text;
    return true;
}

QString TrimBlanks(const QString& s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && (s[a] == u' ' || s[a] == u'\t'))
        ++a;
    while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t'))
        --b;
    return s.mid(a, b - a);
}

// Reads the record that starts at pos into *fields (the fields read so far
// stay there even when the record is refused); *recordLine is where it
// begins.
// With expected > 0 a record of another field count is refused.
Scan ScanFields(const QByteArray& bytes, qsizetype& pos, int& line, int expected, QStringList* fields,
                int* recordLine, DataFileFault* fault)
{
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    fields->clear();
    // Tested only where a record would begin, so the line end of the last record adds no empty
    // one. An empty line in between does count, as a record with one empty field.
    if (pos >= n)
        return Scan::End;
    *recordLine = line;
    auto refuse = [&](int at, const QString& reason) {
        fault->line = at;
        fault->reason = reason;
        return Scan::Fault;
    };
    for (;;) {
        while (pos < n && IsBlankByte(p[pos]))
            ++pos;
        QString text;
        if (pos < n && p[pos] == '"') {
            const int startLine = line;
            const qsizetype start = ++pos;
            // The next quote ends the field; a doubled quote is no escape. In "a""b" the second
            // quote closes the field, and the third is then refused as a wrong separator.
            while (pos < n && p[pos] != '"') {
                if (p[pos] == '\n')
                    ++line;
                ++pos;
            }
            if (pos >= n)
                return refuse(startLine, QStringLiteral("引用符が閉じていません（ファイルが途中で切れています）。"));
            if (!DecodeField(p + start, pos - start, true, &text))
                return refuse(startLine, kBadCharacters);
            ++pos;
            while (pos < n && IsBlankByte(p[pos]))
                ++pos;
            if (pos < n && p[pos] != ',' && p[pos] != '\r' && p[pos] != '\n')
                return refuse(line, QStringLiteral("項目の区切りが正しくありません。"));
        } else {
            const qsizetype start = pos;
            while (pos < n && p[pos] != ',' && p[pos] != '\r' && p[pos] != '\n') {
                if (p[pos] == '"')
                    return refuse(line, QStringLiteral("項目の区切りが正しくありません。"));
                ++pos;
            }
            if (!DecodeField(p + start, pos - start, false, &text))
                return refuse(line, kBadCharacters);
            text = TrimBlanks(text);
        }
        fields->append(text);
        // A comma promises another field, so a record ending in a comma has an empty last field:
        // a, gives two fields.
        if (pos < n && p[pos] == ',') {
            ++pos;
            continue;
        }
        // CR must be followed by LF, but LF alone also ends a record, and so does the end of the
        // file. The line count moves on LF only, so CR LF counts once.
        if (pos < n && p[pos] == '\r') {
            ++pos;
            if (pos >= n || p[pos] != '\n')
                return refuse(line, kBadCharacters);
        }
        if (pos < n && p[pos] == '\n') {
            ++pos;
            ++line;
        }
        break;
    }
    // By now line may already be past the record, so the fault uses the line where the record
    // began.
    if (expected > 0 && fields->size() != expected)
        return refuse(*recordLine, QStringLiteral("項目が %1 個あります（%2 個のはずです）。")
                                       .arg(fields->size())
                                       .arg(expected));
    return Scan::Record;
}

// One record of the scene data file: eight fields.
Scan ScanRecord(const QByteArray& bytes, qsizetype& pos, int& line, DataFileRecord* rec, int* count,
                DataFileFault* fault)
{
    QStringList fields;
    const Scan scan = ScanFields(bytes, pos, line, kDataFieldCount, &fields, &rec->line, fault);
    *count = static_cast<int>(fields.size());
    // A refused record is copied too, which LeadingDataFields relies on. It may hold more than
    // kDataFieldCount fields, hence the second limit; *count still gives the full number.
    for (int i = 0; i < *count && i < kDataFieldCount; ++i)
        rec->f[static_cast<size_t>(i)] = fields[i];
    return scan;
}

QString QuotedLine(const QStringList& fields, bool keepLineBreaks)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        QString text = fields[i];
        for (QChar& c : text) {
            const char16_t u = c.unicode();
            const bool lineBreak = u == u'\r' || u == u'\n';
            // Each unwanted character becomes one blank, so the length stays the same: a"b is
            // written as "a b". A quote has to go because the reader knows no escape for it.
            if (u == u'"' || ((u < 0x20 || u == 0x7F) && !(keepLineBreaks && lineBreak)))
                c = u' ';
        }
        line += u'"' + text + u'"';
    }
    line += QStringLiteral("\r\n");
    return line;
}

}  // namespace

QString DataFileFault::Message() const
{
    if (notRead)
        return reason;
    const QString head = QStringLiteral("データファイルが間違っています。");
    if (line <= 0)
        return head + u'\n' + reason;
    return head + u'\n' + QStringLiteral("%1 行目：").arg(line) + reason;
}

QString DataRecordLine(const DataFields& fields)
{
    QStringList list;
    for (const QString& f : fields)
        list.append(f);
    return QuotedLine(list, true);
}

// Line breaks inside fields become blanks here, so one record always takes one line of the file,
// unlike in DataRecordLine.
QString QuotedRecordLine(const QStringList& fields) { return QuotedLine(fields, false); }

QByteArray EncodeDataFile(const QList<DataFields>& records)
{
    QString text;
    for (const DataFields& r : records)
        text += DataRecordLine(r);
    return ToCp932(text);
}

namespace {

// Reads records one by one with scanOne until the text ends; on a fault the
// list is left empty.
template <typename Record, typename ScanOne>
bool ParseRecords(QList<Record>* records, ScanOne scanOne)
{
    records->clear();
    qsizetype pos = 0;
    int line = 1;
    for (;;) {
        Record rec;
        switch (scanOne(pos, line, rec)) {
        case Scan::End:
            return true;
        case Scan::Fault:
            records->clear();
            return false;
        case Scan::Record:
            records->append(std::move(rec));
            break;
        }
    }
}

}  // namespace

bool ParseDataFile(const QByteArray& bytes, QList<DataFileRecord>* records, DataFileFault* fault)
{
    return ParseRecords(records, [&](qsizetype& pos, int& line, DataFileRecord& rec) {
        int count = 0;
        return ScanRecord(bytes, pos, line, &rec, &count, fault);
    });
}

bool ParseQuotedRecords(const QByteArray& bytes, QList<QuotedRecord>* records, DataFileFault* fault)
{
    // An expected count of 0 turns the field count test off, so records of different lengths may
    // follow one another.
    return ParseRecords(records, [&](qsizetype& pos, int& line, QuotedRecord& rec) {
        return ScanFields(bytes, pos, line, 0, &rec.fields, &rec.line, fault);
    });
}

QList<QString> LeadingDataFields(const QByteArray& bytes, int count)
{
    qsizetype pos = 0;
    int line = 1;
    DataFileRecord rec;
    int read = 0;
    DataFileFault ignored;
    // The scan result is ignored on purpose: fields read before a fault still count. For "A","B
    // with the last quote missing and count 3, the result is A and two empty texts. The list has
    // count entries even for an empty file.
    ScanRecord(bytes, pos, line, &rec, &read, &ignored);
    QList<QString> result;
    for (int i = 0; i < count; ++i)
        result.append(i < read && i < kDataFieldCount ? rec.f[static_cast<size_t>(i)] : QString());
    return result;
}

}  // namespace kv
