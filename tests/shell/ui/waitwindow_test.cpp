// The wait window's look and the cost of its face: its captions ask for the
// rounded Gothic face; where that face is not installed they ask straight for
// the program's usual face, the one a search for the missing face ends with,
// so the window looks the same without the search.
#include "shell/ui/frmWait.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using namespace kv;

namespace {

const QString kWaitFace = QStringLiteral("HG丸ｺﾞｼｯｸM-PRO");

QImage shot(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(WaitWindow, CaptionsAskForAnInstalledFaceAndLookAsTheNamedFace)
{
    frmWait wait;
    const QImage drawn = shot(wait);

    // The same window with its captions in the named face, as the window
    // has always asked for it.
    frmWait named;
    QFont asked(kWaitFace);
    asked.setPointSizeF(21.75);
    asked.setBold(true);
    for (QLabel* l : {named.Label1, named.Label2})
        l->setFont(asked);
    const QImage expected = shot(named);

    ASSERT_EQ(drawn.size(), expected.size());
    EXPECT_TRUE(drawn == expected) << "the wait window's pixels differ from the named face's";

    for (QLabel* l : {wait.Label1, wait.Label2}) {
        SCOPED_TRACE(l->objectName().toStdString());
        const QFont f = l->font();
        EXPECT_TRUE(f.bold());
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 21.75);
        if (QFontDatabase::hasFamily(kWaitFace)) {
            EXPECT_EQ(f.family(), kWaitFace);
        } else {
            // No face that neither the font database nor the program's usual
            // font has: Qt would search for it at every new size and script.
            QStringList usual = QApplication::font().families();
            usual << QApplication::font().family();
            QStringList asks = f.families();
            asks << f.family();
            for (const QString& family : asks)
                EXPECT_TRUE(usual.contains(family) || QFontDatabase::hasFamily(family)) << family.toStdString();
        }
    }
}
