#include "render/PhotoDecode.h"

#include "platform/Heap.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <cstdio>  // before the JPEG library's header, which uses it
#include <jpeglib.h>
#include <png.h>
#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cmath>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <vector>

namespace kv {

namespace {

enum class PhotoKind { None, Png, Jpeg, Bmp, Gif };

// The bytes of a file, read with bounds checks: every read past the end
// answers "no".
class Bytes {
public:
    explicit Bytes(const QByteArray& bytes)
        : m_data(reinterpret_cast<const uchar*>(bytes.constData())), m_size(bytes.size())
    {
    }
    qint64 size() const { return m_size; }
    const uchar* data() const { return m_data; }
    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at <= m_size && count <= m_size - at; }
    uchar u8(qint64 at) const { return m_data[at]; }
    quint32 be16(qint64 at) const { return quint32(m_data[at]) << 8 | m_data[at + 1]; }
    quint32 be32(qint64 at) const { return be16(at) << 16 | be16(at + 2); }
    quint32 le16(qint64 at) const { return quint32(m_data[at + 1]) << 8 | m_data[at]; }
    quint32 le32(qint64 at) const { return le16(at + 2) << 16 | le16(at); }
    bool startsWith(const char* text, qint64 count) const
    {
        return has(0, count) && std::memcmp(m_data, text, size_t(count)) == 0;
    }
    // Where `byte` next occurs from `at` on, or the size.
    qint64 next(uchar byte, qint64 at) const
    {
        if (at < 0 || at >= m_size)
            return m_size;
        const void* found = std::memchr(m_data + at, byte, size_t(m_size - at));
        return found ? static_cast<const uchar*>(found) - m_data : m_size;
    }

private:
    const uchar* m_data;
    qint64 m_size;
};

PhotoKind KindOf(const Bytes& b)
{
    if (b.startsWith("\x89PNG\r\n\x1a\n", 8))
        return PhotoKind::Png;
    if (b.startsWith("\xff\xd8\xff", 3))
        return PhotoKind::Jpeg;
    if (b.startsWith("BM", 2))
        return PhotoKind::Bmp;
    if (b.startsWith("GIF87a", 6) || b.startsWith("GIF89a", 6))
        return PhotoKind::Gif;
    return PhotoKind::None;
}

const char* FormatName(PhotoKind kind)
{
    switch (kind) {
    case PhotoKind::Png: return "png";
    case PhotoKind::Jpeg: return "jpeg";
    case PhotoKind::Bmp: return "bmp";
    case PhotoKind::Gif: return "gif";
    case PhotoKind::None: break;
    }
    return "";
}

// What the layout walk learns of a picture beside its soundness: its pixel
// size as the decoder will draw it, and the decoder's working memory beside
// the picture.
struct Layout {
    qint64 width = 0;
    qint64 height = 0;
    qint64 working = 0;
};

// PNG: a signature, then chunks of length, type, data and check sum, up to
// IEND. Every chunk lies inside the file. The size is the header's.
bool PngHolds(const Bytes& b, Layout* layout)
{
    if (b.has(8, 24) && b.be32(12) == 0x49484452u) {  // "IHDR"
        layout->width = b.be32(16);
        layout->height = b.be32(20);
    }
    qint64 at = 8;
    while (b.has(at, 1)) {
        if (!b.has(at, 12))
            return false;
        const quint32 length = b.be32(at);
        if (length > 0x7fffffffu || !b.has(at + 12, length))
            return false;
        const bool end = b.be32(at + 4) == 0x49454e44u;  // "IEND"
        at += 12 + qint64(length);
        if (end)
            return true;
    }
    return true;
}

// JPEG: markers, each segment's length inside the file; the entropy-coded
// data after a scan header runs to the next marker. A progressive or
// multi-scan picture keeps all its coefficients while it is decoded: that
// memory is returned in `working`. The decoder's work grows with every scan
// (each one walks all blocks of its components, even an empty scan) and
// with every segment (it keeps each comment in a list it walks to the end
// for the next one), so a file of more scans, more segments or more block
// walks than any camera or editor writes is refused before it is decoded.
bool JpegHolds(const Bytes& b, Layout* layout)
{
    qint64 coefficients = 0;
    bool progressive = false;
    int scans = 0;
    int segments = 0;
    qint64 blockWalks = 0;
    struct Component {
        int id;
        qint64 blocks;
    };
    std::vector<Component> components;
    qint64 at = 2;
    while (b.has(at, 1)) {
        if (b.u8(at) != 0xff) {
            // Stray bytes between segments: the decoder skips them too.
            ++at;
            continue;
        }
        while (b.has(at, 1) && b.u8(at) == 0xff)
            ++at;
        if (!b.has(at, 1))
            break;
        const uchar marker = b.u8(at++);
        if (marker == 0xd9)  // end of image
            break;
        if (marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x00)
            continue;  // markers without a segment
        if (!b.has(at, 2))
            return false;
        const qint64 length = b.be16(at);
        if (length < 2 || !b.has(at, length))
            return false;
        if (marker != 0xda && ++segments > kPhotoJpegSegmentLimit)
            return false;
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 8)
                return false;
            const qint64 height = b.be16(at + 3);
            const qint64 width = b.be16(at + 5);
            const int count = b.u8(at + 7);
            if (width == 0 || height == 0 || count == 0 || length < 8 + 3 * count)
                return false;
            layout->width = qMax(layout->width, width);
            layout->height = qMax(layout->height, height);
            progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
            int hMax = 1, vMax = 1;
            for (int i = 0; i < count; ++i) {
                const uchar sampling = b.u8(at + 9 + 3 * i);
                hMax = qMax(hMax, sampling >> 4);
                vMax = qMax(vMax, sampling & 15);
            }
            coefficients = 0;
            components.clear();
            for (int i = 0; i < count; ++i) {
                const uchar sampling = b.u8(at + 9 + 3 * i);
                const int h = qMax(1, sampling >> 4), v = qMax(1, sampling & 15);
                // Blocks of 8 x 8 coefficients of two bytes, in whole MCUs.
                const qint64 across = ((width * h + hMax * 8 - 1) / (hMax * 8) + h - 1) / h * h;
                const qint64 down = ((height * v + vMax * 8 - 1) / (vMax * 8) + v - 1) / v * v;
                coefficients += across * down * 128;
                components.push_back({b.u8(at + 8 + 3 * i), across * down});
            }
        }
        if (marker == 0xda) {  // a scan: the blocks of its components are walked
            if (++scans > kPhotoJpegScanLimit)
                return false;
            const int count = length >= 3 ? b.u8(at + 2) : 0;
            for (int i = 0; i < count && 3 + 2 * i < length; ++i) {
                const int id = b.u8(at + 3 + 2 * i);
                for (const Component& c : components)
                    if (c.id == id) {
                        blockWalks += c.blocks;
                        break;
                    }
            }
            if (blockWalks > kPhotoJpegBlockWalkLimit)
                return false;
        }
        at += length;
        if (marker == 0xda) {  // its data runs to the next marker
            while (b.has(at, 2)) {
                at = b.next(0xff, at);
                if (!b.has(at, 2))
                    break;
                const uchar next = b.u8(at + 1);
                if (next != 0x00 && next != 0xff && !(next >= 0xd0 && next <= 0xd7))
                    break;
                ++at;
            }
            if (!b.has(at, 2))
                break;
        }
    }
    if (progressive || scans > 1)
        layout->working = coefficients;
    return true;
}

