#pragma once
// Small photo files that ask a decoder for much more than their size: a
// picture of zeros claiming a huge size, a GIF screen far larger than its one
// frame, JPEGs of many empty scans or many segments. Built in memory (Qt
// Core only), for the photo loader's tests and benchmark.
#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace kvtest {

// Bits written first-bit-lowest, as a deflate stream takes them.
class DeflateBits {
public:
    // `count` bits of `value`, lowest first (extra bits, block headers).
    void Put(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1u);
    }
    // A Huffman code of `length` bits, highest first.
    void Code(quint32 code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1u);
    }
    QByteArray Bytes() const { return m_used ? m_bytes + char(m_last) : m_bytes; }

private:
    void Bit(quint32 bit)
    {
        m_last |= uchar(bit << m_used);
        if (++m_used == 8) {
            m_bytes += char(m_last);
            m_last = 0;
            m_used = 0;
        }
    }
    QByteArray m_bytes;
    uchar m_last = 0;
    int m_used = 0;
};

// A zlib stream of `count` zero bytes: one deflate block whose codes are a
// literal zero (2 bits), runs of 258 (1 bit) at distance 1 (1 bit) and the
// end (2 bits). About a thousandth of what it inflates to.
inline QByteArray ZlibOfZeros(qint64 count)
{
    DeflateBits out;
    out.Put(1, 1);   // the last block
    out.Put(2, 2);   // dynamic codes
    out.Put(29, 5);  // 286 length codes
    out.Put(0, 5);   // 1 distance code
    out.Put(14, 4);  // 18 code-length lengths, in the order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1
    const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (const int symbol : order)  // code lengths: 18 -> "0", 1 -> "10", 2 -> "11"
        out.Put(symbol == 18 ? 1 : symbol == 1 || symbol == 2 ? 2 : 0, 3);
    auto length = [&](int l) { out.Code(l == 1 ? 2 : 3, 2); };
    auto zeros = [&](int n) {
        out.Code(0, 1);
        out.Put(quint32(n - 11), 7);
    };
    // Literal 0: 2 bits; 1..255: none; 256 (end): 2 bits; 257..284: none;
    // 285 (length 258): 1 bit. Distance code 0 (distance 1): 1 bit.
    length(2);
    zeros(138);
    zeros(117);
    length(2);
    zeros(28);
    length(1);
    length(1);
    // Literal 0 "10", run "0" + distance "0", end "11".
    qint64 left = count;
    if (left > 0) {
        out.Code(2, 2);
        --left;
    }
    for (; left >= 258; left -= 258)
        out.Code(0, 2);
    for (; left > 0; --left)
        out.Code(2, 2);
    out.Code(3, 2);
    const quint32 adler = quint32(count % 65521) << 16 | 1u;
    QByteArray stream("\x78\x01", 2);
    stream += out.Bytes();
    for (int shift = 24; shift >= 0; shift -= 8)
        stream += char(adler >> shift);
    return stream;
}

inline QByteArray BigEndian32(quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

inline quint32 PngCrc(const QByteArray& bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xffffffffu;
    for (const char c : bytes)
        crc = table[(crc ^ uchar(c)) & 0xffu] ^ (crc >> 8);
    return ~crc;
}

inline QByteArray PngChunkOf(const QByteArray& type, const QByteArray& data)
{
    return BigEndian32(quint32(data.size())) + type + data + BigEndian32(PngCrc(type + data));
}

// A PNG of w x h pixels, all zero (colour type 6 is RGBA, 0 grey; 8 bits).
inline QByteArray PngOfZeros(int w, int h, int colourType)
{
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : colourType == 4 ? 2 : 1;
    QByteArray header = BigEndian32(quint32(w)) + BigEndian32(quint32(h));
    header += char(8);
    header += char(colourType);
    header += QByteArray(3, '\0');
    const qint64 raw = qint64(h) * (1 + qint64(w) * channels);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunkOf("IHDR", header) + PngChunkOf("IDAT", ZlibOfZeros(raw))
           + PngChunkOf("IEND", QByteArray());
}

// A GIF whose logical screen is w x h, with one frame of 1 x 1 pixel whose
// colour is the transparent one (43 bytes).
inline QByteArray GifScreenOf(int w, int h)
{
    QByteArray gif("GIF89a", 6);
    gif += char(w & 0xff);
    gif += char(w >> 8);
    gif += char(h & 0xff);
    gif += char(h >> 8);
    gif += QByteArray("\x80\x00\x00" "\x00\x00\x00\xff\xff\xff", 9);  // two colours
    gif += QByteArray("\x21\xf9\x04\x01\x00\x00\x00\x00", 8);          // colour 0 transparent
    gif += QByteArray("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);  // the 1 x 1 frame
    gif += QByteArray("\x02\x02\x44\x01\x00\x3b", 6);
    return gif;
}

// Where the first segment with `marker` starts (its 0xff), or -1.
inline qsizetype JpegMarkerAt(const QByteArray& jpeg, uchar marker)
{
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xff) {
        if (uchar(jpeg[at + 1]) == marker)
            return at;
        at += 2 + (qsizetype(uchar(jpeg[at + 2])) << 8 | uchar(jpeg[at + 3]));
    }
    return -1;
}

// An empty scan of one component (`id`) over coefficients ss..se.
inline QByteArray JpegEmptyScan(int id, int ss, int se)
{
    const char scan[10] = {'\xff', '\xda', 0, 8, 1, char(id), 0, char(ss), char(se), 0};
    return QByteArray(scan, 10);
}

// A JPEG's headers (everything before its first scan), then `count` empty
// scans of its first component, then the end. From a progressive JPEG, the
// scans are of AC coefficients; from a baseline one, whole scans.
inline QByteArray JpegOfEmptyScans(const QByteArray& jpeg, int count, bool progressive)
{
    const qsizetype sos = JpegMarkerAt(jpeg, 0xda);
    if (sos < 0)
        return QByteArray();
    QByteArray out = jpeg.left(sos);
    const QByteArray scan = progressive ? JpegEmptyScan(1, 1, 63) : JpegEmptyScan(1, 0, 63);
    out.reserve(out.size() + qsizetype(count) * scan.size() + 2);
    if (progressive)
        out += jpeg.mid(sos, jpeg.size() - sos - 2);  // the picture's own scans first
    for (int i = 0; i < count; ++i)
        out += scan;
    return out + QByteArray("\xff\xd9", 2);
}

// A JPEG with `count` comment segments of `length` bytes each before its
// own segments.
inline QByteArray JpegWithComments(const QByteArray& jpeg, int count, int length)
{
    QByteArray comment("\xff\xfe", 2);
    comment += char((length + 2) >> 8);
    comment += char((length + 2) & 0xff);
    comment += QByteArray(length, 'x');
    QByteArray out = jpeg.left(2);
    out.reserve(jpeg.size() + qsizetype(count) * comment.size());
    for (int i = 0; i < count; ++i)
        out += comment;
    return out + jpeg.mid(2);
}

}  // namespace kvtest
