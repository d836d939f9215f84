// The photo loader on arbitrary bytes: whatever they claim, it returns a
// picture or none, within its limit, without a fault the sanitizers see.
#include "render/PhotoDecode.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The decoders' warnings about broken files would drown the fuzzer's output.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    constexpr int kLimitMb = 16;
    QSize fileSize;
    const QImage held = kv::DecodePhotoBytes(bytes, QSize(64, 64), &fileSize, kLimitMb);
    const QImage whole = kv::DecodePhotoBytes(bytes, QSize(), nullptr, kLimitMb);
    if (!held.isNull() && (held.width() > 64 || held.height() > 64) && whole.isNull())
        __builtin_trap();  // a reduced photo that the limit refuses whole
    return 0;
}
