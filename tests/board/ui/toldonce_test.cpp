// A failure is told by the road that met it, once: a later road that fails
// in another way (a diagram or scene read only in part) tells only what
// stood in its own way, never what an earlier road met (a full disk under
// an export, a disk error under a list's 変更).
#include "app/AppState.h"
#include "platform/FileFailure.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "store/DataFileExport.h"
#include "store/DatabaseFiles.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "shell/ui/frmMainMenu.h"
#include "support/DataSelectWorld.h"
#include "support/PartlyRead.h"
#include "support/Pump.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "support/WriteFailures.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

using namespace kv;

namespace {

class ToldOnce : public ::testing::Test {
public:
    void settle() { test::WindowRoad::Settle(); }

    // The scene shown made one that is read only in part from now on.
    static void readOnlyInPart() { test::MakeReadOnlyInPart(Trim(gSceneHeader.Scene_ID)); }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

// A list with an own scene of the user that is read only in part: the list's
// button that stores a change of its texts, and what reads the scene.
struct ReadingRoad {
    const char* name;
    std::function<QPushButton*(ToldOnce&)> open;
    std::function<void(ToldOnce&)> read;
    // The reader shows a scene a list read (and told) before: it tells
    // nothing.
    bool readBefore = false;
};

// A road that fails before and is told: the words it told.
struct EarlierRoad {
    const char* name;
    std::function<QString(ToldOnce&, QPushButton* change)> fail;
};

}  // namespace

TEST_F(ToldOnce, AScenePartlyReadIsToldWithoutWhatAnEarlierRoadMet)
{
    QString ownId;
    const auto ownDiagram = [&](ToldOnce& t) -> frmTboardCtrl* {
        frmTboardCtrl* l = t.road.StrategyList(11);
        if (!l || !test::CopyDiagram(l, t.dialogs, QStringLiteral("自分の作戦図")))
            return nullptr;
        ownId = Trim(gSceneHeader.Scene_ID);
        readOnlyInPart();
        l->txtScene->setText(QStringLiteral("名を変えた作戦図"));
        return l;
    };
    const auto chooseDiagram = [&](ToldOnce& t) {
        auto* l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
        ASSERT_TRUE(l);
        for (int r = 1; r < l->Grid().Rows(); ++r)
            if (Trim(l->Grid().TextMatrix(r, 17)) == ownId)
                l->ClickRow(short(r));
        t.settle();
    };
    const ReadingRoad readers[] = {
        {"a row of the diagram list",
         [&](ToldOnce& t) -> QPushButton* {
             frmTboardCtrl* l = ownDiagram(t);
             return l ? l->btnChange : nullptr;
         },
         chooseDiagram},
        {"the board opened on a diagram of the list",
         [&](ToldOnce& t) -> QPushButton* {
             frmTboardCtrl* l = ownDiagram(t);
             if (!l)
                 return nullptr;
             chooseDiagram(t);
             return l->btnChange;
         },
         [](ToldOnce& t) {
             auto* l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
             ASSERT_TRUE(l);
             l->Picture1_Click();
             t.settle();
             EXPECT_TRUE(forms::Find(QStringLiteral("frmSimpleTboard")));
         },
         true},
        {"a row of the data selection",
         [&](ToldOnce& t) -> QPushButton* {
             frmTacticsSubMenu* d = t.road.DataSelection(2);
             if (!d)
                 return nullptr;
             t.dialogs.inputAnswers = {QStringLiteral("自分の場面")};
             d->btnCopy->click();
             t.settle();
             ownId = Trim(gSceneHeader.Scene_ID);
             readOnlyInPart();
             d->txtScene->setText(QStringLiteral("名を変えた場面"));
             return d->btnChange;
         },
         [&](ToldOnce& t) {
             auto* d = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
             ASSERT_TRUE(d);
             const int r = test::ListRowOf(d, ownId);
             ASSERT_GE(r, 1);
             d->grdScene->setCurrentCell(r - 1, 0);
             d->grdScene_Click();
             t.settle();
         }},
    };
    const EarlierRoad earlier[] = {
        {"a list's 変更 with the database's writes failing",
         [](ToldOnce& t, QPushButton* change) {
             SetDatabaseFaultForTest({1, EIO, false});
             t.dialogs.messages.clear();
             change->click();
             t.settle();
             SetDatabaseFaultForTest({});
             return t.dialogs.messages.join(u'|');
         }},
        {"an export onto a full disk",
         [](ToldOnce& t, QPushButton*) {
             const QString file = t.roots.base() + QStringLiteral("/full/earlier.csv");
             test::WriteBlocked full(test::WriteCause::DiskFull, file);
             if (!full.Problem().isEmpty())
                 return QString();
             t.dialogs.messages.clear();
             EXPECT_FALSE(ExportDataFile(file, QStringLiteral("Tactics")));
             return t.dialogs.messages.join(u'|');
         }},
    };
    for (const EarlierRoad& before : earlier) {
        for (const ReadingRoad& reader : readers) {
            SCOPED_TRACE(std::string(before.name) + " then " + reader.name);
            road.Reset();
            QPushButton* change = reader.open(*this);
            ASSERT_TRUE(change);
            // The words of the read in part, its cause a stored value; the
            // board shows the scene the list read and told.
            const QStringList partly =
                reader.readBefore ? QStringList{} : QStringList{test::ReadInPartForAValueWords()};

            const QString told = before.fail(*this, change);
            if (told.isEmpty())
                continue;  // no small file system here
            const qsizetype cause = told.indexOf(QStringLiteral("\r\n\r\n"));
            ASSERT_GT(cause, 0) << told.toStdString();
            const QString causeWords = told.mid(cause + 4);

            dialogs.messages.clear();
            reader.read(*this);
            EXPECT_EQ(dialogs.messages, partly);
            for (const QString& m : dialogs.messages)
                EXPECT_FALSE(m.contains(causeWords)) << m.toStdString();
        }
    }
}

// A value that cannot be kept in the settings file (a full disk, a folder no
// one may write) is told once, with what stood in the way, and the road
// that keeps it goes on: the diagram chosen in the list is shown, and the
// board opens on it.
TEST_F(ToldOnce, ASettingNotKeptIsToldWithItsCauseAndTheRoadGoesOn)
{
    for (const test::WriteCauseRow& cause : test::CausesAWriteFails()) {
        if (cause.cause == test::WriteCause::FolderAtTheName)
            continue;  // refused as no file when it is read (its own words)
        SCOPED_TRACE(cause.name);
        road.Reset();
        frmTboardCtrl* l = road.StrategyList(11);
        ASSERT_TRUE(l);
        test::WriteBlocked blocked(cause.cause, settings::SettingsFilePath());
        if (!blocked.Problem().isEmpty()) {
            std::cout << "skipped: " << blocked.Problem().toStdString() << std::endl;
            continue;
        }
        for (int click = 0; click < 2; ++click) {
            // The ids of the diagram chosen move the counter kept in the
            // settings file on.
            gIdSettingsLoaded = true;
            gIdCounterReserve = 0;
            dialogs.messages.clear();
            gSceneHeader.Scene_ID.clear();
            l->ClickRow(1);
            settle();
            EXPECT_FALSE(Trim(gSceneHeader.Scene_ID).isEmpty()) << "click " << click;
            if (click == 0) {
                ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'|').toStdString();
                EXPECT_TRUE(test::ToldInJapanese(dialogs.messages[0], settings::kSettingsNotSavedMessage,
                                                 blocked.Named(), QString::fromUtf8(cause.words)));
            } else {
                EXPECT_EQ(dialogs.messages, QStringList{}) << "told once";
            }
            l->Picture1_Click();
            settle();
            auto* b = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
            ASSERT_TRUE(b && b->isVisible()) << "click " << click;
            dialogs.messageAnswers = {MsgResult::Yes};
            b->btnEnd->click();
            settle();
            l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
            ASSERT_TRUE(l);
        }
    }
}