// BMP: the file header, the information header, the palette and the pixel
// array lie inside the file.
bool BmpHolds(const Bytes& b, Layout* layout)
{
    if (!b.has(0, 18))
        return false;
    const qint64 offset = b.le32(10);
    const qint64 header = b.le32(14);
    if (header < 12 || !b.has(14, header) || offset > b.size())
        return false;
    qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0, colours = 0, entry = 4;
    if (header == 12) {
        width = b.le16(18);
        height = b.le16(20);
        bits = b.le16(24);
        entry = 3;
    } else {
        if (header < 40)
            return false;
        width = qint32(b.le32(18));
        height = qint32(b.le32(22));
        bits = b.le16(28);
        compression = b.le32(30);
        imageSize = b.le32(34);
        colours = b.le32(46);
    }
    height = qAbs(height);
    if (width <= 0 || height == 0 || bits == 0)
        return false;
    layout->width = width;
    layout->height = height;
    qint64 palette = 14 + header;
    if (header == 40 && (compression == 3 || compression == 6))
        palette += compression == 3 ? 12 : 16;  // the colour masks
    if (bits <= 8) {
        const qint64 count = colours != 0 ? colours : (qint64(1) << bits);
        if (!b.has(palette, count * entry))
            return false;
    } else if (!b.has(palette, 0)) {
        return false;
    }
    if (compression == 0 || compression == 3 || compression == 6) {
        // Every row but the last with its padding; the last at least its pixels.
        const qint64 row = (width * bits + 31) / 32 * 4;
        const qint64 last = (width * bits + 7) / 8;
        const qint64 room = b.size() - offset;
        if (room < last || (height - 1) > (room - last) / row)
            return false;
    } else if (compression == 1 || compression == 2) {
        if (!b.has(offset, imageSize))
            return false;
    }
    return true;
}

// GIF: the screen descriptor and its colour table, then extension and image
// blocks made of sub-blocks, each inside the file, up to the trailer. The
// decoder draws every frame on a picture of the logical screen, cut to it
// (a screen of no width or height takes the first frame's), and keeps a
// second one of that size for the frames' disposal: that is the size and the
// working memory, however small or large the frames are. So the picture is
// the one the screen descriptor declares, whatever size the frames claim.
bool GifHolds(const Bytes& b, Layout* layout)
{
    if (!b.has(0, 13))
        return false;
    layout->width = b.le16(6);
    layout->height = b.le16(8);
    qint64 at = 13;
    const uchar flags = b.u8(10);
    if (flags & 0x80) {
        const qint64 table = 3 * (qint64(1) << ((flags & 7) + 1));
        if (!b.has(at, table))
            return false;
        at += table;
    }
    auto subBlocks = [&]() {
        for (;;) {
            if (!b.has(at, 1))
                return false;
            const qint64 length = b.u8(at++);
            if (length == 0)
                return true;
            if (!b.has(at, length))
                return false;
            at += length;
        }
    };
    bool image = false;
    while (b.has(at, 1)) {
        const uchar block = b.u8(at++);
        if (block == 0x3b)  // trailer
            return true;
        if (block == 0x21) {  // extension: its label, then sub-blocks
            if (!b.has(at, 1))
                return false;
            ++at;
            if (!subBlocks())
                return false;
        } else if (block == 0x2c) {  // image: descriptor, colour table, code size, sub-blocks
            if (!b.has(at, 9))
                return false;
            const uchar imageFlags = b.u8(at + 8);
            if (!image) {
                if (layout->width == 0)
                    layout->width = b.le16(at) + b.le16(at + 4);
                if (layout->height == 0)
                    layout->height = b.le16(at + 2) + b.le16(at + 6);
                layout->working = layout->width * layout->height * 4;
            }
            at += 9;
            if (imageFlags & 0x80) {
                const qint64 table = 3 * (qint64(1) << ((imageFlags & 7) + 1));
                if (!b.has(at, table))
                    return false;
                at += table;
            }
            if (!b.has(at, 1))
                return false;
            ++at;
            if (!subBlocks())
                return false;
            image = true;
        } else {
            // Anything else after a whole image is padding that the decoder
            // never reaches; before one, the file is broken.
            return image;
        }
    }
    return true;
}

