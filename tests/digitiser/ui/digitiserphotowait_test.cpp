// The digitiser while its photo loads: a click on the board and Space on
// the photo button, made while the decoding child runs, come as the window
// system brings them (queued while the program waits) and are dropped: the
// click does not become the first point of the correspondence once the
// photo shows, and Space does not open the file choice again. The same
// input after the load acts as usual.
#include "DigitiserFixture.h"
#include "board/BoardState.h"
#include "digitiser/DigitiserState.h"
#include "platform/ProgramModule.h"
#include "render/PhotoChild.h"
#include "support/ChildProbes.h"
#include "support/WindowSystemInput.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWindow>

namespace kv::test {
namespace {

// The photo helper behind a stand-in that starts, waits until the test has
// sent its input, then runs the real helper: the load lasts as long as the
// test needs, whatever this machine's speed.
class SlowPhotoHelper {
public:
    SlowPhotoHelper()
    {
        EXPECT_TRUE(dir.isValid());
        const QString helper = ProgramFilePath(kPhotoChildProgram);
        EXPECT_FALSE(helper.isEmpty());
        PhotoChildSetupInUse().program =
            ExecutableScript(dir.filePath(QStringLiteral("slow_photo.sh")),
                             StartedThenWait(Started(), Go()) + "\nexec '" + QFile::encodeName(helper) + "' \"$@\"");
    }
    ~SlowPhotoHelper() { PhotoChildSetupInUse() = PhotoChildSetup(); }

    QString Started() const { return dir.filePath(QStringLiteral("started")); }
    QString Go() const { return dir.filePath(QStringLiteral("go")); }

private:
    QTemporaryDir dir;
};

class DigitiserPhotoWait : public DigitiserFixture {};

TEST_F(DigitiserPhotoWait, ClickAndSpaceDuringThePhotoLoadAreDropped)
{
    ASSERT_TRUE(WindowSystemInput::Available()) << "Qt's window system event queue cannot be reached";
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    QWindow* native = w->window()->windowHandle();
    ASSERT_TRUE(native);
    const QPoint board = w->Picture1->mapTo(w->window(), kPhotoQuad[0]);
    SlowPhotoHelper slow;
    {
        WhenChildStarted during(slow.Started(), slow.Go(), [native, board] {
            WindowSystemInput::Click(native, board);
            WindowSystemInput::KeyClick(native, Qt::Key_Space, QStringLiteral(" "));
        });
        LoadPhoto(w);
    }
    // The pointer moves on over the window after the load, as the user's
    // does (input held back by the wait would be delivered then).
    WindowSystemInput::Move(native, QPoint(1, 1));
    WindowRoad::Settle();
    ASSERT_EQ(w->focusWidget(), w->btnGazoButton);
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_TRUE(w->lblGazo[1]->text().isEmpty());
    EXPECT_EQ(dialogs.fileProposals.size(), 1);

    // After the load the board's click is the first point, and Space opens
    // the file choice (which the user leaves).
    WindowSystemInput::Click(native, board);
    WindowRoad::Settle();
    EXPECT_EQ(w->lblGazo[1]->text(), QStringLiteral("済"));
    EXPECT_EQ(gCalibClicksLeft, 8);
    dialogs.fileAnswers.push_back(QString());
    WindowSystemInput::KeyClick(native, Qt::Key_Space, QStringLiteral(" "));
    WindowRoad::Settle();
    EXPECT_EQ(dialogs.fileProposals.size(), 2);
}

}  // namespace
}  // namespace kv::test
