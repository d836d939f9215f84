#include "render/PhotoHeader.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtMath>

#include <atomic>
#include <cmath>
#include <cstring>

namespace kv {

namespace {

std::atomic<quint64>& Decodes()
{
    static std::atomic<quint64> count{0};
    return count;
}

// The first bytes of a file, read as far as the look at its headers needs
// them and never past kPhotoHeaderLookBytes: a walk that would go further
// finds nothing there, and no byte after that is read, whatever the file's
// size.
class HeaderReader {
public:
    explicit HeaderReader(QFile& file) : m_file(file), m_size(file.size()) {}
    qint64 size() const { return m_size; }
    // Whether the `count` bytes at `at` are in the part that may be read;
    // reads them when so.
    bool has(qint64 at, qint64 count)
    {
        if (at < 0 || count < 0 || at > m_size || count > m_size - at || count > kPhotoHeaderLookBytes - at)
            return false;
        return at + count <= m_bytes.size() || Grow(at + count);
    }
    // The first place from `at` on whose byte is (`equal`) or is not `byte`,
    // or -1 when there is none in the part that may be read.
    qint64 find(qint64 at, uchar byte, bool equal)
    {
        while (has(at, 1)) {
            const uchar* data = reinterpret_cast<const uchar*>(m_bytes.constData());
            const qint64 end = m_bytes.size();
            if (equal) {
                const void* found = std::memchr(data + at, byte, size_t(end - at));
                if (found)
                    return static_cast<const uchar*>(found) - data;
            } else {
                for (qint64 i = at; i < end; ++i)
                    if (data[i] != byte)
                        return i;
            }
            at = end;
        }
        return -1;
    }
    uchar u8(qint64 at) const { return uchar(m_bytes[qsizetype(at)]); }
    quint32 be16(qint64 at) const { return quint32(u8(at)) << 8 | u8(at + 1); }
    quint32 be32(qint64 at) const { return be16(at) << 16 | be16(at + 2); }
    quint32 le16(qint64 at) const { return quint32(u8(at + 1)) << 8 | u8(at); }
    quint32 le32(qint64 at) const { return le16(at + 2) << 16 | le16(at); }

private:
    // Reads on to `end` at least: twice what is read so far (a camera
    // photo's headers come in a read or two), up to the cap.
    bool Grow(qint64 end)
    {
        const qint64 want =
            qMin(qMin(m_size, kPhotoHeaderLookBytes), qMax(end, qMax<qint64>(kFirstRead, 2 * m_bytes.size())));
        const qsizetype at = m_bytes.size();
        m_bytes.resize(qsizetype(want));
        qsizetype got = at;
        while (got < m_bytes.size()) {
            const qint64 n = m_file.read(m_bytes.data() + got, m_bytes.size() - got);
            if (n <= 0)
                break;
            got += qsizetype(n);
        }
        m_bytes.resize(got);
        return got >= end;
    }

    static constexpr qint64 kFirstRead = 64 * 1024;
    QFile& m_file;
    qint64 m_size;
    QByteArray m_bytes;
};

// A JPEG's segments up to its frame header, each skipped by its length. A
// frame of other than 1, 3 or 4 components (grey, colour, CMYK: what the
// decoder draws) or of sampling factors outside 1 to 4 is no photo.
void JpegDeclared(HeaderReader& r, PhotoDeclared* d)
{
    qint64 at = 2;
    for (int segments = 0; segments <= kPhotoJpegSegmentLimit; ++segments) {
        // Fill bytes and stray bytes before a marker, as the decoder skips them.
        at = r.find(at, 0xff, true);
        if (at < 0)
            return;
        at = r.find(at, 0xff, false);
        if (at < 0 || !r.has(at, 3))
            return;
        const uchar marker = r.u8(at++);
        if (marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x00)
            continue;
        if (marker == 0xd9 || marker == 0xda)  // no frame before the end or the first scan
            return;
        const qint64 length = r.be16(at);
        if (length < 2)
            return;
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 8 || !r.has(at, length))
                return;
            const int count = r.u8(at + 7);
            if ((count != 1 && count != 3 && count != 4) || length < 8 + 3 * count)
                return;
            int hMax = 1, vMax = 1, sum = 0;
            for (int i = 0; i < count; ++i) {
                const uchar sampling = r.u8(at + 9 + 3 * i);
                const int h = sampling >> 4, v = sampling & 15;
                if (h < 1 || h > 4 || v < 1 || v > 4)
                    return;
                hMax = qMax(hMax, h);
                vMax = qMax(vMax, v);
                sum += h * v;
            }
            d->format = PhotoFormat::Jpeg;
            d->height = r.be16(at + 3);
            d->width = r.be16(at + 5);
            d->progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
            d->samplesPerPixel = double(sum) / double(hMax * vMax);
            return;
        }
        at += length;
    }
}

