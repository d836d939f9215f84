// Qt Multimedia and the libraries under it are loaded only when the program
// makes its first sound: until then the process holds none of them; the first
// clip loads the sound module, which every later clip shares.
#include "platform/ui/Sound.h"
#include "platform/ui/SoundModule.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include "support/MappedLibraries.h"

using namespace kv;

using kv::test::Mapped;

TEST(SoundModule, LoadedByTheFirstClipOnly)
{
    // The program started without the sound libraries.
    for (const char* lib : {"libQt6Multimedia", "libpulse", "korvanta_sound"}) {
        SCOPED_TRACE(lib);
        EXPECT_FALSE(Mapped(lib));
    }

    SoundClip kick(QStringLiteral(":/sounds/kick.wav"));
    ASSERT_NE(SoundModule(), nullptr);
    EXPECT_EQ(SoundModule()->version, kSoundModuleVersion);
    EXPECT_TRUE(Mapped("korvanta_sound"));
    EXPECT_TRUE(Mapped("libQt6Multimedia"));

    // The clip holds a sound effect of the module and plays through it.
    ASSERT_EQ(kick.findChildren<QObject*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_TRUE(kick.findChildren<QObject*>(Qt::FindDirectChildrenOnly).front()->inherits("QSoundEffect"));
    SoundClip second(QStringLiteral(":/sounds/click01.wav"));
    kick.PlayAsync();
    second.PlayAsync();
    EXPECT_EQ(kick.PlayCount(), 1);
    EXPECT_EQ(second.PlayCount(), 1);
}
