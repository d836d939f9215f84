#pragma once
// One random edit of a file's bytes, for the file readers' mutation tests and
// benchmark (Qt Core only): the bytes that mean something to a CSV reader or
// to Shift-JIS are drawn more often than their share.
#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdint>
#include <random>

namespace kvtest {

// A byte overwritten, a byte inserted, a run of up to 40 bytes removed, or
// the tail cut off, each drawn from `rng`.
inline void EditBytesAtRandom(QByteArray& bytes, std::mt19937& rng)
{
    const auto Below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    static const char kSpecial[] = {'"', ',', '\r', '\n', '\0', '\t', ' ', '0', '9', '-', '.', 'E',
                                    '\x81', '\x83', '\xA0', '\xFD', '\xFF', '\x7F'};
    const int n = static_cast<int>(bytes.size());
    switch (Below(4)) {
    case 0:
        if (n > 0)
            bytes[Below(n)] = Below(2) ? static_cast<char>(Below(256)) : kSpecial[Below(sizeof kSpecial)];
        break;
    case 1: bytes.insert(Below(n + 1), kSpecial[Below(sizeof kSpecial)]); break;
    case 2:
        if (n > 0) {
            const int at = Below(n);
            bytes.remove(at, 1 + Below(std::min(40, n - at)));
        }
        break;
    default: bytes.truncate(Below(n + 1)); break;
    }
}

// The record-level edits that the CSV files' mutators share, over the lines
// of a file (each ending in "\r\n"), all drawn from one seeded generator.
class CsvLineEdits {
protected:
    explicit CsvLineEdits(std::uint32_t seed) : m_rng(seed) {}

    int Below(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }

    static QList<QByteArray> Fields(const QByteArray& line) { return line.chopped(line.endsWith("\r\n") ? 2 : 0).split(','); }
    static QByteArray Line(const QList<QByteArray>& fields) { return fields.join(',') + "\r\n"; }

    // One of values into one field of line: bare one time in bareOneIn, quoted otherwise.
    template <std::size_t N>
    void PutValue(QByteArray& line, const char* const (&values)[N], int bareOneIn)
    {
        QList<QByteArray> fields = Fields(line);
        const int f = Below(static_cast<int>(fields.size()));
        const char* v = values[Below(static_cast<int>(N))];
        fields[f] = Below(bareOneIn) == 0 ? QByteArray(v) : QByteArray("\"") + v + "\"";
        line = Line(fields);
    }

    void RepeatLine(QList<QByteArray>& lines, int at) { lines.insert(Below(static_cast<int>(lines.size())), lines[at]); }
    void SwapLines(QList<QByteArray>& lines, int at) { lines.swapItemsAt(at, Below(static_cast<int>(lines.size()))); }

    void DropOrAddField(QByteArray& line)
    {
        QList<QByteArray> fields = Fields(line);
        if (Below(2) == 0 && fields.size() > 1)
            fields.removeAt(Below(static_cast<int>(fields.size())));
        else
            fields.insert(Below(static_cast<int>(fields.size()) + 1), "\"1\"");
        line = Line(fields);
    }

    // The lines as one file, then, one time in three, 1 to mostByteEdits edits of its bytes.
    QByteArray Joined(const QList<QByteArray>& lines, int mostByteEdits)
    {
        QByteArray bytes;
        for (const QByteArray& l : lines)
            bytes += l;
        const int byteEdits = Below(3) == 0 ? 1 + Below(mostByteEdits) : 0;
        for (int i = 0; i < byteEdits; ++i)
            EditBytesAtRandom(bytes, m_rng);
        return bytes;
    }

    std::mt19937 m_rng;
};

}  // namespace kvtest
