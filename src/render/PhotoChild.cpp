#include "render/PhotoChild.h"

#include "platform/LimitedChild.h"
#include "platform/ProgramModule.h"
#include "render/PhotoFile.h"

#include <cstring>

namespace kv {

namespace {

PhotoChildFigures gLastFigures;

QImage RunPhotoChild(const QString& path, PhotoChildAsk ask, QSize size, QSize* fileSize)
{
    if (fileSize)
        *fileSize = QSize();
    gLastFigures = PhotoChildFigures();
    if (!IsPhotoFile(path) || !size.isValid())
        return QImage();
    const PhotoChildSetup& setup = PhotoChildSetupInUse();
    static const QString found = ProgramFilePath(kPhotoChildProgram);
    const QString program = setup.program.isEmpty() ? found : setup.program;
    ChildLimits limits;
    limits.cpuSeconds = setup.cpuSeconds;
    limits.addressSpaceBytes = setup.addressSpace;
    limits.wallMs = setup.wallMs;
    limits.outputBytes = qint64(sizeof(PhotoChildHeader)) + kPhotoHandBackPixelLimit * 4;
    NotePhotoDecode();
    const ChildRun run = RunLimitedChild(
        program,
        {ask == PhotoChildAsk::Covering ? QStringLiteral("cover") : QStringLiteral("shown"),
         QString::number(size.width()), QString::number(size.height()), path},
        limits);
    gLastFigures.ran = run.end != ChildEnd::NotStarted;
    gLastFigures.cpuSeconds = run.cpuSeconds;
    gLastFigures.peakKb = run.peakKb;
    gLastFigures.wallMs = run.wallMs;
    if (!run.Succeeded() || run.output.size() < qsizetype(sizeof(PhotoChildHeader)))
        return QImage();
    PhotoChildHeader header;
    std::memcpy(&header, run.output.constData(), sizeof header);
    const qint64 pixels = qint64(header.width) * header.height;
    if (std::memcmp(header.magic, kPhotoChildMagic, 4) != 0 || header.width <= 0 || header.height <= 0 ||
        header.fileWidth <= 0 || header.fileHeight <= 0 || pixels > kPhotoHandBackPixelLimit ||
        run.output.size() != qsizetype(sizeof header) + pixels * 4)
        return QImage();
    // The pixels stay where they were read; the picture keeps their buffer.
    auto* kept = new QByteArray(run.output);
    QImage image(reinterpret_cast<const uchar*>(kept->constData()) + sizeof header, header.width, header.height,
                 qsizetype(header.width) * 4, QImage::Format_RGB32,
                 [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, kept);
    if (image.isNull())
        return QImage();
    if (fileSize)
        *fileSize = QSize(header.fileWidth, header.fileHeight);
    gLastFigures.handedBack = true;
    return image;
}

}  // namespace

PhotoChildSetup& PhotoChildSetupInUse()
{
    static PhotoChildSetup setup;
    return setup;
}

QImage LoadPhotoCoveringOutside(const QString& path, QSize box, QSize* fileSize)
{
    return RunPhotoChild(path, PhotoChildAsk::Covering, box, fileSize);
}

QImage LoadPhotoShownOutside(const QString& path, QSize shown, QSize* fileSize)
{
    return RunPhotoChild(path, PhotoChildAsk::Shown, shown, fileSize);
}

PhotoChildFigures LastPhotoChildFigures() { return gLastFigures; }

}  // namespace kv
