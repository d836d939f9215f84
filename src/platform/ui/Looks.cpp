#include "platform/ui/Looks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidget>

namespace kv {

namespace {

// A value's bytes in memory order, each as its low then its high hex digit:
// the way Qt writes numbers into its pixmap cache keys.
template <class T>
QString CacheKeyHex(T value)
{
    static const char kDigits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    QString text;
    for (size_t i = 0; i < sizeof(T); ++i) {
        text += QLatin1Char(kDigits[bytes[i] & 0xf]);
        text += QLatin1Char(kDigits[bytes[i] >> 4]);
    }
    return text;
}

}  // namespace

void PreloadStyleImages()
{
    const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QFileInfo info(path);
    if (!info.exists())
        return;
    // The last part is the kind of pixmap: 0 for a pixmap, not a bitmap.
    const QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
                        CacheKeyHex<uint>(uint(info.lastModified().toSecsSinceEpoch())) +
                        CacheKeyHex<quint64>(quint64(info.size())) + CacheKeyHex<uint>(0u);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(image));
}

void SetBack(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

void SetFore(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void StandardFace(QWidget* w)
{
    if (!w)
        return;
    const QPalette standard = QApplication::palette(w);
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText,
                                     QPalette::Base, QPalette::Text, QPalette::Light, QPalette::Dark, QPalette::Mid,
                                     QPalette::Shadow})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setBrush(group, role, standard.brush(group, role));
    w->setPalette(p);
}

void DarkBackIndicator(QAbstractButton* button)
{
    if (!button)
        return;
    QPalette p = button->palette();
    const QColor back = button->parentWidget() ? button->parentWidget()->palette().color(QPalette::Window)
                                               : p.color(QPalette::Window);
    // Fill of the indicator, its rim (drawn from the window colour, darkened)
    // and its mark.
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, QColor(235, 235, 235));
    p.setColor(QPalette::Text, Qt::white);
    button->setPalette(p);
}

}  // namespace kv
