#pragma once
// Small photo files that ask a decoder for much more than their size: a
// picture of zeros claiming a huge size, a GIF screen far larger than its one
// frame, JPEGs of many empty scans or many segments, compressed text that
// inflates a thousandfold, picture data that keeps expanding. Built in
// memory (Qt Core only), for the photo loader's tests and benchmark.
#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <vector>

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

// A zlib stream of fixed Huffman codes, for data of long runs: each run is
// its byte as a literal, then copies at distance 1 (13 bits for 258 bytes).
class FixedZlib {
public:
    // `count` bytes of `byte`.
    void Run(uchar byte, qint64 count)
    {
        if (count <= 0)
            return;
        Literal(byte);
        Adler(byte, 1);
        qint64 left = count - 1;
        while (left >= 3) {
            const int length = int(qMin<qint64>(left, 258));
            // A remainder of 1 or 2 after a copy would need literals: leave 3.
            const int take = (left - length > 0 && left - length < 3) ? length - 3 : length;
            Copy(take);
            Adler(byte, take);
            left -= take;
        }
        for (; left > 0; --left) {
            Literal(byte);
            Adler(byte, 1);
        }
    }
    QByteArray Finish()
    {
        m_bits.Code(0, 7);  // end of block (256)
        QByteArray stream("\x78\x01", 2);
        stream += m_bits.Bytes();
        const quint32 adler = m_b << 16 | m_a;
        for (int shift = 24; shift >= 0; shift -= 8)
            stream += char(adler >> shift);
        return stream;
    }
    FixedZlib() { m_bits.Put(3, 3); }  // the last block, fixed codes

private:
    void Literal(uchar byte)
    {
        if (byte < 144)
            m_bits.Code(0x30u + byte, 8);
        else
            m_bits.Code(0x190u + (byte - 144u), 9);
    }
    // A copy of `length` (3..258) bytes at distance 1.
    void Copy(int length)
    {
        static const int base[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                     35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                      3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        int code = 28;
        while (base[code] > length)
            --code;
        const int symbol = 257 + code;
        if (symbol < 280)
            m_bits.Code(quint32(symbol - 256), 7);
        else
            m_bits.Code(0xc0u + quint32(symbol - 280), 8);
        m_bits.Put(quint32(length - base[code]), extra[code]);
        m_bits.Code(0, 5);  // distance 1
    }
    // The check sum over `count` bytes of `byte`, at once.
    void Adler(uchar byte, qint64 count)
    {
        constexpr quint64 m = 65521;
        const unsigned __int128 n = quint64(count);
        const quint64 triangle = quint64((n * (n + 1) / 2) % m);
        m_b = quint32((m_b + (n % m) * m_a % m + quint64(byte) * triangle) % m);
        m_a = quint32((m_a + (quint64(count) % m) * byte) % m);
    }
    DeflateBits m_bits;
    quint32 m_a = 1, m_b = 0;
};

// A PNG of w x h pixels, all zero, every row filtered with `filter` (4 is
// Paeth, the costliest to undo); `bits` 8 or 16 per channel; `interlaced`
// Adam7 (then the rows are the passes' rows).
inline QByteArray PngOfFilteredZeros(int w, int h, int colourType, int bits, int filter, bool interlaced = false)
{
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : colourType == 4 ? 2 : 1;
    QByteArray header = BigEndian32(quint32(w)) + BigEndian32(quint32(h));
    header += char(bits);
    header += char(colourType);
    header += QByteArray(2, '\0');
    header += char(interlaced ? 1 : 0);
    FixedZlib z;
    auto rows = [&](qint64 width, qint64 height) {
        if (width <= 0 || height <= 0)
            return;
        for (qint64 y = 0; y < height; ++y) {
            z.Run(uchar(filter), 1);
            z.Run(0, width * channels * bits / 8);
        }
    };
    if (!interlaced) {
        rows(w, h);
    } else {
        const int x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
        const int dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
        for (int p = 0; p < 7; ++p)
            rows((w - x0[p] + dx[p] - 1) / dx[p], (h - y0[p] + dy[p] - 1) / dy[p]);
    }
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunkOf("IHDR", header) + PngChunkOf("IDAT", z.Finish())
           + PngChunkOf("IEND", QByteArray());
}

// A PNG of 1 x 1 pixel with `count` compressed text chunks before its
// picture, each inflating to `inflated` zero bytes (type "zTXt", or "iTXt"
// compressed, or one "iCCP" profile).
inline QByteArray PngWithCompressedTexts(int count, qint64 inflated, const QByteArray& type = "zTXt")
{
    const QByteArray small = PngOfZeros(1, 1, 2);
    const qsizetype idat = small.indexOf("IDAT") - 4;
    const QByteArray packed = ZlibOfZeros(inflated);
    QByteArray data;
    if (type == "iTXt")
        data = QByteArray("Comment\0\1\0\0\0", 12) + packed;  // compressed, no language, no keyword
    else
        data = QByteArray(type == "iCCP" ? "Profile" : "Comment") + QByteArray(2, '\0') + packed;
    const QByteArray chunk = PngChunkOf(type, data);
    QByteArray out = small.left(idat);
    out.reserve(small.size() + qsizetype(count) * chunk.size());
    for (int i = 0; i < count; ++i)
        out += chunk;
    return out + small.mid(idat);
}

// A PNG of w x h zero pixels whose picture data comes in chunks of one byte
// each, then empty ones up to `count` chunks.
inline QByteArray PngOfTinyDataChunks(int w, int h, int count)
{
    const QByteArray whole = PngOfZeros(w, h, 2);
    const qsizetype idat = whole.indexOf("IDAT") - 4;
    const qint64 length = qint64(uchar(whole[idat])) << 24 | qint64(uchar(whole[idat + 1])) << 16 |
                          qint64(uchar(whole[idat + 2])) << 8 | uchar(whole[idat + 3]);
    const QByteArray data = whole.mid(idat + 8, length);
    QByteArray out = whole.left(idat);
    for (qsizetype i = 0; i < data.size(); ++i)
        out += PngChunkOf("IDAT", data.mid(i, 1));
    for (int i = int(data.size()); i < count; ++i)
        out += PngChunkOf("IDAT", QByteArray());
    return out + whole.mid(idat + 12 + length);
}

// A GIF of a 1 x 1 frame (on a screen of w x h) whose LZW data goes on
// after the pixel: `bytes` of codes, each one longer than the last until the
// table is full, then its longest entry again and again (about 4,000 pixels
// for 12 bits).
inline QByteArray GifOfExpandingCodes(qint64 bytes, quint16 w = 1, quint16 h = 1)
{
    QByteArray gif("GIF89a", 6);
    for (const quint16 v : {w, h}) {
        gif += char(v & 0xff);
        gif += char(v >> 8);
    }
    gif += QByteArray("\x81\x00\x00", 3);  // 4 colours
    gif += QByteArray("\x00\x00\x00\xff\xff\xff\x80\x80\x80\x40\x40\x40", 12);
    gif += QByteArray("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);  // the 1 x 1 frame
    gif += char(2);                                                      // LZW code size
    QByteArray codes;
    quint32 acc = 0;
    int used = 0;
    auto put = [&](quint32 code, int width) {
        acc |= code << used;
        used += width;
        while (used >= 8) {
            codes += char(acc & 0xff);
            acc >>= 8;
            used -= 8;
        }
    };
    int width = 3, next = 6, size = 8;
    put(4, width);  // clear
    put(0, width);
    while (codes.size() < bytes) {
        put(quint32(next < 4096 ? next : 4095), width);
        if (next < 4096) {
            ++next;
            if (next >= size && size < 4096) {
                size *= 2;
                ++width;
            }
        }
    }
    put(5, width);  // end
    if (used > 0)
        codes += char(acc & 0xff);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size());
        gif += block;
    }
    gif += char(0);
    gif += char(0x3b);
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

// A JPEG with `count` colour-profile segments (APP2 "ICC_PROFILE") of
// `length` bytes each before its own segments.
inline QByteArray JpegWithProfiles(const QByteArray& jpeg, int count, int length)
{
    QByteArray out = jpeg.left(2);
    out.reserve(jpeg.size() + qsizetype(count) * (length + 4));
    for (int i = 0; i < count; ++i) {
        QByteArray segment("\xff\xe2", 2);
        segment += char((length + 2) >> 8);
        segment += char((length + 2) & 0xff);
        segment += QByteArray("ICC_PROFILE\0", 12);
        segment += char(i % 255 + 1);
        segment += char(255);
        segment += QByteArray(length - 14, 'p');
        out += segment;
    }
    return out + jpeg.mid(2);
}

// A BMP of w x h pixels of 8 bits, run-length coded: runs of 255 pixels,
// each row ended, then the picture's end (about 2 bytes for 255 pixels).
inline QByteArray BmpOfRuns(int w, int h)
{
    QByteArray runs;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; x += 255) {
            runs += char(qMin(255, w - x));
            runs += char(y & 1);
        }
        runs += QByteArray("\0\0", 2);
    }
    runs += QByteArray("\0\1", 2);
    auto le32 = [](quint32 v) {
        const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return QByteArray(b, 4);
    };
    auto le16 = [](quint32 v) {
        const char b[2] = {char(v), char(v >> 8)};
        return QByteArray(b, 2);
    };
    const quint32 offset = 14 + 40 + 2 * 4;
    QByteArray bmp("BM", 2);
    bmp += le32(offset + quint32(runs.size())) + le32(0) + le32(offset);
    bmp += le32(40) + le32(quint32(w)) + le32(quint32(h)) + le16(1) + le16(8) + le32(1) + le32(quint32(runs.size()))
           + le32(2835) + le32(2835) + le32(2) + le32(2);
    bmp += le32(0x00306020) + le32(0x00a0c080);
    return bmp + runs;
}


