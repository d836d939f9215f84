#pragma once
// A test of the digitiser window as the user reaches it from the main menu,
// in temporary roots with scripted dialogs: the digitiser's state is forgotten
// before and after each test, a one-colour photo is loaded by the photo button
// and tied to the pitch by the eight clicks of the correspondence.
#include "board/BoardState.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/ui/frmDigitizer.h"
#include "platform/Dialogs.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kv::test {

// A left click on a shown, enabled control, in its middle or at a point of
// it, with the events it causes handled.
inline void Click(QWidget* w, QPoint at = {-1, -1})
{
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.x() < 0 ? w->rect().center() : at);
    WindowRoad::Settle();
}

// Chooses an entry of a closed drop-down list by typing its text.
inline void TypeChoice(QComboBox* list, const QString& entry)
{
    // Typed after the list's search time, so that its first key starts a
    // new search; the entry's later keys join that search however long a
    // busy machine keeps them apart.
    const int searchMs = QApplication::keyboardInputInterval();
    QTest::qWait(searchMs + 50);
    list->setFocus();
    QTest::keyClicks(list, entry.left(1));
    QApplication::setKeyboardInputInterval(24 * 3600 * 1000);
    QTest::keyClicks(list, entry.mid(1));
    QApplication::setKeyboardInputInterval(searchMs);
    ASSERT_EQ(list->currentText(), entry);
}

// The photo's four points of the correspondence, and the pitch places (in
// metres) they are tied to.
inline const QPoint kPhotoQuad[4] = {{200, 100}, {800, 110}, {900, 500}, {120, 480}};
inline const QPointF kPitchMetres[4] = {{-40, 20}, {40, 20}, {40, -20}, {-40, -20}};

class DigitiserFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetDigitiserState(); }
    void TearDown() override
    {
        road.Reset();
        ResetDigitiserState();
    }

    // The digitiser opened afresh from the main menu, shown.
    frmDigitizer* Open()
    {
        road.Reset();
        frmDigitizer* w = road.Digitiser();
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }

    // A photo of one colour that fills the picture, saved as "match.bmp" in
    // the data root; its path.
    QString Photo(QColor fill = QColor(200, 40, 40))
    {
        QImage img(1010, 560, QImage::Format_RGB32);
        img.fill(fill);
        const QString path = QDir(roots.dataRoot()).filePath(QStringLiteral("match.bmp"));
        EXPECT_TRUE(img.save(path, "BMP"));
        return path;
    }

    // The photo loaded by the photo button: the clicks of the correspondence
    // wait.
    void LoadPhoto(frmDigitizer* w)
    {
        dialogs.fileAnswers.push_back(Photo());
        Click(w->btnGazoButton);
        ASSERT_EQ(gCalibClicksLeft, 9);
    }

    // The picture's pixel of a pitch place in metres.
    static QPoint PitchPoint(QPointF metres)
    {
        const PitchView& v = gPitchView;
        return QPoint(qRound(v.gOriginX + v.gPitchScale * metres.x()), qRound(v.gOriginY - v.gPitchScale * metres.y()));
    }

    // The first clicks of the correspondence on the picture, photo and pitch
    // in turn, with the photo's points given.
    static void ClickPoints(frmDigitizer* w, int clicks, const QPoint (&photo)[4] = kPhotoQuad)
    {
        for (int i = 0; i < clicks; ++i) {
            const int k = i / 2;
            Click(w->Picture1, i % 2 == 0 ? photo[k] : PitchPoint(kPitchMetres[k]));
        }
    }

    // A loaded photo tied to the pitch with the answer Yes: the photo view
    // with its placement panel, no message kept.
    frmDigitizer* Solved()
    {
        frmDigitizer* w = Open();
        if (!w)
            return nullptr;
        LoadPhoto(w);
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        ClickPoints(w, 8);
        EXPECT_EQ(w->PlacementMode(), 0);
        EXPECT_TRUE(w->fraData->isVisible());
        dialogs.messages.clear();
        return w;
    }

    TempRoots roots;
    ScriptedDialogs dialogs;
    WindowRoad road;
};

}  // namespace kv::test
