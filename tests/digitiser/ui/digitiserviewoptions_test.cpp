// The placement options of the digitiser ("画像", "ピッチ", "マーク対応")
// always say what the board shows: on every road that draws the pitch afresh
// while the photo is on show (the kind in force pressed again by mouse or
// keyboard, "変更" with the size in force or another one, another kind, the
// grid list, from the mark view or after the options were changed by the
// keyboard, with the photo of a kept row), the chosen option and the picture
// agree, and choosing "画像" afterwards shows the photo again.
#include "DigitiserFixture.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/ui/frmDigitizer.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/ui/PictureBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kv;
using test::Click;
using test::TypeChoice;

namespace {

const QColor kPhotoColour(200, 40, 40);  // the fixture's photo

// Whether the picture shows the photo: a place off the pitch's lines has
// the photo's colour.
bool PhotoOnBoard(frmDigitizer* w)
{
    const QImage& img = w->Picture1->Canvas().Image();
    return img.pixelColor(4, 4) == kPhotoColour && img.pixelColor(img.width() - 5, img.height() - 5) == kPhotoColour;
}

// The option the user reads as chosen: its index, -1 for none (or the
// options out of sight).
int ChosenOption(frmDigitizer* w)
{
    if (!w->fraData->isVisible())
        return -1;
    for (int i = 0; i <= 3; ++i)
        if (w->optPitchGazo[i]->isVisible() && w->optPitchGazo[i]->isChecked())
            return i;
    return -1;
}

// The chosen option and the board agree: "画像" shows the photo, "ピッチ"
// the pitch alone, "マーク対応" the photo under its handles; with none
// chosen, the board is either the clicks of the correspondence over the
// photo or the pitch alone.
std::string Disagreement(frmDigitizer* w)
{
    const int chosen = ChosenOption(w);
    const bool photo = PhotoOnBoard(w);
    const auto says = [&](const char* what) {
        return std::string(what) + " (option " + std::to_string(chosen) + ", mode " +
               std::to_string(w->PlacementMode()) + ", photo on the board " + (photo ? "yes" : "no") + ")";
    };
    switch (chosen) {
    case 0:
        if (!photo || w->PlacementMode() != 0 || gPhotoMode != 1)
            return says("画像 is chosen but the board does not show the photo view");
        break;
    case 1:
        if (photo || w->PlacementMode() != 1)
            return says("ピッチ is chosen but the board does not show the pitch view");
        break;
    case 3:
        if (!photo || w->PlacementMode() != 3)
            return says("マーク対応 is chosen but the board does not show the mark view");
        break;
    default:
        if (w->PlacementMode() == 0 || w->PlacementMode() == 3)
            return says("no option is chosen but the board is in a photo view");
        break;
    }
    return {};
}

void PressKey(QWidget* w, Qt::Key key)
{
    w->setFocus();
    QTest::keyClick(w, key);
    test::WindowRoad::Settle();
}

class DigitiserViewOptions : public test::DigitiserFixture {};

}  // namespace

TEST_F(DigitiserViewOptions, TheChosenOptionAlwaysSaysWhatTheBoardShows)
{
    struct Road {
        const char* name;
        std::function<void(frmDigitizer*)> before;  // from the solved photo view
        std::function<void(frmDigitizer*)> act;     // draws the pitch afresh
        int option;                                 // the option chosen after it, -1 none
    };
    const auto kindInForce = [](frmDigitizer* w) { Click(w->btnPitch[0]); };
    const auto nothing = [](frmDigitizer*) {};
    const std::vector<Road> roads = {
        {"the kind in force clicked", nothing, kindInForce, 1},
        {"the kind in force by the keyboard", nothing, [](frmDigitizer* w) { PressKey(w->btnPitch[0], Qt::Key_Space); }, 1},
        {"変更 with the size in force", nothing, [](frmDigitizer* w) { Click(w->btnSize); }, 1},
        {"変更 with the size in force by the keyboard", nothing,
         [](frmDigitizer* w) { PressKey(w->btnSize, Qt::Key_Space); }, 1},
        {"変更 with another size", nothing,
         [](frmDigitizer* w) {
             w->txtWidth->setText(QStringLiteral("100"));
             Click(w->btnSize);
         },
         -1},
        {"another kind", nothing, [](frmDigitizer* w) { Click(w->btnPitch[1]); }, -1},
        {"the grid list", nothing, [](frmDigitizer* w) { TypeChoice(w->cmbMasu, QStringLiteral("16")); }, -1},
        {"the kind in force from the mark view", [](frmDigitizer* w) { Click(w->optPitchGazo[3]); }, kindInForce, 1},
        {"the kind in force after ピッチ and 画像 chosen by the keyboard",
         [](frmDigitizer* w) {
             PressKey(w->optPitchGazo[1], Qt::Key_Space);
             ASSERT_EQ(w->PlacementMode(), 1);
             PressKey(w->optPitchGazo[0], Qt::Key_Space);
             ASSERT_EQ(w->PlacementMode(), 0);
         },
         kindInForce, 1},
        {"the kind in force with the photo of a kept row",
         [](frmDigitizer* w) {
             TypeChoice(w->cmbGazo[0], QStringLiteral("3"));
             Click(w->btnSave[0]);
             Click(w->optPitchGazo[1]);
             TypeChoice(w->cmbGazo[1], QStringLiteral("3"));
             Click(w->btnSave[2]);
             ASSERT_EQ(w->PlacementMode(), 0);
         },
         kindInForce, 1},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        frmDigitizer* w = Solved();
        ASSERT_TRUE(w);
        road.before(w);
        ASSERT_TRUE(PhotoOnBoard(w));
        ASSERT_EQ(Disagreement(w), "");
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        road.act(w);
        dialogs.messageAnswers.clear();
        EXPECT_EQ(Disagreement(w), "");
        EXPECT_EQ(ChosenOption(w), road.option);
        // "画像" chosen again shows the photo, tied to the pitch as before;
        // the kind in force takes a press only while a press would bring the
        // pitch view back.
        if (ChosenOption(w) == 1) {
            EXPECT_FALSE(w->btnPitch[0]->isEnabled());
            Click(w->optPitchGazo[0]);
            EXPECT_EQ(Disagreement(w), "");
            EXPECT_TRUE(PhotoOnBoard(w));
            EXPECT_TRUE(w->btnPitch[0]->isEnabled());
        }
    }
}
