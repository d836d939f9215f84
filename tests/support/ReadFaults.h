#pragma once
// Reads of one file failing below the program, as a flaky disk or a bad
// sector fails them: the system's error on a read, once or from then on,
// after reads that gave only part of what was asked. Put in the way of one
// file's reads by the platform's read fault while the scope lasts.
#include "platform/RegularFile.h"

#include <QString>

#include <cerrno>
#include <vector>

namespace kv::test {

struct ReadFaultRow {
    const char* name;
    int failAt;         // the read (from 1) that fails first; 0: none fails
    bool fromThenOn;    // every read after it fails too (else only that one)
    qint64 shortReads;  // the reads before it give at most this many bytes (0: what was asked)
};

// Every way the reads of a file fail.
inline const std::vector<ReadFaultRow>& ReadFaults()
{
    static const std::vector<ReadFaultRow> rows = {
        {"an error on the first read, once", 1, false, 0},
        {"an error from the first read on", 1, true, 0},
        {"a short read, then an error once", 2, false, 100},
        {"a short read, then an error from then on", 2, true, 100},
    };
    return rows;
}

class ReadFault {
public:
    ReadFault(const QString& path, const ReadFaultRow& row, int error = EIO)
    {
        SetFileReadFaultForTest([path, row, error, reads = 0](const QString& read, qint64* want) mutable {
            if (read != path)
                return 0;
            ++reads;
            if (row.failAt > 0 && (reads == row.failAt || (row.fromThenOn && reads > row.failAt)))
                return error;
            if ((row.failAt == 0 || reads < row.failAt) && row.shortReads > 0 && *want > row.shortReads)
                *want = row.shortReads;
            return 0;
        });
    }
    ~ReadFault() { SetFileReadFaultForTest({}); }
    ReadFault(const ReadFault&) = delete;
    ReadFault& operator=(const ReadFault&) = delete;
};

}  // namespace kv::test