// A scene read only in part is told once, with the cause the read met (a
// stored value the scene cannot hold: the database's data, never a guess at
// write protection): the list's 複製 refuses before it asks for a name and
// does not read the scene again, a 変更 answered with an error tells only
// its failure, and neither the board opened on it nor the list shown again
// after the board closes tells it again.
TEST_F(ToldOnce, AScenePartlyReadIsToldOnceOnEveryRoad)
{
    const auto storedScenes = [] {
        SceneCursor c = gUserDb.Select(QStringLiteral("SELECT count(*) FROM PwData05Tbl01"));
        return c.Next() ? c.ValueAt(0).toInt() : -1;
    };
    const QString notCopied = kSaveFailedMessage + QStringLiteral("\r\n\r\n") + kPartlyReadNotCopied + kPartlyReadCheckAndReopen;
    const auto readInPart = [](const QString& told) {
        return told.startsWith(QStringLiteral("場面のデータを読み込めませんでした"));
    };
    struct ListRoad {
        const char* name;
        // An own scene made in the list, chosen there; the list's 複製.
        std::function<QPushButton*(ToldOnce&, test::BadValue)> choose;
        // The list's 変更 and its name box.
        std::function<std::pair<QPushButton*, QLineEdit*>()> change;
        // The board opened from the list, and closed.
        std::function<QWidget*(ToldOnce&)> openBoard;
        std::function<void(ToldOnce&, QWidget*)> closeBoard;
    };
    const ListRoad lists[] = {
        {"the diagram list",
         [](ToldOnce& t, test::BadValue bad) -> QPushButton* {
             frmTboardCtrl* l = t.road.StrategyList(11);
             if (!l || !test::CopyDiagram(l, t.dialogs, QStringLiteral("自分の作戦図")))
                 return nullptr;
             const QString id = Trim(gSceneHeader.Scene_ID);
             if (!test::MakeReadOnlyInPart(id, bad))
                 return nullptr;
             t.dialogs.messages.clear();
             for (int r = 1; r < l->Grid().Rows(); ++r)
                 if (Trim(l->Grid().TextMatrix(r, 17)) == id)
                     l->ClickRow(short(r));
             t.settle();
             return l->btnCopy;
         },
         [] {
             auto* l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
             return std::pair<QPushButton*, QLineEdit*>{l->btnChange, l->txtScene};
         },
         [](ToldOnce& t) -> QWidget* {
             forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"))->Picture1_Click();
             t.settle();
             return forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
         },
         [](ToldOnce& t, QWidget* b) {
             t.dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
             static_cast<frmSimpleTboard*>(b)->btnEnd->click();
             t.settle();
         }},
        {"the data selection",
         [](ToldOnce& t, test::BadValue bad) -> QPushButton* {
             frmTacticsSubMenu* d = t.road.DataSelection(2);
             if (!d)
                 return nullptr;
             t.dialogs.inputAnswers = {QStringLiteral("自分の場面")};
             d->btnCopy->click();
             t.settle();
             const QString id = Trim(gSceneHeader.Scene_ID);
             if (!test::MakeReadOnlyInPart(id, bad))
                 return nullptr;
             t.dialogs.messages.clear();
             const int r = test::ListRowOf(d, id);
             if (r < 1)
                 return nullptr;
             d->grdScene->setCurrentCell(r - 1, 0);
             d->grdScene_Click();
             t.settle();
             return d->btnCopy;
         },
         [] {
             auto* d = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
             return std::pair<QPushButton*, QLineEdit*>{d->btnChange, d->txtScene};
         },
         [](ToldOnce& t) -> QWidget* {
             forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"))->Picture1_Click();
             t.settle();
             return forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
         },
         [](ToldOnce& t, QWidget* b) {
             t.dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
             static_cast<frmAnimationPitch*>(b)->Command2->click();
             t.settle();
         }},
    };
    for (const ListRoad& list : lists) {
        for (const test::BadValueRow& bad : test::BadValues()) {
            SCOPED_TRACE(std::string(list.name) + ", " + bad.name);
            road.Reset();
            QPushButton* copy = list.choose(*this, bad.bad);
            ASSERT_TRUE(copy);
            ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'|').toStdString();
            EXPECT_EQ(dialogs.messages[0], test::ReadInPartForAValueWords());
            EXPECT_FALSE(dialogs.messages[0].contains(QStringLiteral("書き込み禁止"))) << dialogs.messages[0].toStdString();

            const int before = storedScenes();
            dialogs.messages.clear();
            dialogs.inputTitles.clear();
            dialogs.inputAnswers = {QStringLiteral("作られない複製")};
            copy->click();
            settle();
            EXPECT_EQ(dialogs.messages, QStringList{notCopied});
            EXPECT_TRUE(dialogs.inputTitles.isEmpty()) << "a name was asked for a copy that is not made";
            EXPECT_EQ(storedScenes(), before);

            // A 変更 answered with an error: the list shows what is stored,
            // the scene read again; only the failure is told.
            const auto [change, name] = list.change();
            dialogs.messages.clear();
            name->setText(QStringLiteral("名を変えた"));
            SetDatabaseFaultForTest({1, EIO, false});
            change->click();
            settle();
            SetDatabaseFaultForTest({});
            ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'|').toStdString();
            EXPECT_TRUE(dialogs.messages[0].startsWith(kSaveFailedMessage)) << dialogs.messages[0].toStdString();

            dialogs.messages.clear();
            QWidget* b = list.openBoard(*this);
            ASSERT_TRUE(b);
            EXPECT_EQ(dialogs.messages, QStringList{});
            dialogs.messages.clear();
            const QPointer<QWidget> board(b);
            list.closeBoard(*this, b);
            EXPECT_TRUE(board.isNull() || !board->isVisible());
            for (const QString& m : dialogs.messages)
                EXPECT_FALSE(readInPart(m)) << m.toStdString();
        }
    }
}