// The layout check of the file's kind, filling in what it learns.
bool LayoutHolds(PhotoKind kind, const Bytes& b, Layout* layout)
{
    switch (kind) {
    case PhotoKind::Png: return PngHolds(b, layout);
    case PhotoKind::Jpeg: return JpegHolds(b, layout);
    case PhotoKind::Bmp: return BmpHolds(b, layout);
    case PhotoKind::Gif: return GifHolds(b, layout);
    case PhotoKind::None: break;
    }
    return false;
}

qint64 LimitBytes(int allocationLimitMb) { return qint64(allocationLimitMb) * 1024 * 1024; }

bool tMapFiles = false;

// The bytes of a photo file, or none when the path is no photo file or the
// file is larger than the limit (no picture the limit lets through needs
// more).
bool ReadPhotoFile(const QString& path, int allocationLimitMb, QByteArray* bytes)
{
    if (!IsPhotoFile(path))
        return false;
    QFile file;
    if (OpenRegularFile(file, path) != RegularOpen::Opened)
        return false;
    const qint64 size = file.size();
    if (size <= 0 || size > LimitBytes(allocationLimitMb))
        return false;
    if (tMapFiles) {
        void* mapped = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.handle(), 0);
        if (mapped != MAP_FAILED) {
            *bytes = QByteArray::fromRawData(static_cast<const char*>(mapped), size);
            return true;
        }
    }
    *bytes = QByteArray(size, Qt::Uninitialized);
    return file.read(bytes->data(), size) == size;
}

thread_local PhotoDecodeFault tLastFault = PhotoDecodeFault::None;

QImage DecodePngRows(const QByteArray& bytes, QSize target, const PhotoPlace& place);
QImage DecodeJpegRows(const QByteArray& bytes, int eighths, QSize target, bool* suited, const PhotoPlace& place);

// The decode of a photo file's bytes: reduced to fit `within` (with
// `covering`, to the smallest size that covers it), or, for showing at
// `shown`, a JPEG at the smallest of its decoder's own reductions that still
// covers `shown`; else whole. A JPEG is decoded at the reduction of its
// decoder that covers the size asked for; what is left to reduce is
// resampled here, in this thread.
QImage Decode(const QByteArray& bytes, QSize within, QSize shown, QSize* fileSize, int allocationLimitMb,
              bool covering = false, const PhotoPlace& place = {})
{
    if (fileSize)
        *fileSize = QSize();
    tLastFault = PhotoDecodeFault::NotAPhoto;
    const Bytes b(bytes);
    const PhotoKind kind = KindOf(b);
    Layout layout;
    if (kind == PhotoKind::None || !LayoutHolds(kind, b, &layout))
        return QImage();

    QByteArray view = QByteArray::fromRawData(bytes.constData(), bytes.size());
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, FormatName(kind));
    reader.setDecideFormatFromContent(false);
    const qint64 limit = LimitBytes(allocationLimitMb);
    const QSize told = reader.size();
    // The size the decoder draws: the reader's, or the header's when that is
    // larger (a GIF's reader tells its first frame, the decoder draws the
    // whole screen).
    const qint64 width = qMax<qint64>(layout.width, told.isValid() ? told.width() : 0);
    const qint64 height = qMax<qint64>(layout.height, told.isValid() ? told.height() : 0);
    if (width * height > kPhotoPixelLimit) {
        tLastFault = PhotoDecodeFault::TooManyPixels;
        return QImage();
    }
    if (!told.isValid())
        return QImage();
    const QSize full{int(width), int(height)};
    // A broken header may leave the format unset (any number): it is taken
    // as a number and used only when it names a format.
    const int format = int(reader.imageFormat());
    const bool knownFormat = format > int(QImage::Format_Invalid) && format < int(QImage::NImageFormats);
    // A reader that tells no format (the GIF one) draws 32-bit pixels.
    const int bits = knownFormat ? qMax<int>(1, QImage::toPixelFormat(QImage::Format(format)).bitsPerPixel()) : 32;
    // What opening the photo holds at once: the file, the decoder's working
    // memory, the decoded picture and, when that is not of 32-bit pixels,
    // the copy of 32-bit pixels the boards take of it. More is refused,
    // whole and reduced alike (the decoders reduce after decoding whole, a
    // progressive JPEG keeps its coefficients whole).
    const qint64 pixels = width * height;
    const qint64 picture = pixels * bits / 8;
    const qint64 copy = bits == 32 ? 0 : pixels * 4;
    const qint64 rest = limit - bytes.size() - layout.working - copy;
    if (picture > rest)
        return QImage();
    reader.setAllocationLimit(int(qMax<qint64>(1, (rest + 1024 * 1024 - 1) / (1024 * 1024))));
    QSize target = full;
    if (covering && within.isValid())
        target = PhotoCoverSize(full, within);
    else if (within.isValid() && (full.width() > within.width() || full.height() > within.height()))
        target = full.scaled(within, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    int eighths = 8;
    if (kind == PhotoKind::Jpeg) {
        const bool forShowing = !within.isValid() && shown.isValid();
        eighths = JpegEighths(full, forShowing ? shown : target);
        if (eighths < 8) {
            const QSize reduced = JpegSizeAtEighths(full, eighths);
            reader.setScaledSize(reduced);
            if (forShowing)
                target = reduced;
        }
    }
    NotePhotoDecode();
    QImage image;
    // A PNG that is not interlaced, or a JPEG of one or three channels, is
    // drawn row by row and reduced as its rows come when it is not enlarged;
    // others are drawn whole first, by the image code's reader.
    const bool pngByRows = kind == PhotoKind::Png && b.has(28, 1) && b.u8(28) == 0 &&
                           target.width() <= full.width() && target.height() <= full.height();
    bool drawn = pngByRows;
    if (pngByRows)
        image = DecodePngRows(bytes, target, place);
    else if (kind == PhotoKind::Jpeg && target.width() <= full.width() && target.height() <= full.height())
        image = DecodeJpegRows(bytes, eighths, target, &drawn, place);
    if (!drawn && !reader.read(&image))
        return QImage();
    if (image.size() != target)
        image = ResampledInThisThread(image, target);
    if (image.isNull())
        return QImage();
    if (fileSize)
        *fileSize = full;
    tLastFault = PhotoDecodeFault::None;
    return image;
}

}  // namespace

