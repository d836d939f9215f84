#pragma once
// One random edit of a file's bytes, for the file readers' mutation tests and
// benchmark (Qt Core only): the bytes that mean something to a CSV reader or
// to Shift-JIS are drawn more often than their share.
#include <QByteArray>

#include <algorithm>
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

}  // namespace kvtest
