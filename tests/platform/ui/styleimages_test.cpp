// The group-box frame image of the style comes from the pixmap cache, put
// there by the built-in PNG reader: painting a frame loads no image-format
// plugin, and the frame is drawn.
#include "platform/ui/Looks.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include "support/MappedLibraries.h"

using namespace kv;

using kv::test::Mapped;

TEST(StyleImages, GroupBoxFramePaintsWithoutImagePlugins)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const char* plugin : {"libqgif", "libqico", "libqjpeg"})
        ASSERT_FALSE(Mapped(plugin)) << plugin;

    PreloadStyleImages();
    QWidget window;
    window.resize(300, 260);
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    window.setPalette(pal);
    auto* frame = new QGroupBox(QStringLiteral("サポート機能"), &window);
    frame->setGeometry(20, 20, 230, 220);
    const QImage shot = window.grab().toImage();

    for (const char* plugin : {"libqgif", "libqico", "libqjpeg"}) {
        SCOPED_TRACE(plugin);
        EXPECT_FALSE(Mapped(plugin));
    }
    // The frame's left edge is drawn: lighter than the window below the title.
    const QColor back = shot.pixelColor(10, 150);
    bool edge = false;
    for (int x = 18; x <= 24; ++x)
        edge = edge || shot.pixelColor(x, 150) != back;
    EXPECT_TRUE(edge);
}