namespace {

// One row of a picture as 32-bit premultiplied pixels: the row itself when
// it is of those, else converted alone (a single row is converted in the
// calling thread).
const QRgb* RowOfPremultiplied(const QImage& image, int y, QImage* converted)
{
    const QImage::Format f = image.format();
    if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied)
        return reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QImage row(image.constScanLine(y), image.width(), 1, image.bytesPerLine(), f);
    if (f == QImage::Format_Indexed8 || f == QImage::Format_Mono || f == QImage::Format_MonoLSB)
        row.setColorTable(image.colorTable());
    *converted = row.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return reinterpret_cast<const QRgb*>(converted->constScanLine(0));
}

// Four channels of a pixel, or of a sum of pixels, in the pixel's memory
// order (blue, green, red, alpha), worked on at once.
using Lanes = float __attribute__((vector_size(16)));
using IntLanes = int __attribute__((vector_size(16)));
using ByteLanes = unsigned char __attribute__((vector_size(4)));

inline Lanes LanesOf(QRgb pixel)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(pixel)), zero), zero);
    return Lanes(_mm_cvtepi32_ps(wide));
#else
    ByteLanes bytes;
    std::memcpy(&bytes, &pixel, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
#endif
}

// The pixel nearest to a sum (each channel rounded half up, held to 0-255);
// with `alpha`, its colours held to its alpha (premultiplied), else opaque.
inline QRgb PixelOf(Lanes sum, bool alpha)
{
    IntLanes v = __builtin_convertvector(sum + 0.5f, IntLanes);
    v &= ~(v < 0);
    const IntLanes over = v > 255;
    v = (v & ~over) | (255 & over);
    if (alpha) {
        const IntLanes a = IntLanes{} + v[3];
        const IntLanes above = v > a;
        v = (v & ~above) | (a & above);
    } else {
        v[3] = 255;
    }
    const ByteLanes bytes = __builtin_convertvector(v, ByteLanes);
    QRgb pixel;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
}

// The pixels nearest to `count` sums into `line`, as PixelOf gives them.
inline void PixelsOf(const Lanes* sum, int count, bool alpha, QRgb* line)
{
    int x = 0;
#if defined(__SSE2__)
    // Four at a time: rounded, then held to 0-255 by the packing itself.
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    for (; x + 4 <= count; x += 4) {
        const __m128i a = _mm_cvttps_epi32(_mm_add_ps(__m128(sum[x]), half));
        const __m128i b = _mm_cvttps_epi32(_mm_add_ps(__m128(sum[x + 1]), half));
        const __m128i c = _mm_cvttps_epi32(_mm_add_ps(__m128(sum[x + 2]), half));
        const __m128i d = _mm_cvttps_epi32(_mm_add_ps(__m128(sum[x + 3]), half));
        __m128i four = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        if (alpha) {
            const __m128i al = _mm_srli_epi32(four, 24);
            const __m128i spread = _mm_or_si128(_mm_or_si128(al, _mm_slli_epi32(al, 8)),
                                                _mm_or_si128(_mm_slli_epi32(al, 16), _mm_slli_epi32(al, 24)));
            four = _mm_min_epu8(four, spread);
        } else {
            four = _mm_or_si128(four, opaque);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), four);
    }
#endif
    for (; x < count; ++x)
        line[x] = PixelOf(sum[x], alpha);
}

// The source pixels under each new pixel of one side and their shares.
struct Taps {
    std::vector<int> first;   // per new pixel: its first source pixel
    std::vector<int> offset;  // per new pixel: where its shares start (one more entry at the end)
    std::vector<float> share;
    int most = 0;             // the most source pixels under one new pixel
};

Taps TapsOf(int from, int to)
{
    Taps t;
    t.first.resize(size_t(to));
    t.offset.resize(size_t(to) + 1);
    const double step = double(from) / double(to);
    for (int d = 0; d < to; ++d) {
        const double a = d * step;
        const double b = qMin(double(from), (d + 1) * step);
        int s = qMin(from - 1, int(std::floor(a)));
        t.first[size_t(d)] = s;
        t.offset[size_t(d)] = int(t.share.size());
        double total = 0;
        for (; s < from && s < b; ++s) {
            const double part = qMin(b, double(s + 1)) - qMax(a, double(s));
            if (part <= 0)
                continue;
            t.share.push_back(float(part / (b - a)));
            total += part;
        }
        if (total <= 0)  // never for a sound size; kept whole for safety
            t.share.push_back(1.0f);
        t.most = qMax(t.most, int(t.share.size()) - t.offset[size_t(d)]);
    }
    t.offset[size_t(to)] = int(t.share.size());
    return t;
}

// The shares across a row, the same number (`count`) for every new pixel:
// a pixel with fewer source pixels gets shares of nothing, after its own
// or, at the row's end, before them, so that every new pixel reads `count`
// source pixels from `first` on within the row.
struct EvenTaps {
    std::vector<int> first;
    std::vector<float> share;  // `count` per new pixel
    int count = 0;
};

EvenTaps EvenTapsOf(int from, int to)
{
    const Taps t = TapsOf(from, to);
    EvenTaps e;
    e.count = qMin(from, t.most);
    e.first.resize(size_t(to));
    e.share.assign(size_t(to) * size_t(e.count), 0.0f);
    for (int d = 0; d < to; ++d) {
        const int own = t.first[size_t(d)];
        const int first = qMin(own, from - e.count);
        e.first[size_t(d)] = first;
        for (int i = t.offset[size_t(d)]; i < t.offset[size_t(d) + 1]; ++i)
            e.share[size_t(d) * size_t(e.count) + size_t(own - first + i - t.offset[size_t(d)])] = t.share[size_t(i)];
    }
    return e;
}

