#include "store/SceneDataFile.h"

#include "platform/Cp932.h"

namespace kv {

namespace {

enum class Scan { Record, End, Fault };

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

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

// Reads the record that starts at pos. The fields read so far are in rec and
// *count even when the record is refused.
Scan ScanRecord(const QByteArray& bytes, qsizetype& pos, int& line, DataFileRecord* rec, int* count,
                DataFileFault* fault)
{
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    *count = 0;
    if (pos >= n)
        return Scan::End;
    rec->line = line;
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
        if (*count < kDataFieldCount)
            rec->f[static_cast<size_t>(*count)] = text;
        ++*count;
        if (pos < n && p[pos] == ',') {
            ++pos;
            continue;
        }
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
    if (*count != kDataFieldCount)
        return refuse(rec->line,
                      QStringLiteral("項目が %1 個あります（8 個のはずです）。").arg(*count));
    return Scan::Record;
}

}  // namespace

QString DataFileFault::Message() const
{
    const QString head = QStringLiteral("データファイルが間違っています。");
    if (line <= 0)
        return head + u'\n' + reason;
    return head + u'\n' + QStringLiteral("%1 行目：").arg(line) + reason;
}

QString DataRecordLine(const DataFields& fields)
{
    QString line;
    for (int i = 0; i < kDataFieldCount; ++i) {
        if (i > 0)
            line += u',';
        QString text = fields[static_cast<size_t>(i)];
        for (QChar& c : text) {
            const char16_t u = c.unicode();
            if (u == u'"' || ((u < 0x20 || u == 0x7F) && u != u'\r' && u != u'\n'))
                c = u' ';
        }
        line += u'"' + text + u'"';
    }
    line += QStringLiteral("\r\n");
    return line;
}

QByteArray EncodeDataFile(const QList<DataFields>& records)
{
    QString text;
    for (const DataFields& r : records)
        text += DataRecordLine(r);
    return ToCp932(text);
}

bool ParseDataFile(const QByteArray& bytes, QList<DataFileRecord>* records, DataFileFault* fault)
{
    records->clear();
    qsizetype pos = 0;
    int line = 1;
    for (;;) {
        DataFileRecord rec;
        int count = 0;
        switch (ScanRecord(bytes, pos, line, &rec, &count, fault)) {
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

QList<QString> LeadingDataFields(const QByteArray& bytes, int count)
{
    qsizetype pos = 0;
    int line = 1;
    DataFileRecord rec;
    int read = 0;
    DataFileFault ignored;
    ScanRecord(bytes, pos, line, &rec, &read, &ignored);
    QList<QString> result;
    for (int i = 0; i < count; ++i)
        result.append(i < read && i < kDataFieldCount ? rec.f[static_cast<size_t>(i)] : QString());
    return result;
}

}  // namespace kv
