#pragma once
// Camera-like photos for the photo loader's tests and benchmark: pictures of
// fine texture under the noise of a high-ISO camera photo (every pixel's
// light and colour differ from its neighbours', as in a photo of grass and
// crowd taken in poor light), the costliest honest content for a decoder;
// written as a camera writes them, a JPEG by the JPEG library (baseline or
// progressive, colour sampled at 4:2:0 as most cameras and phones do, or at
// 4:4:4 as editors at their highest quality do), or a PNG.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <functional>
#include <vector>

namespace kvtest {

// A w x h picture (24-bit) of slowly changing light and colour, texture a
// few pixels across and, on every pixel, luminance and colour noise.
inline QImage CameraLikePicture(int w, int h, quint32 seed = 1)
{
    QImage image(w, h, QImage::Format_RGB888);
    if (image.isNull())
        return image;
    quint32 s = seed * 2654435761u + 12345u;
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        const int down = int(qint64(y) * 256 / h);
        for (int x = 0; x < w; ++x) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            const int across = int(qint64(x) * 256 / w);
            // Light and colour over the picture: sky to grass, left to right.
            const int r0 = 50 + across / 2 + down / 4;
            const int g0 = 150 - down / 4 + across / 8;
            const int b0 = 150 - down / 2;
            // Texture: blades and stripes of a few pixels.
            const int texture = ((x * 7 + y * 3) % 11) * 3 + (((x / 3) ^ (y / 2)) & 7) * 4 - 30;
            // Noise: luminance (triangular, about +-40) and colour (+-12).
            const int light = int(s & 63) + int((s >> 6) & 63) - 63;
            const int red = int((s >> 12) & 31) - 15;
            const int blue = int((s >> 17) & 31) - 15;
            const int grey = texture + light * 2 / 3;
            line[3 * x] = uchar(qBound(0, r0 + grey + red, 255));
            line[3 * x + 1] = uchar(qBound(0, g0 + grey, 255));
            line[3 * x + 2] = uchar(qBound(0, b0 + grey + blue, 255));
        }
    }
    return image;
}

struct JpegErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// The picture as a JPEG written by the JPEG library at `quality`, with
// `settings` made to its defaults (its colour at 4:2:0, baseline); with
// `cmyk`, of four channels (the picture's colours as printers' inks). Empty
// when the library refuses it.
inline QByteArray JpegWritten(const QImage& picture, int quality,
                              const std::function<void(jpeg_compress_struct&)>& settings, bool cmyk = false)
{
    QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (cmyk) {
        QImage inks(rgb.size(), QImage::Format_RGBA8888);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x) {
                const uchar* p = rgb.constScanLine(y) + 3 * x;
                uchar* q = inks.scanLine(y) + 4 * x;
                q[0] = uchar(255 - p[0]);
                q[1] = uchar(255 - p[1]);
                q[2] = uchar(255 - p[2]);
                q[3] = uchar(255 - std::max({p[0], p[1], p[2]}));
            }
        rgb = inks;
    }
    jpeg_compress_struct c{};
    JpegErrorExit error{};
    c.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr info) {
        std::longjmp(reinterpret_cast<JpegErrorExit*>(info->err)->back, 1);
    };
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (setjmp(error.back)) {
        jpeg_destroy_compress(&c);
        std::free(out);
        return QByteArray();
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(rgb.width());
    c.image_height = JDIMENSION(rgb.height());
    c.input_components = cmyk ? 4 : 3;
    c.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    settings(c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// The picture (24-bit) as a JPEG written by the JPEG library: `quality`,
// progressive or baseline, colour at 4:4:4 or 4:2:0 (the library's default,
// which Qt's writer takes too). Empty when the library refuses it.
inline QByteArray CameraJpeg(const QImage& picture, int quality, bool progressive, bool full444)
{
    return JpegWritten(picture, quality, [&](jpeg_compress_struct& c) {
        if (full444)
            for (int i = 0; i < c.num_components; ++i)
                c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
        if (progressive)
            jpeg_simple_progression(&c);
    });
}

// The picture as an 8-bit RGB PNG, by Qt's writer.
inline QByteArray CameraPng(const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(picture);
    return buffer.data();
}

}  // namespace kvtest