// One row resampled across: `count` source pixels to each new pixel (a
// count known here is unrolled).
template <int kCount>
void AcrossRow(const QRgb* src, const EvenTaps& taps, int count, Lanes* out, int dw)
{
    const int n = kCount > 0 ? kCount : count;
    const float* share = taps.share.data();
    for (int d = 0; d < dw; ++d, share += n) {
        const QRgb* s = src + taps.first[size_t(d)];
        Lanes sum{};
        for (int i = 0; i < n; ++i)
            sum += LanesOf(s[i]) * share[i];
        out[d] = sum;
    }
}

}  // namespace

namespace {

// The picture of `sw` x `sh` pixels given row by row as 32-bit premultiplied
// pixels, resampled to `size` by area (each new pixel the average of the
// source pixels under it). Rows are asked for in order, each once, from the
// first to the last (a new row's sources follow on from the row before's,
// the last two are kept), so a decoder can hand them over as it draws them.
QImage ResampleRows(int sw, int sh, bool alpha, QSize size, const std::function<const QRgb*(int)>& rowAt,
                    uchar* into = nullptr)
{
    if (sw <= 0 || sh <= 0 || size.isEmpty())
        return QImage();
    const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage out = into ? QImage(into, size.width(), size.height(), qsizetype(size.width()) * 4, format)
                      : QImage(size, format);
    if (out.isNull())
        return QImage();
    PrepareBlockForWrite(out.bits(), out.sizeInBytes());
    const int dw = size.width(), dh = size.height();
    const EvenTaps across = EvenTapsOf(sw, dw);
    const Taps down = TapsOf(sh, dh);
    std::vector<Lanes> rows[2] = {std::vector<Lanes>(size_t(dw)), std::vector<Lanes>(size_t(dw))};
    int rowOf[2] = {-1, -1};
    auto across_ = [&](int y) -> const Lanes* {
        for (int k = 0; k < 2; ++k)
            if (rowOf[k] == y)
                return rows[k].data();
        const int k = rowOf[0] < rowOf[1] ? 0 : 1;
        const QRgb* src = rowAt(y);
        Lanes* o = rows[k].data();
        switch (across.count) {
        case 1: AcrossRow<1>(src, across, 1, o, dw); break;
        case 2: AcrossRow<2>(src, across, 2, o, dw); break;
        case 3: AcrossRow<3>(src, across, 3, o, dw); break;
        case 4: AcrossRow<4>(src, across, 4, o, dw); break;
        default: AcrossRow<0>(src, across, across.count, o, dw); break;
        }
        rowOf[k] = y;
        return o;
    };
    std::vector<Lanes> sum(static_cast<size_t>(dw));
    for (int d = 0; d < dh; ++d) {
        std::fill(sum.begin(), sum.end(), Lanes{});
        const int s0 = down.first[size_t(d)];
        for (int i = down.offset[size_t(d)]; i < down.offset[size_t(d) + 1]; ++i) {
            const float w = down.share[size_t(i)];
            const Lanes* row = across_(s0 + (i - down.offset[size_t(d)]));
            for (int x = 0; x < dw; ++x)
                sum[size_t(x)] += w * row[x];
        }
        PixelsOf(sum.data(), dw, alpha, reinterpret_cast<QRgb*>(out.scanLine(d)));
    }
    return out;
}


// The rows of a PNG that is not interlaced, drawn one at a time by the PNG
// library as 32-bit pixels (blue, green, red, alpha in memory: the image
// code's ARGB32, not premultiplied), so a reduced picture is made as the rows
// come, without the whole picture in memory. Only the chunks that make the
// pixels are read (text, profiles and the rest are skipped unread), as the
// image code's reader draws them: no gamma applied, 16-bit channels scaled to
// 8 bits.
class PngRows {
public:
    explicit PngRows(const QByteArray& bytes)
        : m_bytes(bytes)
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &PngRows::Fault, &PngRows::Warning);
        if (m_png)
            m_info = png_create_info_struct(m_png);
    }
    ~PngRows() { png_destroy_read_struct(m_png ? &m_png : nullptr, m_info ? &m_info : nullptr, nullptr); }
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // Reads the header and sets the pixels' form; false for a fault.
    bool Start()
    {
        if (!m_png || !m_info)
            return false;
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_set_read_fn(m_png, this, &PngRows::Read);
        png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_read_info(m_png, m_info);
        png_uint_32 w = 0, h = 0;
        int depth = 0, type = 0, interlace = 0;
        png_get_IHDR(m_png, m_info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
        if (interlace != PNG_INTERLACE_NONE || w == 0 || h == 0 || w > 0x7fffffu || h > 0x7fffffu)
            return false;
        const bool transparency = png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
        m_alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
        if (type == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(m_png);
        if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
            png_set_expand_gray_1_2_4_to_8(m_png);
        if (transparency)
            png_set_tRNS_to_alpha(m_png);
        if (depth == 16)
            png_set_scale_16(m_png);
        if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(m_png);
        png_set_bgr(m_png);
        if (!m_alpha)
            png_set_filler(m_png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(m_png, m_info);
        if (png_get_rowbytes(m_png, m_info) != size_t(w) * 4)
            return false;
        m_width = int(w);
        m_height = int(h);
        return true;
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Alpha() const { return m_alpha; }
    // The next row into `row` (Width() pixels); false for a fault.
    bool Next(uchar* row)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_row(m_png, row, nullptr);
        return true;
    }

private:
    static void Read(png_structp png, png_bytep out, size_t count)
    {
        auto* self = static_cast<PngRows*>(png_get_io_ptr(png));
        if (count > size_t(self->m_bytes.size() - self->m_at))
            png_error(png, "file ends early");
        std::memcpy(out, self->m_bytes.constData() + self->m_at, count);
        self->m_at += qint64(count);
    }
    [[noreturn]] static void Fault(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void Warning(png_structp, png_const_charp) {}

    const QByteArray& m_bytes;
    qint64 m_at = 0;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_alpha = false;
};

// A PNG that is not interlaced, drawn at `target` (reduced as its rows come,
// or whole): a picture of 32-bit pixels, or none for a fault. The rows are
// drawn in this thread.
// The rows of a PNG of 8-bit channels without a palette or a transparent
// colour, not interlaced (what cameras, phones and photo editors write):
// drawn here, its compressed data inflated by the faster inflater of the
// storage library as the rows are needed. The check sums are kept: each
// IHDR and IDAT chunk's CRC, and the compressed stream's own, checked at its
// end, after the last row. Other PNGs go to the PNG library (PngRows).
class PlainPngRows {
public:
    explicit PlainPngRows(const QByteArray& bytes)
        : m_b(bytes)
    {
    }

    // Whether the PNG is of that kind; nothing is inflated yet.
    static bool Suits(const Bytes& b)
    {
        if (!b.has(8, 25) || b.be32(8) != 13 || b.be32(12) != 0x49484452u)  // "IHDR"
            return false;
        const int depth = b.u8(24), type = b.u8(25);
        if (depth != 8 || (type != 0 && type != 2 && type != 4 && type != 6) || b.u8(26) != 0 || b.u8(27) != 0 ||
            b.u8(28) != 0)
            return false;
        // No transparent colour before the data (after it, none counts).
        for (qint64 at = 33; b.has(at, 12);) {
            const quint32 type_ = b.be32(at + 4);
            if (type_ == 0x49444154u)  // "IDAT"
                return true;
            if (type_ == 0x74524e53u)  // "tRNS"
                return false;
            const quint32 length = b.be32(at);
            if (length > 0x7fffffffu)
                return false;
            at += 12 + qint64(length);
        }
        return false;
    }

    bool Start()
    {
        if (!Suits(m_b) || !CrcHolds(8, 13))
            return false;
        m_width = int(m_b.be32(16));
        m_height = int(m_b.be32(20));
        const int type = m_b.u8(25);
        m_channels = type == 0 ? 1 : type == 4 ? 2 : type == 2 ? 3 : 4;
        m_alpha = type == 4 || type == 6;
        if (m_width <= 0 || m_height <= 0 || m_width > 0x7fffff || m_height > 0x7fffff)
            return false;
        // The chunks before the data: critical ones other than a suggested
        // palette are not known here, and refused as the PNG library
        // refuses them.
        qint64 at = 33;
        while (m_b.has(at, 12) && m_b.be32(at + 4) != 0x49444154u) {
            const quint32 type_ = m_b.be32(at + 4);
            if (!(type_ & 0x20000000u) && type_ != 0x504c5445u)  // critical, not "PLTE"
                return false;
            at += 12 + qint64(m_b.be32(at));
        }
        m_next = at;
        const size_t rowBytes = size_t(m_width) * size_t(m_channels);
        m_row.assign(rowBytes + 1, 0);
        m_prior.assign(rowBytes, 0);
        isal_inflate_init(&m_z);
        m_z.crc_flag = ISAL_ZLIB;
        m_z.avail_in = 0;
        return true;
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Alpha() const { return m_alpha; }

    // The next row into `out` (Width() pixels of 32 bits); false for a
    // fault. After the last row the stream's end and check sum are read.
    bool Next(uchar* out)
    {
        if (m_rowsDone >= m_height || !Inflate(m_row.data(), m_row.size()) || !Unfilter())
            return false;
        Convert(reinterpret_cast<QRgb*>(out));
        if (++m_rowsDone == m_height)
            return Finish();
        return true;
    }

private:
    bool CrcHolds(qint64 at, quint32 length) const
    {
        return m_b.has(at + 4, qint64(length) + 8) &&
               crc32_gzip_refl(0, m_b.data() + at + 4, uint64_t(length) + 4) == m_b.be32(at + 8 + length);
    }
    // The next IDAT chunk's data as the inflater's input, once the last is
    // used up; false for a broken chunk. After the last IDAT chunk no more
    // is given.
    bool FeedData()
    {
        if (m_z.avail_in != 0 || m_dataEnded)
            return true;
        if (!m_b.has(m_next, 12) || m_b.be32(m_next + 4) != 0x49444154u) {  // "IDAT"
            m_dataEnded = true;
            return true;
        }
        const quint32 length = m_b.be32(m_next);
        if (length > 0x7fffffffu || !CrcHolds(m_next, length))
            return false;
        if (length >= kStagedBelow) {
            m_z.next_in = const_cast<uint8_t*>(m_b.data() + m_next + 8);
            m_z.avail_in = length;
            m_next += 12 + qint64(length);
            return true;
        }
        // Small chunks (a file may hold millions of one-byte ones) are
        // gathered and inflated together: the inflater's cost is per call.
        m_stage.clear();
        for (;;) {
            const quint32 n = m_b.be32(m_next);
            m_stage.insert(m_stage.end(), m_b.data() + m_next + 8, m_b.data() + m_next + 8 + n);
            m_next += 12 + qint64(n);
            if (m_stage.size() >= kStageBytes || !m_b.has(m_next, 12) || m_b.be32(m_next + 4) != 0x49444154u)
                break;
            const quint32 next = m_b.be32(m_next);
            if (next >= kStagedBelow)
                break;
            if (!CrcHolds(m_next, next))
                return false;
        }
        m_z.next_in = m_stage.data();
        m_z.avail_in = uint32_t(m_stage.size());
        return true;
    }
    static constexpr quint32 kStagedBelow = 4096;
    static constexpr size_t kStageBytes = 64 * 1024;
    // Inflates into `into` up to `size` bytes; false for a fault, or when
    // the stream ends or stops short of them (no data left and nothing
    // more comes).
    bool Inflate(uchar* into, size_t size, bool toTheEnd = false)
    {
        size_t got = 0;
        for (;;) {
            if (!FeedData())
                return false;
            m_z.next_out = into + (toTheEnd ? 0 : got);
            m_z.avail_out = uint32_t(size - (toTheEnd ? 0 : got));
            const uint32_t before = m_z.avail_out, inBefore = m_z.avail_in;
            if (isal_inflate(&m_z) < 0 || (inBefore != 0 && m_z.avail_in == inBefore && m_z.avail_out == before))
                return false;
            const bool finished = m_z.block_state == ISAL_BLOCK_FINISH;
            if (toTheEnd) {
                if (finished)
                    return true;
            } else {
                got = size - m_z.avail_out;
                if (got == size)
                    return true;
                if (finished)
                    return false;  // the stream ended before the picture
            }
            if (m_dataEnded && m_z.avail_in == 0 && m_z.avail_out == before)
                return false;  // nothing more comes
        }
    }
    // The end of the stream after the last row: it must end, with its
    // check sum (more data after it is left unread, as the PNG library
    // leaves it).
    bool Finish()
    {
        uchar spare[256];
        return Inflate(spare, sizeof spare, true);
    }
    bool Unfilter()
    {
        uchar* x = m_row.data() + 1;
        const uchar* p = m_prior.data();
        const size_t n = m_prior.size();
        const size_t bpp = size_t(m_channels);
        switch (m_row[0]) {
        case 0: break;
        case 1:
            for (size_t i = bpp; i < n; ++i)
                x[i] = uchar(x[i] + x[i - bpp]);
            break;
        case 2:
            for (size_t i = 0; i < n; ++i)
                x[i] = uchar(x[i] + p[i]);
            break;
        case 3:
            for (size_t i = 0; i < bpp; ++i)
                x[i] = uchar(x[i] + (p[i] >> 1));
            for (size_t i = bpp; i < n; ++i)
                x[i] = uchar(x[i] + ((x[i - bpp] + p[i]) >> 1));
            break;
        case 4:
            for (size_t i = 0; i < bpp; ++i)
                x[i] = uchar(x[i] + p[i]);
            for (size_t i = bpp; i < n; ++i) {
                const int a = x[i - bpp], b = p[i], c = p[i - bpp];
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                const int pred = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
                x[i] = uchar(x[i] + pred);
            }
            break;
        default: return false;
        }
        std::memcpy(m_prior.data(), x, n);
        return true;
    }
    void Convert(QRgb* out) const
    {
        const uchar* x = m_prior.data();
        switch (m_channels) {
        case 1:
            for (int i = 0; i < m_width; ++i)
                out[i] = 0xff000000u | 0x010101u * x[i];
            break;
        case 2:
            for (int i = 0; i < m_width; ++i)
                out[i] = quint32(x[2 * i + 1]) << 24 | 0x010101u * x[2 * i];
            break;
        case 3:
            for (int i = 0; i < m_width; ++i)
                out[i] = 0xff000000u | quint32(x[3 * i]) << 16 | quint32(x[3 * i + 1]) << 8 | x[3 * i + 2];
            break;
        default:
            for (int i = 0; i < m_width; ++i)
                out[i] = quint32(x[4 * i + 3]) << 24 | quint32(x[4 * i]) << 16 | quint32(x[4 * i + 1]) << 8 |
                         x[4 * i + 2];
            break;
        }
    }

    Bytes m_b;
    inflate_state m_z{};
    qint64 m_next = 0;
    std::vector<uchar> m_row;    // the filter byte and the row as stored
    std::vector<uchar> m_prior;  // the row before, unfiltered
    std::vector<uchar> m_stage;  // small chunks' data, gathered
    int m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    bool m_alpha = false;
    bool m_dataEnded = false;
    int m_rowsDone = 0;
};

// The rows of a JPEG of one or three colour channels (grey, or colour as
// cameras, phones and editors write it), drawn one at a time by the JPEG
// library at one of its reductions (`eighths` / 8 of each side) straight as
// 32-bit pixels (blue, green, red, opaque in memory), so a reduced picture
// is made as the rows come. The pixels are those of the image code's reader
// at the same reduction (the same library, the same settings: exact
// transform, smooth colour upsampling). Data that ends early is read as the
// library reads it, the rest of the picture grey, as that reader does.
class JpegRows {
public:
    JpegRows(const QByteArray& bytes, int eighths) : m_bytes(bytes), m_eighths(eighths)
    {
        m_info.err = jpeg_std_error(&m_error.manager);
        m_error.manager.error_exit = [](j_common_ptr info) {
            std::longjmp(reinterpret_cast<Error*>(info->err)->back, 1);
        };
        m_error.manager.output_message = [](j_common_ptr) {};
    }
    ~JpegRows()
    {
        if (m_created)
            jpeg_destroy_decompress(&m_info);
    }
    JpegRows(const JpegRows&) = delete;
    JpegRows& operator=(const JpegRows&) = delete;

    // Reads the header: whether the picture is one these rows draw (else
    // the image code's reader draws it: four channels, more than 8 bits).
    bool Suits()
    {
        if (setjmp(m_error.back))
            return false;
        jpeg_create_decompress(&m_info);
        m_created = true;
        jpeg_mem_src(&m_info, reinterpret_cast<const unsigned char*>(m_bytes.constData()),
                     static_cast<unsigned long>(m_bytes.size()));
        if (jpeg_read_header(&m_info, TRUE) != JPEG_HEADER_OK)
            return false;
        const J_COLOR_SPACE space = m_info.jpeg_color_space;
        return m_info.data_precision == 8 &&
               ((m_info.num_components == 1 && space == JCS_GRAYSCALE) ||
                (m_info.num_components == 3 && (space == JCS_YCbCr || space == JCS_RGB)));
    }
    // Sets the reduction and starts the drawing; false for a fault.
    bool Start()
    {
        if (setjmp(m_error.back))
            return false;
        m_info.scale_num = unsigned(m_eighths);
        m_info.scale_denom = 8;
        m_info.out_color_space = JCS_EXT_BGRA;  // the library sets the alpha: opaque
        m_info.dct_method = JDCT_ISLOW;
        m_info.do_fancy_upsampling = TRUE;
        if (!jpeg_start_decompress(&m_info))
            return false;
        return m_info.output_components == 4;
    }
    int Width() const { return int(m_info.output_width); }
    int Height() const { return int(m_info.output_height); }
    bool Alpha() const { return false; }
    // The next row's pixels into `out` (Width() pixels); false for a fault.
    bool Next(uchar* out)
    {
        if (setjmp(m_error.back))
            return false;
        JSAMPROW row = out;
        return m_info.output_scanline < m_info.output_height && jpeg_read_scanlines(&m_info, &row, 1) == 1;
    }

private:
    struct Error {
        jpeg_error_mgr manager;
        std::jmp_buf back;
    };
    const QByteArray& m_bytes;
    const int m_eighths;
    jpeg_decompress_struct m_info{};
    Error m_error{};
    bool m_created = false;
};

// A picture drawn at `target` (reduced as its rows come, or whole) by
// `Rows` (the rows of a PNG that is not interlaced, or of a JPEG): a picture
// of 32-bit pixels, or none for a fault. The rows are drawn in this thread.
template <typename Rows>
QImage DrawRows(Rows& png, QSize target, const PhotoPlace& place)
{
    if (!png.Start())
        return QImage();
    const int w = png.Width(), h = png.Height();
    if (target.width() > w || target.height() > h)
        return QImage();  // enlarged from the whole picture (see Decode)
    uchar* const into = place ? place(target) : nullptr;
    if (target == QSize(w, h)) {
        const QImage::Format format = png.Alpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        QImage whole = into ? QImage(into, w, h, qsizetype(w) * 4, format) : QImage(w, h, format);
        if (whole.isNull())
            return QImage();
        for (int y = 0; y < h; ++y)
            if (!png.Next(whole.scanLine(y)))
                return QImage();
        return whole;
    }
    std::vector<QRgb> row(static_cast<size_t>(w));
    int drawn = 0;
    bool sound = true;
    QImage out = ResampleRows(w, h, png.Alpha(), target, [&](int y) -> const QRgb* {
        while (sound && drawn <= y) {
            sound = png.Next(reinterpret_cast<uchar*>(row.data()));
            ++drawn;
            if (sound && png.Alpha())
                for (QRgb& p : row)
                    p = qPremultiply(p);
        }
        if (!sound)
            std::fill(row.begin(), row.end(), 0u);
        return row.data();
    }, into);
    return sound ? out : QImage();
}

QImage DecodePngRows(const QByteArray& bytes, QSize target, const PhotoPlace& place)
{
    if (PlainPngRows::Suits(Bytes(bytes))) {
        PlainPngRows png(bytes);
        return DrawRows(png, target, place);
    }
    PngRows png(bytes);
    return DrawRows(png, target, place);
}

// A JPEG drawn at `target` by its rows at the reduction of `eighths` / 8;
// `*suited` false (and nothing drawn) for one its rows do not draw.
QImage DecodeJpegRows(const QByteArray& bytes, int eighths, QSize target, bool* suited, const PhotoPlace& place)
{
    JpegRows jpeg(bytes, eighths);
    *suited = jpeg.Suits();
    return *suited ? DrawRows(jpeg, target, place) : QImage();
}
}  // namespace

QImage ResampledInThisThread(const QImage& image, QSize size, uchar* into)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    QImage converted;
    return ResampleRows(image.width(), image.height(), image.hasAlphaChannel(), size,
                        [&](int y) { return RowOfPremultiplied(image, y, &converted); }, into);
}

QImage Rgb32InThisThread(QImage image)
{
    if (image.isNull() || image.format() == QImage::Format_RGB32)
        return image;
    QImage out(image.size(), QImage::Format_RGB32);
    if (out.isNull())
        return QImage();
    const bool alpha = image.hasAlphaChannel();
    for (int y = 0; y < image.height(); ++y) {
        QImage converted;
        const QRgb* src = RowOfPremultiplied(image, y, &converted);
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (!alpha) {
            std::memcpy(line, src, size_t(image.width()) * 4);
            continue;
        }
        // Over black: the premultiplied pixel made opaque. (The image
        // code's own conversion to RGB32 keeps the colour and drops the
        // alpha instead.)
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | src[x];
    }
    return out;
}

PhotoDecodeFault LastPhotoDecodeFault() { return tLastFault; }

void MapPhotoFilesWhenRead() { tMapFiles = true; }

QImage LoadPhotoImage(const QString& path, int allocationLimitMb)
{
    return LoadPhotoImageWithin(path, QSize(), nullptr, allocationLimitMb);
}

QImage LoadPhotoImageWithin(const QString& path, QSize within, QSize* fileSize, int allocationLimitMb)
{
    if (fileSize)
        *fileSize = QSize();
    QByteArray bytes;
    if (!ReadPhotoFile(path, allocationLimitMb, &bytes))
        return QImage();
    return Decode(bytes, within, QSize(), fileSize, allocationLimitMb);
}

QImage LoadPhotoImageCovering(const QString& path, QSize box, QSize* fileSize, int allocationLimitMb,
                              const PhotoPlace& place)
{
    if (fileSize)
        *fileSize = QSize();
    QByteArray bytes;
    if (!ReadPhotoFile(path, allocationLimitMb, &bytes))
        return QImage();
    return Decode(bytes, box, QSize(), fileSize, allocationLimitMb, true, place);
}

QImage LoadPhotoImageShown(const QString& path, QSize shown, QSize* fileSize, int allocationLimitMb)
{
    if (fileSize)
        *fileSize = QSize();
    QByteArray bytes;
    if (!ReadPhotoFile(path, allocationLimitMb, &bytes))
        return QImage();
    return Decode(bytes, QSize(), shown, fileSize, allocationLimitMb);
}

QImage DecodePhotoBytes(const QByteArray& bytes, QSize within, QSize* fileSize, int allocationLimitMb)
{
    return Decode(bytes, within, QSize(), fileSize, allocationLimitMb);
}

}  // namespace kv