// Whether a PNG's colour type allows its bit depth.
bool PngDepthAllowed(int type, int depth)
{
    switch (type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

}  // namespace

bool IsPhotoFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (PathKindOf(path) != PathKind::Regular)
        return false;
    const QString ext = QFileInfo(path).suffix().toLower();
    return ext == u"bmp" || ext == u"jpg" || ext == u"jpeg" || ext == u"gif" || ext == u"png";
}

PhotoDeclared ReadPhotoDeclared(const QString& path)
{
    PhotoDeclared d;
    if (!IsPhotoFile(path))
        return d;
    // Opened once, without waiting, and read only when what was opened is a
    // regular file (a pipe put in its place meanwhile is refused).
    QFile file;
    if (OpenRegularFile(file, path) != RegularOpen::Opened)
        return d;
    HeaderReader r(file);
    if (!r.has(0, 8))
        return d;
    auto startsWith = [&r](const char* text, int count) {
        if (!r.has(0, count))
            return false;
        for (int i = 0; i < count; ++i)
            if (r.u8(i) != uchar(text[i]))
                return false;
        return true;
    };
    // Every field is taken only within what its format allows; a header
    // that declares more is no photo (the decoder refuses it too).
    if (startsWith("\x89PNG\r\n\x1a\n", 8)) {
        if (!r.has(8, 25) || r.be32(8) != 13 || r.be32(12) != 0x49484452u)  // "IHDR", first
            return d;
        static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
        const int depth = r.u8(24);
        const int type = r.u8(25);
        const int interlace = r.u8(28);
        const quint32 width = r.be32(16), height = r.be32(20);
        if (!PngDepthAllowed(type, depth) || r.u8(26) != 0 || r.u8(27) != 0 || interlace > 1 ||
            width > 0x7fffffffu || height > 0x7fffffffu)
            return d;
        d.format = PhotoFormat::Png;
        d.width = width;
        d.height = height;
        d.samplesPerPixel = double(kChannels[type]) * double(qMax(8, depth)) / 8.0;
        d.progressive = interlace != 0;
    } else if (startsWith("\xff\xd8\xff", 3)) {
        JpegDeclared(r, &d);
    } else if (startsWith("BM", 2)) {
        if (!r.has(0, 30))
            return d;
        const qint64 header = r.le32(14);
        qint64 bits = 0;
        d.format = PhotoFormat::Bmp;
        if (header == 12) {
            d.width = r.le16(18);
            d.height = r.le16(20);
            bits = r.le16(24);
        } else {
            d.width = qint32(r.le32(18));
            d.height = qAbs(qint64(qint32(r.le32(22))));
            bits = r.le16(28);
        }
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return PhotoDeclared();
        d.samplesPerPixel = double(bits) / 8.0;
    } else if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) {
        if (!r.has(0, 13))
            return d;
        // The decoder draws the logical screen; a frame that reaches past
        // it is drawn cut to it (see GifHolds).
        d.format = PhotoFormat::Gif;
        d.width = r.le16(6);
        d.height = r.le16(8);
        d.samplesPerPixel = 1;
    }
    d.fileBytes = r.size();
    if (!d.Known())
        d = PhotoDeclared();
    return d;
}

int JpegEighths(QSize full, QSize atLeast)
{
    if (full.isEmpty())
        return 8;
    for (int m = 1; m < 8; ++m) {
        if ((qint64(full.width()) * m) % 8 != 0 || (qint64(full.height()) * m) % 8 != 0)
            continue;
        const QSize s = JpegSizeAtEighths(full, m);
        if (s.width() < atLeast.width() || s.height() < atLeast.height())
            continue;
        // The reduction the JPEG reader itself takes for that size: with any
        // other, it would scale its picture once more (in threads of its own).
        const double f = qMin(double(full.width()) / s.width(), double(full.height()) / s.height());
        if (qBound(1, qCeil(8 / f), 8) != m)
            continue;
        return m;
    }
    return 8;
}

QSize JpegSizeAtEighths(QSize full, int eighths)
{
    return QSize(int((qint64(full.width()) * eighths + 7) / 8), int((qint64(full.height()) * eighths + 7) / 8));
}

QSize PhotoCoverSize(QSize full, QSize box)
{
    if (full.isEmpty() || !box.isValid())
        return full;
    // Rounded up, so that a paint of the box's width or height at the
    // photo's aspect never needs a pixel more than the cover has.
    const double scale =
        qMax(double(box.width()) / double(full.width()), double(box.height()) / double(full.height()));
    const double w = std::ceil(double(full.width()) * scale);
    const double h = std::ceil(double(full.height()) * scale);
    if (w < full.width() && h < full.height())
        return QSize(int(w), int(h)).expandedTo(QSize(1, 1));
    return full;
}

quint64 PhotoDecodeCount() { return Decodes().load(); }

void NotePhotoDecode() { ++Decodes(); }

}  // namespace kv