// In the picture view the thumbnails drawn for other rows take the chosen
// scene's place in memory; it is read again when the view changes, before
// a button acts on it and when the window closes. A scene read in part is
// told when the user chooses its row (a click, or the keys stopping on it,
// also after it was told once): the reads that take it back tell nothing
// more.
TEST_F(ToldOnce, AScenePartlyReadIsToldOnceInThePictureView)
{
    const auto closeWindow = [](ToldOnce& t, frmTacticsSubMenu* d) {
        d->Command4->click();
        t.settle();
    };
    // How the row is chosen: a click; the keys stopping on it (read when
    // the list is idle, or at once when a button is pressed); a click,
    // another row, then the keys back onto it.
    enum class Choice { Click, Keys, KeysThenAPress, KeysAfterAClick };
    const struct {
        const char* name;
        Choice choice;
        std::function<void(ToldOnce&, frmTacticsSubMenu*)> take;
    } takes[] = {
        {"the board opened and closed", Choice::Click,
         [](ToldOnce& t, frmTacticsSubMenu* d) {
             d->Picture1_Click();
             t.settle();
             auto* b = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
             ASSERT_TRUE(b);
             t.dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
             b->Command2->click();
             t.settle();
         }},
        {"the window closed", Choice::Click, closeWindow},
        {"the keys stopped on it, the window closed", Choice::Keys, closeWindow},
        {"the keys stopped on it and a button pressed at once, the window closed", Choice::KeysThenAPress,
         closeWindow},
        {"the keys back on it, the window closed", Choice::KeysAfterAClick, closeWindow},
    };
    for (const auto& take : takes) {
        SCOPED_TRACE(take.name);
        // Each road on a database of its own (the scene an earlier road
        // spoiled would be the one the list opens on).
        const test::TempRoots own;
        road.Reset();
        frmTacticsSubMenu* d = road.DataSelection(2);
        ASSERT_TRUE(d);
        dialogs.inputAnswers = {QStringLiteral("自分の場面")};
        d->btnCopy->click();
        settle();
        const QString id = Trim(gSceneHeader.Scene_ID);
        ASSERT_TRUE(test::MakeReadOnlyInPart(id, test::BadValue::TextForANumber));
        // Chosen in the list view: the view changed to pictures then.
        const int r = test::ListRowOf(d, id);
        ASSERT_GE(r, 1);
        const bool below = r + 1 < d->Grid().Rows();
        ASSERT_TRUE(below || r > 1);
        if (take.choice == Choice::KeysAfterAClick) {
            test::clickRow(d, r);
            settle();
            ASSERT_EQ(dialogs.messages.size(), 1) << "the first choice of the row was not told";
        }
        test::clickRow(d, below ? r + 1 : r - 1);
        settle();
        dialogs.messages.clear();
        if (take.choice != Choice::Click) {
            test::pressKey(d->grdScene, below ? Qt::Key_Up : Qt::Key_Down);
            ASSERT_EQ(gSelGridRow, r);
            if (take.choice == Choice::KeysThenAPress) {
                // Pressed, and let go away from the button: the press alone.
                QTest::mousePress(d->btnDelete, Qt::LeftButton);
                QTest::mouseRelease(d->btnDelete, Qt::LeftButton, {}, QPoint(-5, -5));
            } else {
                // The scene of the row the keys stopped on is read once the
                // list is idle (the bound only ends a hang).
                test::PumpUntil([&] { return !dialogs.messages.isEmpty(); }, 30000);
            }
        } else {
            test::mouseClickRow(d, r);
        }
        settle();
        ASSERT_EQ(dialogs.messages, QStringList{test::ReadInPartForAValueWords()}) << dialogs.messages.join(u'|').toStdString();

        dialogs.messages.clear();
        const int drawn = d->ThumbnailsDrawn();
        d->optGrid[1]->setChecked(true);
        settle();
        test::scrollThrough(d);
        settle();
        ASSERT_GT(d->ThumbnailsDrawn(), drawn) << "no thumbnail drawn: the road proves nothing";
        take.take(*this, d);
        for (const QString& m : dialogs.messages)
            EXPECT_FALSE(m.startsWith(QStringLiteral("場面のデータを読み込めませんでした"))) << m.toStdString();
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
    }
}