// A JPEG of w x h pixels and `components` (1 or 3) coded with `marker` (0xc9
// sequential or 0xca progressive arithmetic coding, 0xc2 progressive
// Huffman with the standard tables) whose scans are all empty: a first scan
// of all components, then `acScans` scans of the first component's AC
// coefficients. The decoder walks every block of each scan however little
// the file holds.
inline QByteArray JpegOfEmptyCodedScans(int w, int h, int components, uchar marker, int acScans)
{
    QByteArray out("\xff\xd8", 2);
    if (marker == 0xc2 || marker == 0xc0) {
        // One DC and one AC table, each of one code of one bit (symbol 0).
        for (int table : {0x00, 0x10}) {
            QByteArray dht("\xff\xc4\x00\x14", 4);
            dht += char(table);
            dht += char(1);
            dht += QByteArray(15, '\0');
            dht += char(0);
            out += dht;
        }
    }
    QByteArray quant("\xff\xdb\x00\x43\x00", 5);
    quant += QByteArray(64, '\x01');
    out += quant;
    QByteArray frame;
    frame += char(0xff);
    frame += char(marker);
    const int length = 8 + 3 * components;
    frame += char(length >> 8);
    frame += char(length & 0xff);
    frame += char(8);
    frame += char(h >> 8);
    frame += char(h & 0xff);
    frame += char(w >> 8);
    frame += char(w & 0xff);
    frame += char(components);
    for (int c = 1; c <= components; ++c) {
        frame += char(c);
        frame += char(0x11);
        frame += char(0);
    }
    out += frame;
    const bool progressive = marker == 0xc2 || marker == 0xca;
    QByteArray first("\xff\xda", 2);
    const int firstLength = 6 + 2 * components;
    first += char(0);
    first += char(firstLength);
    first += char(components);
    for (int c = 1; c <= components; ++c) {
        first += char(c);
        first += char(0);
    }
    first += char(0);
    first += char(progressive ? 0 : 63);
    first += char(0);
    out += first;
    for (int i = 0; i < acScans; ++i)
        out += progressive ? JpegEmptyScan(1, 1, 63) : JpegEmptyScan(1, 0, 63);
    return out + QByteArray("\xff\xd9", 2);
}

}  // namespace kvtest
