// The kick sound is built into the program as a short PCM WAV (2 channels,
// 44,100 Hz, 16 bits, under half a second), and playing a clip never fails,
// also without an audio device or with a resource that does not exist.
#include "platform/ui/Sound.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

// Every built-in sound: a short PCM WAV of the program's own, the kick in
// stereo at 44,100 Hz, the sounds of the timed tests in mono.
TEST(Sound, BuiltInSoundsAreShortWaves)
{
    struct Wave {
        const char* name;
        int channels;
        quint32 rate;  // 0: any rate
        double minSeconds;
        double maxSeconds;
    };
    const Wave waves[] = {
        {"kick.wav", 2, 44100, 0.3, 0.5},     {"click01.wav", 1, 0, 0.02, 0.6}, {"click05.wav", 1, 0, 0.02, 0.6},
        {"click14.wav", 1, 0, 0.02, 0.6},     {"start04.wav", 1, 0, 0.02, 0.6}, {"end01.wav", 1, 0, 0.02, 0.6},
    };
    for (const Wave& w : waves) {
        SCOPED_TRACE(w.name);
        QFile f(QStringLiteral(":/sounds/") + QString::fromLatin1(w.name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray wav = f.readAll();
        ASSERT_GE(wav.size(), 44);
        EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
        EXPECT_EQ(wav.mid(8, 4), QByteArray("WAVE"));
        // Little-endian fields, byte by byte.
        const auto u16 = [&](int at) { return quint16(quint8(wav.at(at)) | quint8(wav.at(at + 1)) << 8); };
        const auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
        EXPECT_EQ(u16(20), 1);           // PCM
        EXPECT_EQ(u16(22), w.channels);  // channels
        if (w.rate) {
            EXPECT_EQ(u32(24), w.rate);  // sample rate
        }
        EXPECT_EQ(u16(34), 16);          // bits
        const double seconds = double(u32(40)) / (double(u32(24)) * w.channels * 2.0);
        EXPECT_GT(seconds, w.minSeconds);
        EXPECT_LT(seconds, w.maxSeconds);
    }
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
