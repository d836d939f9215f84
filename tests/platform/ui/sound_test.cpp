// The kick sound is built into the program as a short PCM WAV (2 channels,
// 44,100 Hz, 16 bits, under half a second), and playing a clip never fails,
// also without an audio device or with a resource that does not exist.
#include "platform/ui/Sound.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace kv;

TEST(Sound, KickIsABuiltInShortStereoWave)
{
    QFile f(QStringLiteral(":/sounds/kick.wav"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray wav = f.readAll();
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    EXPECT_EQ(wav.mid(8, 4), QByteArray("WAVE"));
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    EXPECT_EQ(u16(20), 1);        // PCM
    EXPECT_EQ(u16(22), 2);        // channels
    EXPECT_EQ(u32(24), 44100u);   // sample rate
    EXPECT_EQ(u16(34), 16);       // bits
    const double seconds = double(u32(40)) / (44100 * 4);
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 0.5);
}

TEST(Sound, PlayingNeverFails)
{
    SoundClip kick(QStringLiteral(":/sounds/kick.wav"));
    SoundClip missing(QStringLiteral(":/sounds/none.wav"));
    kick.PlayAsync();
    missing.PlayAsync();
    missing.PlayAsync();
    EXPECT_EQ(kick.PlayCount(), 1);
    EXPECT_EQ(missing.PlayCount(), 2);
}

// The sounds of the timed tests: each a short mono PCM WAV of the program's own.
TEST(Sound, TimedTestSoundsAreBuiltInShortWaves)
{
    for (const char* name : {"click01.wav", "click05.wav", "click14.wav", "start04.wav", "end01.wav"}) {
        SCOPED_TRACE(name);
        QFile f(QStringLiteral(":/sounds/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray wav = f.readAll();
        ASSERT_GE(wav.size(), 44);
        EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
        EXPECT_EQ(wav.mid(8, 4), QByteArray("WAVE"));
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
        EXPECT_EQ(u16(20), 1);  // PCM
        EXPECT_EQ(u16(22), 1);  // mono
        EXPECT_EQ(u16(34), 16);
        const double seconds = double(u32(40)) / (u32(24) * 2.0);
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 0.6);
    }
}
