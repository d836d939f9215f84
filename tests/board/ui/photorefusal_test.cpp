// A photo chosen on a board's photo panel that is refused says why: broken
// or no photo, more pixels than a photo may have, longer than this machine
// allows for it, or the helper program that decodes photos missing, of
// another version or not startable (not the file's fault). Each is met the
// way the user meets it: "画像ファイル読込" and the file dialog.
#include "board/ui/PhotoPanel.h"

#include "board/BoardState.h"
#include "render/PhotoChild.h"
#include "render/PhotoHeader.h"
#include "render/PhotoState.h"
#include "support/ChildProbes.h"
#include "support/HostilePhotos.h"
#include "support/PhotoTestBoard.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kv;
using kv::test::PhotoTestBoard;

namespace {

// Adds to the photo board fixture what these tests need: a way to put chosen bytes on disk, and a
// tear-down that puts the global helper setup back.
class PhotoRefusalTest : public test::PhotoBoardTest {
protected:
    // The board goes first, while the setup it worked with still stands. The setup is global, so a
    // missing program or a 1 s limit left in it would carry over into the next test.
    void TearDown() override
    {
        board.reset();
        PhotoChildSetupInUse() = PhotoChildSetup();
        PhotoBoardTest::TearDown();
    }

    // Returns the path of the written file, so a table row can create its file and name it in one
    // expression.
    QString Write(const QString& name, const QByteArray& bytes) { return test::WriteTestFile(dir, name, bytes); }
};

TEST_F(PhotoRefusalTest, RefusedPhotoSaysWhyOnThePhotoPanel)
{
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(QColor(30, 160, 40));
    const QString sound = dir.filePath(QStringLiteral("sound.png"));
    ASSERT_TRUE(picture.save(sound));
    QFile soundFile(sound);
    ASSERT_TRUE(soundFile.open(QIODevice::ReadOnly));
    // These bytes also make the truncated PNG: its first half keeps a valid start and loses the
    // end of the picture data.
    const QByteArray soundBytes = soundFile.readAll();
    // A header of this helper's answer, but of the version before.
    QByteArray older("KVPH", 4);
    // Five 4-byte numbers in the machine's own byte order follow the 4 letters. With the 4 bytes
    // added below, the answer is 4 + 20 + 4 = 28 bytes long.
    for (const qint32 v : {kPhotoChildVersion - 1, 800, 600, 1, 1})
        older += QByteArray(reinterpret_cast<const char*>(&v), 4);
    older += QByteArray(4, '\x7f');
    const QString olderFile = Write(QStringLiteral("older.bin"), older);
    struct Case {
        const char* name;
        QString path;
        QString program;  // empty: the real helper
        int cpuSeconds;   // 0: the photo's budget
        QString message;
    };
    const QString real;
    // The files are written while this table is built, so they all exist before the first click.
    // The limit named in the message is 9600 × 6400 = 61,440,000 pixels: 12000 x 8000 = 96,000,000
    // is over it, while 40000 x 1000 = 40,000,000 is under it and fails on its side alone.
    const Case cases[] = {
        {"no picture", Write(QStringLiteral("bad.jpg"), "garbage"), real, 0, kPhotoRefusedMessage},
        {"PNG cut in its picture data", Write(QStringLiteral("cut.png"), soundBytes.left(soundBytes.size() / 2)), real,
         0, kPhotoRefusedMessage},
        {"GIF screen of 12000 x 8000", Write(QStringLiteral("huge.gif"), kvtest::GifScreenOf(12000, 8000)), real, 0,
         PhotoRefusalMessage(PhotoRefusal::TooManyPixels)},
        {"GIF panorama of 40000 x 1000, under the pixel limit",
         Write(QStringLiteral("panorama.gif"), kvtest::GifScreenOf(40000, 1000)), real, 0,
         PhotoRefusalMessage(PhotoRefusal::SideTooLong)},
        {"GIF of a 1 x 1 screen whose codes keep the decoder busy past its budget",
         Write(QStringLiteral("codes.gif"), kvtest::GifOfExpandingCodes(2 << 20)), real, 0, kPhotoRefusedMessage},
        {"GIF of a 6000 x 4000 screen busy past 1 s on a machine slower than its budget",
         Write(QStringLiteral("slow.gif"), kvtest::GifOfExpandingCodes(2 << 20, 6000, 4000)), real, 1,
         PhotoRefusalMessage(PhotoRefusal::TooSlow)},
        {"helper missing", sound, dir.filePath(QStringLiteral("gone/korvanta_photo")), 0,
         PhotoRefusalMessage(PhotoRefusal::HelperMissing)},
        {"helper of the version before", sound,
         test::ExecutableScript(dir.filePath(QStringLiteral("older.sh")), "cat '" + olderFile.toLocal8Bit() + "'"), 0,
         PhotoRefusalMessage(PhotoRefusal::HelperOtherVersion)},
        {"helper that cannot start a thread", sound,
         test::ExecutableScript(dir.filePath(QStringLiteral("nothread.sh")), "exit 4"), 0,
         PhotoRefusalMessage(PhotoRefusal::HelperNotStarted)},
        {"helper not startable", sound, Write(QStringLiteral("korvanta_photo"), "#!/bin/sh\nexit 0\n"), 0,
         PhotoRefusalMessage(PhotoRefusal::HelperNotStarted)},
    };
    test::ScriptedDialogs dialogs;
    board->btnGazo[0]->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the default setup on each pass, so a program or time limit of the case
        // before cannot decide this one.
        PhotoChildSetupInUse() = PhotoChildSetup();
        PhotoChildSetupInUse().program = c.program;
        PhotoChildSetupInUse().cpuSeconds = c.cpuSeconds;
        dialogs.messages.clear();
        // The answer must be queued before the click, because the file dialog is asked for and
        // answered inside it.
        dialogs.fileAnswers.push_back(c.path);
        board->btnGazo[2]->click();
        // No photo has been loaded so far, so a refusal must leave the photo state as empty as it
        // was.
        EXPECT_EQ(gPicLoaded, 0);
        EXPECT_TRUE(gPicPath.isEmpty());
        // Comparing the whole list also fails on a second message, not just on a wrong one.
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
    }
    // The messages differ, and the file's own faults are not the helper's.
    const QStringList all = {kPhotoRefusedMessage, PhotoRefusalMessage(PhotoRefusal::TooManyPixels),
                             PhotoRefusalMessage(PhotoRefusal::SideTooLong),
                             PhotoRefusalMessage(PhotoRefusal::TooSlow),
                             PhotoRefusalMessage(PhotoRefusal::HelperMissing),
                             PhotoRefusalMessage(PhotoRefusal::HelperOtherVersion),
                             PhotoRefusalMessage(PhotoRefusal::HelperNotStarted)};
    // A set drops duplicates, so its size equals the list's only if all seven texts differ.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    EXPECT_TRUE(PhotoRefusalMessage(PhotoRefusal::TooManyPixels).contains(QStringLiteral("9600 × 6400")));
    EXPECT_TRUE(PhotoRefusalMessage(PhotoRefusal::TooSlow).contains(QStringLiteral("小さくしたコピー")));
    for (const PhotoRefusal helper :
         {PhotoRefusal::HelperMissing, PhotoRefusal::HelperOtherVersion, PhotoRefusal::HelperNotStarted})
        EXPECT_TRUE(PhotoRefusalMessage(helper).contains(QStringLiteral("画像ファイルの問題ではありません")));

    // The same sound photo then opens with the real helper.
    PhotoChildSetupInUse() = PhotoChildSetup();
    // The message of the last refused case is still in the list and would fail the emptiness check
    // below.
    dialogs.messages.clear();
    dialogs.fileAnswers.push_back(sound);
    // Four of the cases above refused this very file, so loading it now shows that the refusals
    // came from the helper and left nothing behind.
    board->btnGazo[2]->click();
    EXPECT_EQ(gPicLoaded, 1);
    EXPECT_EQ(gPicPath, sound);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

}  // namespace
