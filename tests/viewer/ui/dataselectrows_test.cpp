// The data selection window driven by mouse, keys and buttons: the
// highlighted row is always the scene the buttons act on (after a data file
// was read, after a deletion, after keys moved the highlight), a written
// data file is one the window's own read dialog offers, and the image view
// draws the thumbnails of the rows in sight only, however many scenes are
// stored.
#include "viewer/ui/frmTacticsSubMenu.h"

#include "app/AppState.h"
#include "app/NavState.h"
#include "content/BuiltinContent.h"
#include "platform/Cp932.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "shell/MenuNavigation.h"
#include "store/BuiltinRegistry.h"
#include "store/RowIO.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSave.h"
#include "store/SceneDatabase.h"
#include "store/SceneLoad.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ThemeState.h"
#include "store/ui/TableGridCells.h"
#include "support/DataSelectWorld.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "platform/ui/QtDialogs.h"
#include "viewer/DataSelect.h"
#include "viewer/ThemeMenu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using namespace kv::test;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A board stand-in that notes the scene it was opened on.
class BoardStandIn : public QWidget {
public:
    QString sceneId = Trim(gSceneHeader.Scene_ID);
    float player3X = gTeam1Motion(3, 0).dt007;  // team 1's player 3 at point 0
};

class DataSelectRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnterDataSelectWorld([] { return new BoardStandIn; });
    }
    void TearDown() override { test::LeaveDataSelectWorld(); }
    static int rowNamed(frmTacticsSubMenu* w, const QString& name)
    {
        for (int r = 1; r < w->Grid().Rows(); ++r)
            if (cell(w, r, 2) == name)
                return r;
        return -1;
    }
    // The grid rows the user sees (any part of the row in the viewport), as
    // the table lays them out now.
    static QList<int> rowsSeen(frmTacticsSubMenu* w)
    {
        QTableWidget* g = w->grdScene;
        QList<int> seen;
        const QRect port = g->viewport()->rect();
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->visualRect(g->model()->index(r, 0)).intersects(port))
                seen << r + 1;
        return seen;
    }
    static void clickPicture(QWidget* p)
    {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, p->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(p, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, p->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(p, &release);
    }
    // The files an open dialog on `folder` with `filter` lists.
    static QStringList offered(const QString& folder, const QString& filter)
    {
        QStringList patterns;
        const QRegularExpression pattern(QStringLiteral("\\*\\.[^\\s;()]+"));
        for (auto it = pattern.globalMatch(filter); it.hasNext();)
            patterns << it.next().captured(0);
        return QDir(folder).entryList(patterns, QDir::Files);
    }
    // An own scene of theme "System" with point 0 stored: ball at the
    // centre, team 1's player 3 shown at (x, 0).
    static void storeOwnScene(const QString& id, const QString& name, float x = 10.0f)
    {
        NewSceneHeader();
        SceneHeader& h = gSceneHeader;
        h.Scene_ID = id;
        h.Game_ID = QStringLiteral("GameTactics") + id;
        h.dt023 = name;
        h.dt033 = QStringLiteral("System");
        h.dt034 = QStringLiteral("Tactics");
        h.dt042 = 0;
        h.dt010 = 100;
        h.dt015 = 2.0f;
        h.dt016 = 4.0f;
        h.dt017 = 1.0f;
        InsertSceneHeader();
        gBallRow = {};
        InsertTbl05Row(gUserDb);
        gPlayerMotionRow = {};
        gPlayerMotionRow.Scene_ID = id;
        gPlayerMotionRow.dt001 = 1;
        gPlayerMotionRow.dt002 = 3;
        gPlayerMotionRow.dt007 = x;
        InsertPlayerMotion();
        gPlayerHeaderRow = {};
        gPlayerHeaderRow.Scene_ID = id;
        gPlayerHeaderRow.dt001 = QStringLiteral("Plyr3");
        gPlayerHeaderRow.dt002 = 1;
        gPlayerHeaderRow.dt003 = 3;
        gPlayerHeaderRow.dt018 = 1;
        InsertPlayerHeader();
    }
    // The own scene of a row written to a data file through the window's
    // save dialog, the proposed name taken as it is.
    QString writeRow(frmTacticsSubMenu* w, int row)
    {
        mouseClickRow(w, row);
        dialogs.messageAnswers = {MsgResult::Yes};
        w->btnOutput->click();  // the dialog shown, cancelled
        EXPECT_FALSE(dialogs.fileProposals.isEmpty());
        const QString proposed = dialogs.fileProposals.last();
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {proposed};
        w->btnOutput->click();
        EXPECT_EQ(dialogs.messages.last(), U("データ出力が完了しました。"));
        return proposed;
    }
    // A data file read through the window's read dialog: the file the
    // dialog offers under `fileName` chosen, the scene named `name`.
    bool readFile(frmTacticsSubMenu* w, const QString& fileName, const QString& name)
    {
        dialogs.messageAnswers = {MsgResult::Yes};
        w->btnInput->click();  // the dialog shown, cancelled
        const QString folder = dialogs.fileProposals.last();
        const QStringList files = offered(folder, dialogs.fileFilters.last());
        if (!files.contains(fileName)) {
            ADD_FAILURE() << "the read dialog does not offer " << fileName.toStdString() << " in "
                          << folder.toStdString() << " (" << files.join(u',').toStdString() << ")";
            return false;
        }
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {QDir(folder).filePath(fileName)};
        dialogs.inputAnswers = {name};
        w->btnInput->click();
        return dialogs.messages.last() == U("戦術分析のデータがメモリーに読み込まれました。");
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
};

}  // namespace

// A data file read after another row was chosen: the read scene's row is the
// highlighted one and the one "削除" deletes, naming it; after the deletion
// nothing is highlighted. In both display modes.
TEST_F(DataSelectRows, ReadSceneIsHighlightedAndIsTheOneDeleted)
{
    for (short view : {short(0), short(1)}) {
        SCOPED_TRACE(view == 1 ? "image view" : "list view");
        const QString ownId = QStringLiteral("GmScOwn%1").arg(view);
        const QString ownName = QStringLiteral("自分の場面%1").arg(view);
        storeOwnScene(ownId, ownName);
        frmTacticsSubMenu* w = test::openDataSelect(view);
        ASSERT_TRUE(w);
        const QString written = QFileInfo(writeRow(w, rowOf(w, ownId))).fileName();

        // Another row chosen, then the file read.
        const int other = rowOf(w, QStringLiteral("System25301"));
        ASSERT_GE(other, 1);
        mouseClickRow(w, other);
        ASSERT_EQ(highlighted(w), other);
        const QString readName = QStringLiteral("読み込んだ場面%1").arg(view);
        ASSERT_TRUE(readFile(w, written, readName));
        const int read = rowNamed(w, readName);
        ASSERT_GE(read, 1);
        EXPECT_EQ(highlighted(w), read);
        EXPECT_EQ(gSelGridRow, read);
        EXPECT_EQ(Trim(w->txtScene->text()), readName);
        const QString readId = cell(w, read, 17);

        // "削除" names the read scene and deletes it, not the other row.
        dialogs.messageAnswers = {MsgResult::Yes};
        w->btnDelete->click();
        EXPECT_TRUE(dialogs.messages.last().contains(readName)) << dialogs.messages.last().toStdString();
        EXPECT_TRUE(dialogs.messages.last().endsWith(U("戦術分析データを削除してもよろしいですか？")));
        EXPECT_FALSE(SceneHeaderStored(readId));
        EXPECT_EQ(rowOf(w, readId), -1);
        EXPECT_GE(rowOf(w, QStringLiteral("System25301")), 1);
        EXPECT_TRUE(SceneHeaderStored(ownId));
        EXPECT_EQ(highlighted(w), 0);
        EXPECT_TRUE(w->fraScene->isHidden());

        // A click on the own row makes it the one the buttons act on.
        mouseClickRow(w, rowOf(w, ownId));
        EXPECT_EQ(highlighted(w), rowOf(w, ownId));
        dialogs.messageAnswers = {MsgResult::No};
        w->btnDelete->click();
        EXPECT_TRUE(dialogs.messages.last().contains(ownName));
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}

// The keys move the highlight, and the scene follows it: the record at
// once, the whole scene while the user looks at the row.
TEST_F(DataSelectRows, KeysMoveTheHighlightAndTheSceneFollows)
{
    storeOwnScene(QStringLiteral("GmScOwnA"), U("場面Ａ"), 10.0f);
    storeOwnScene(QStringLiteral("GmScOwnB"), U("場面Ｂ"), 20.0f);
    frmTacticsSubMenu* w = test::openDataSelect(0);
    ASSERT_TRUE(w);
    const int a = rowOf(w, QStringLiteral("GmScOwnA"));
    const int b = rowOf(w, QStringLiteral("GmScOwnB"));
    ASSERT_EQ(b, a + 1);
    mouseClickRow(w, a);
    EXPECT_EQ(w->txtScene->text(), U("場面Ａ"));
    EXPECT_EQ(gTeam1Motion(3, 0).dt007, 10.0f);
    pressKey(w->grdScene, Qt::Key_Down);
    EXPECT_EQ(highlighted(w), b);
    EXPECT_EQ(gSelGridRow, b);
    EXPECT_EQ(w->txtScene->text(), U("場面Ｂ"));
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("GmScOwnB"));
    EXPECT_TRUE(w->fraScene->isEnabled());
    // The user looks at the row (the guard only ends a hang).
    QElapsedTimer guard;
    guard.start();
    while (gTeam1Motion(3, 0).dt007 != 20.0f && guard.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(gTeam1Motion(3, 0).dt007, 20.0f) << "the scene of the row the keys stopped on was never loaded";
    EXPECT_EQ(gReadOnlyScene, 0);
    EXPECT_EQ(gDataSource, 0);
    dialogs.messageAnswers = {MsgResult::No};
    w->btnDelete->click();
    EXPECT_TRUE(dialogs.messages.last().contains(U("場面Ｂ")));
}

// A row whose load tells the user something (copies a save kept beside the
// scene's digitise file) is loaded as the keys reach it, as a click loads
// it: the message comes with the row, not later.
TEST_F(DataSelectRows, KeysLoadARowThatTellsSomethingAtOnce)
{
    storeOwnScene(QStringLiteral("GmScOwnA"), U("場面Ａ"), 10.0f);
    storeOwnScene(QStringLiteral("GmScOwnB"), U("場面Ｂ"), 20.0f);
    const QString path = DigitizeFilePathFor(QStringLiteral("GmScOwnB"));
    ASSERT_FALSE(path.isEmpty());
    const QString copy = QFileInfo(path).dir().filePath(QStringLiteral("GmScOwnBDigitize（残したファイル）.csv"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    SetDigitizeKeptCopies(path, {QFileInfo(copy).fileName()});
    frmTacticsSubMenu* w = test::openDataSelect(0);
    ASSERT_TRUE(w);
    const int a = rowOf(w, QStringLiteral("GmScOwnA"));
    ASSERT_EQ(rowOf(w, QStringLiteral("GmScOwnB")), a + 1);
    mouseClickRow(w, a);
    dialogs.messages.clear();
    pressKey(w->grdScene, Qt::Key_Down);
    EXPECT_EQ(dialogs.messages, QStringList{DigitizeFilesKeptBeforeMessage({copy})});
    EXPECT_EQ(gTeam1Motion(3, 0).dt007, 20.0f);
}

// A written data file carries the extension the read dialog looks for, also
// when the name given in the save dialog has none.
TEST_F(DataSelectRows, WrittenFileIsOfferedByTheReadDialog)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), U("書き出す場面"));
    frmTacticsSubMenu* w = test::openDataSelect(0);
    ASSERT_TRUE(w);
    const QString proposed = writeRow(w, rowOf(w, QStringLiteral("GmScOwn0")));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(".csv"))) << proposed.toStdString();
    EXPECT_TRUE(readFile(w, QFileInfo(proposed).fileName(), U("読み込み１")));

    // A name typed without the extension gets it.
    const QString typed = QFileInfo(proposed).absolutePath() + QStringLiteral("/mine");
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {typed};
    w->btnOutput->click();
    EXPECT_TRUE(QFileInfo::exists(typed + QStringLiteral(".csv")));
    EXPECT_FALSE(QFileInfo::exists(typed));
    EXPECT_TRUE(readFile(w, QStringLiteral("mine.csv"), U("読み込み２")));
}

// Opening the image view draws the thumbnails of the rows in sight only:
// the same number for 100 and for 1,000 stored scenes. Scrolled, the rows
// coming into sight get theirs, kept ones are not drawn again, and the
// selected scene is still the one a board opens.
TEST_F(DataSelectRows, ImageViewDrawsTheRowsInSightWhateverTheCount)
{
    SelectAllOwnData();
    int stored = 0;
    int drawnAtOpening = -1;
    for (int count : {100, 1000}) {
        SCOPED_TRACE(count);
        {
            SceneDatabase::Transaction tx(gUserDb);
            for (; stored < count; ++stored)
                storeOwnScene(QStringLiteral("GmScMany%1").arg(stored, 5, 10, QLatin1Char('0')),
                              QStringLiteral("場面%1").arg(stored), float(stored % 40 - 20));
            tx.Commit();
        }
        frmTacticsSubMenu* w = test::openDataSelect(1);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->Grid().Rows() - 1, count);
        const auto [first, last] = w->RowsInSight();
        EXPECT_EQ(first, 1);
        EXPECT_GE(last, 3);
        EXPECT_LE(last, 8);
        EXPECT_EQ(w->ThumbnailsDrawn(), last - first + 1);
        if (drawnAtOpening < 0)
            drawnAtOpening = w->ThumbnailsDrawn();
        EXPECT_EQ(w->ThumbnailsDrawn(), drawnAtOpening);
        EXPECT_FALSE(w->RowPicture(1).isNull());
        EXPECT_TRUE(w->RowPicture(short(count)).isNull());

        // The second row chosen, then the grid scrolled to its end and back.
        mouseClickRow(w, 2);
        const QString chosen = cell(w, 2, 17);
        const int before = w->ThumbnailsDrawn();
        w->grdScene->scrollToBottom();
        const auto [bottomFirst, bottomLast] = w->RowsInSight();
        EXPECT_EQ(bottomLast, count);
        EXPECT_FALSE(w->RowPicture(short(count)).isNull());
        EXPECT_EQ(w->ThumbnailsDrawn(), before + (bottomLast - bottomFirst + 1));
        w->grdScene->scrollToTop();
        EXPECT_EQ(w->ThumbnailsDrawn(), before + (bottomLast - bottomFirst + 1));

        clickPicture(w->Picture1);
        auto* board = static_cast<BoardStandIn*>(forms::Find(QStringLiteral("frmAnimationPitch")));
        ASSERT_TRUE(board);
        EXPECT_EQ(board->sceneId, chosen);
        EXPECT_NEAR(board->player3X, float(chosen.mid(8).toInt() % 40 - 20), 0.01f);
        forms::Unload(QStringLiteral("frmAnimationPitch"));
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        QCoreApplication::processEvents();
    }
}

// "複製" of the first row among many in the image view: the copy becomes the
// last row and the grid scrolls down to it; every row that came into sight
// shows its thumbnail at once, without the user scrolling.
TEST_F(DataSelectRows, CopyScrollsToTheNewRowAndEveryRowInSightHasItsThumbnail)
{
    SelectAllOwnData();
    for (int i = 0; i < 15; ++i)
        storeOwnScene(QStringLiteral("GmScRow%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("場面%1").arg(i),
                      float(i - 7));
    frmTacticsSubMenu* w = test::openDataSelect(1);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->Grid().Rows() - 1, 15);
    mouseClickRow(w, 1);
    ASSERT_EQ(gSelGridRow, 1);
    dialogs.inputAnswers = {U("複製した場面")};
    QTest::mouseClick(w->btnCopy, Qt::LeftButton);
    const int copy = rowNamed(w, U("複製した場面"));
    ASSERT_EQ(copy, 16);
    EXPECT_EQ(highlighted(w), copy);
    const auto [first, last] = w->RowsInSight();
    EXPECT_EQ(last, copy);
    EXPECT_GT(first, 1);
    for (int r = first; r <= last; ++r)
        EXPECT_FALSE(w->RowPicture(short(r)).isNull()) << "row " << r;
    // The copy is the scene in memory, as the buttons act on it.
    EXPECT_EQ(w->txtScene->text(), U("複製した場面"));
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), cell(w, copy, 17));
}

// "番号" and "順序" are right-aligned and the texts left-aligned in every
// row: built-in rows, own rows, a copy made by "複製" and a scene read from
// a data file alike.
TEST_F(DataSelectRows, EveryRowAlignsItsNumbersAndTextsAlike)
{
    storeOwnScene(QStringLiteral("GmScOwnA"), U("自分の場面"));
    frmTacticsSubMenu* w = test::openDataSelect(0);
    ASSERT_TRUE(w);
    const QString written = QFileInfo(writeRow(w, rowOf(w, QStringLiteral("GmScOwnA")))).fileName();
    const int builtin = rowOf(w, QStringLiteral("System25301"));
    ASSERT_GE(builtin, 1);
    mouseClickRow(w, builtin);
    dialogs.inputAnswers = {U("複製した場面")};
    QTest::mouseClick(w->btnCopy, Qt::LeftButton);
    ASSERT_GE(rowNamed(w, U("複製した場面")), 1);
    ASSERT_TRUE(readFile(w, written, U("読み込んだ場面")));
    const struct {
        const char* what;
        int row;
    } rows[] = {{"built-in", builtin},
                {"own", rowOf(w, QStringLiteral("GmScOwnA"))},
                {"copy", rowNamed(w, U("複製した場面"))},
                {"read", rowNamed(w, U("読み込んだ場面"))}};
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_GE(row.row, 1);
        for (int c = 0; c <= 3; ++c) {
            const QTableWidgetItem* item = w->grdScene->item(row.row - 1, c);
            ASSERT_TRUE(item) << "column " << c;
            EXPECT_EQ(Qt::Alignment(item->textAlignment()), c <= 1 ? right : left) << "column " << c;
        }
    }
}

// The real message box of "削除" opens centred over the data selection
// window, also when no window is active at that moment (as under a window
// manager just after another box closed).
TEST_F(DataSelectRows, DeleteQuestionOpensCentredOverTheWindow)
{
    storeOwnScene(QStringLiteral("GmScOwnA"), U("自分の場面"));
    frmTacticsSubMenu* w = test::openDataSelect(0);
    ASSERT_TRUE(w);
    mouseClickRow(w, rowOf(w, QStringLiteral("GmScOwnA")));
    QtDialogs real;
    SetDialogs(&real);
    QApplication::setActiveWindow(nullptr);
    QRect box;
    QString text;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || box.isValid())
            return;
        box = shown->frameGeometry();
        text = shown->text();
        shown->button(QMessageBox::No)->click();
    });
    watch.start();
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    watch.stop();
    SetDialogs(&dialogs);
    ASSERT_TRUE(box.isValid()) << "no box was shown";
    EXPECT_TRUE(text.contains(U("自分の場面")));
    const QPoint centre = w->frameGeometry().center();
    EXPECT_LE(std::abs(box.center().x() - centre.x()), 8) << box.center().x() << " vs " << centre.x();
    EXPECT_LE(std::abs(box.center().y() - centre.y()), 8) << box.center().y() << " vs " << centre.y();
    EXPECT_TRUE(SceneHeaderStored(QStringLiteral("GmScOwnA")));
}

// Whatever brought the rows into sight (the image view chosen after Ctrl+End
// or Ctrl+Home in the list view, Ctrl+End, PageDown, the scroll bar dragged,
// the list view and back), the rows the user sees have their thumbnails
// and texts without any further scroll.
TEST_F(DataSelectRows, RowsInSightHaveTheirThumbnailsOnEveryRoad)
{
    SelectAllOwnData();
    {
        SceneDatabase::Transaction tx(gUserDb);
        for (int i = 0; i < 60; ++i)
            storeOwnScene(QStringLiteral("GmScSight%1").arg(i, 2, 10, QLatin1Char('0')),
                          QStringLiteral("場面%1").arg(i), float(i % 40 - 20));
        tx.Commit();
    }
    const struct {
        const char* name;
        short view;  // the view the window opens in
        std::function<void(frmTacticsSubMenu*)> take;
    } roads[] = {
        {"Ctrl+End in the list view, then the image view", 0,
         [](frmTacticsSubMenu* w) {
             pressKey(w->grdScene, Qt::Key_End, Qt::ControlModifier);
             QCoreApplication::processEvents();
             QTest::mouseClick(w->optGrid[1], Qt::LeftButton);
         }},
        {"Ctrl+End and Ctrl+Home in the list view, then the image view", 0,
         [](frmTacticsSubMenu* w) {
             pressKey(w->grdScene, Qt::Key_End, Qt::ControlModifier);
             QCoreApplication::processEvents();
             pressKey(w->grdScene, Qt::Key_Home, Qt::ControlModifier);
             QCoreApplication::processEvents();
             QTest::mouseClick(w->optGrid[1], Qt::LeftButton);
         }},
        {"rows in the middle of the list view, then the image view", 0,
         [](frmTacticsSubMenu* w) {
             mouseClickRow(w, 30);
             QCoreApplication::processEvents();
             QTest::mouseClick(w->optGrid[1], Qt::LeftButton);
         }},
        {"Ctrl+End in the image view", 1,
         [](frmTacticsSubMenu* w) { pressKey(w->grdScene, Qt::Key_End, Qt::ControlModifier); }},
        {"PageDown in the image view", 1,
         [](frmTacticsSubMenu* w) {
             mouseClickRow(w, 1);
             for (int k = 0; k < 3; ++k)
                 pressKey(w->grdScene, Qt::Key_PageDown);
         }},
        {"scroll bar dragged to the middle", 1,
         [](frmTacticsSubMenu* w) {
             QScrollBar* bar = w->grdScene->verticalScrollBar();
             bar->setSliderDown(true);
             bar->setSliderPosition(bar->maximum() / 2);
             bar->setSliderDown(false);
         }},
        {"image view, Ctrl+End, the list view and back", 1,
         [](frmTacticsSubMenu* w) {
             pressKey(w->grdScene, Qt::Key_End, Qt::ControlModifier);
             QCoreApplication::processEvents();
             QTest::mouseClick(w->optGrid[0], Qt::LeftButton);
             QCoreApplication::processEvents();
             QTest::mouseClick(w->optGrid[1], Qt::LeftButton);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        frmTacticsSubMenu* w = test::openDataSelect(road.view);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->Grid().Rows() - 1, 60);
        w->grdScene->setFocus();
        road.take(w);
        QCoreApplication::processEvents();
        ASSERT_EQ(w->GridMode(), 1);
        const QList<int> seen = rowsSeen(w);
        ASSERT_FALSE(seen.isEmpty());
        for (int r : seen) {
            EXPECT_FALSE(w->RowPicture(short(r)).isNull()) << "row " << r;
            EXPECT_TRUE(w->Grid().RowFilled(r)) << "row " << r;
        }
        // The rows the window takes as in sight are those the user sees.
        const auto [first, last] = w->RowsInSight();
        EXPECT_LE(first, seen.first());
        EXPECT_GE(last, seen.last());
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        QCoreApplication::processEvents();
    }
}

// While the user looks at the list view (after Ctrl+End, or scrolled to
// the middle), the thumbnails of the rows the image view then shows (from
// the first row in sight on) are drawn: choosing it draws none.
TEST_F(DataSelectRows, ImageViewChosenFromTheListViewFindsItsThumbnailsDrawn)
{
    SelectAllOwnData();
    {
        SceneDatabase::Transaction tx(gUserDb);
        for (int i = 0; i < 150; ++i)
            storeOwnScene(QStringLiteral("GmScList%1").arg(i, 3, 10, QLatin1Char('0')),
                          QStringLiteral("場面%1").arg(i), float(i % 40 - 20));
        tx.Commit();
    }
    const struct {
        const char* name;
        std::function<void(frmTacticsSubMenu*)> take;
    } roads[] = {
        {"Ctrl+End", [](frmTacticsSubMenu* w) { pressKey(w->grdScene, Qt::Key_End, Qt::ControlModifier); }},
        {"scroll bar to the middle",
         [](frmTacticsSubMenu* w) {
             QScrollBar* bar = w->grdScene->verticalScrollBar();
             bar->setValue(bar->maximum() / 2);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        frmTacticsSubMenu* w = test::openDataSelect(0);
        ASSERT_TRUE(w);
        w->grdScene->setFocus();
        road.take(w);
        QCoreApplication::processEvents();
        const short top = w->RowsInSight().first;
        ASSERT_GT(top, 1);
        // The user looks (the guard only ends a hang): the rows from the
        // top on, as many as the image view can show with a cut row at
        // either end, get their pictures.
        const int page =
            std::max(w->grdScene->viewport()->height(), w->grdScene->height()) / (2000 / gTwipsPerPixel) + 2;
        const auto ready = [&] {
            for (int r = top; r <= top + page; ++r)
                if (w->RowPicture(short(r)).isNull())
                    return false;
            return true;
        };
        QElapsedTimer guard;
        guard.start();
        while (!ready() && guard.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        const int drawn = w->ThumbnailsDrawn();
        QTest::mouseClick(w->optGrid[1], Qt::LeftButton);
        ASSERT_EQ(w->GridMode(), 1);
        EXPECT_EQ(w->ThumbnailsDrawn(), drawn) << "choosing the image view drew thumbnails";
        QCoreApplication::processEvents();
        const QList<int> seen = rowsSeen(w);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_GE(seen.first(), top);
        for (int r : seen)
            EXPECT_FALSE(w->RowPicture(short(r)).isNull()) << "row " << r;
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        QCoreApplication::processEvents();
    }
}

// While the user looks at the image view, the rows of the next page are
// read ahead (texts and thumbnails) without changing the selected scene in
// memory: the page then scrolled into sight needs no drawing, and a board
// still opens the selected scene.
TEST_F(DataSelectRows, NextPageIsReadAheadAndTheSelectedSceneStays)
{
    SelectAllOwnData();
    {
        SceneDatabase::Transaction tx(gUserDb);
        for (int i = 0; i < 60; ++i)
            storeOwnScene(QStringLiteral("GmScAhead%1").arg(i, 2, 10, QLatin1Char('0')),
                          QStringLiteral("場面%1").arg(i), float(i % 40 - 20));
        tx.Commit();
    }
    frmTacticsSubMenu* w = test::openDataSelect(1);
    ASSERT_TRUE(w);
    mouseClickRow(w, 2);
    const QString chosen = cell(w, 2, 17);
    ASSERT_EQ(Trim(gSceneHeader.Scene_ID), chosen);
    const float chosenX = gTeam1Motion(3, 0).dt007;
    // What the board shows first: the pieces at the current point.
    const PlayerMotionRec current3 = gTeam1Current[3];
    const SceneHeader header = gSceneHeader;
    const PlayerHeaderRec player3 = gTeam1Header[3];

    // The user looks at the page: the event loop runs until the next page
    // is ready (the guard only ends a hang).
    const auto sight = w->RowsInSight();
    const int last = sight.second;
    const int page = last - sight.first + 1;
    const auto nextReady = [&] {
        for (int r = last + 1; r <= last + page; ++r)
            if (w->RowPicture(short(r)).isNull() || !w->Grid().RowFilled(r))
                return false;
        return true;
    };
    QElapsedTimer guard;
    guard.start();
    while (!nextReady() && guard.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(nextReady());
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), chosen);
    EXPECT_EQ(gSceneHeader.dt015, header.dt015);
    EXPECT_EQ(gTeam1Motion(3, 0).dt007, chosenX);
    EXPECT_EQ(gTeam1Current[3].dt007, current3.dt007);
    EXPECT_EQ(gTeam1Current[3].dt023, current3.dt023);
    EXPECT_EQ(gTeam1Header[3].dt001, player3.dt001);
    EXPECT_EQ(gTeam1Header[3].dt018, player3.dt018);
    EXPECT_EQ(gReadOnlyScene, 0);
    EXPECT_EQ(gDataSource, 0);

    // A page down with the scroll bar: nothing left to draw.
    const int drawn = w->ThumbnailsDrawn();
    w->grdScene->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w->ThumbnailsDrawn(), drawn);
    QCoreApplication::processEvents();
    for (int r : rowsSeen(w))
        EXPECT_FALSE(w->RowPicture(short(r)).isNull()) << "row " << r;

    clickPicture(w->Picture1);
    auto* board = static_cast<BoardStandIn*>(forms::Find(QStringLiteral("frmAnimationPitch")));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->sceneId, chosen);
    EXPECT_EQ(board->player3X, chosenX);
}

// However the rows take the focus with no row chosen (Tab into a list just
// opened, the window opened again, the other view chosen), the grid makes its
// first row current, unchosen and not highlighted. Whatever key or click comes
// next, a highlighted row is the chosen one: the pane shows its texts and
// every button and preview acts on its scene (ファイルに出力 writes it); with
// no row highlighted the pane is hidden and nothing can act.
TEST_F(DataSelectRows, AfterTheRowsTakeTheFocusTheHighlightedRowIsTheOneActedOn)
{
    SelectAllOwnData();
    {
        SceneDatabase::Transaction tx(gUserDb);
        for (int k = 1; k <= 12; ++k)
            storeOwnScene(QStringLiteral("GmScFocus%1").arg(k, 2, 10, QLatin1Char('0')), U("場面%1").arg(k),
                          float(10 + k));
        tx.Commit();
    }
    const auto focusIn = [](frmTacticsSubMenu* w, Qt::FocusReason reason) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(w->grdScene, &in);
    };
    const struct {
        const char* name;
        std::function<frmTacticsSubMenu*()> take;
    } roads[] = {
        {"Tab into a list just opened",
         [&] {
             frmTacticsSubMenu* w = test::openDataSelect(0);
             focusIn(w, Qt::TabFocusReason);
             return w;
         }},
        {"the window opened again",
         [&] {
             mouseClickRow(test::openDataSelect(1), 5);
             forms::Unload(QStringLiteral("frmTacticsSubMenu"));
             QCoreApplication::processEvents();
             frmTacticsSubMenu* w = test::openDataSelect(1);
             focusIn(w, Qt::ActiveWindowFocusReason);
             return w;
         }},
        {"the other view chosen",
         [&] {
             frmTacticsSubMenu* w = test::openDataSelect(0);
             focusIn(w, Qt::TabFocusReason);
             QTest::mouseClick(w->optGrid[1], Qt::LeftButton);
             focusIn(w, Qt::MouseFocusReason);
             return w;
         }},
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](frmTacticsSubMenu* w) { QTest::keyClick(w->grdScene, k, m); };
    };
    const auto ctrlClick = [](frmTacticsSubMenu* w, int row) {
        QTableWidget* g = w->grdScene;
        const QPoint p = g->visualRect(g->model()->index(row - 1, 0)).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::ControlModifier);
        QApplication::sendEvent(g->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, g->viewport()->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::ControlModifier);
        QApplication::sendEvent(g->viewport(), &release);
    };
    const auto storedSubject = [](const QString& id) {
        SceneCursor c = gUserDb.Select(
            QStringLiteral("Select PwData05Tbl01_dt024 FROM PwData05Tbl01 WHERE ") + SceneIdCondition(), {id});
        return c.Next() ? Trim(c.Value(QStringLiteral("PwData05Tbl01_dt024")).toString()) : QString();
    };
    const struct {
        const char* name;
        std::function<void(frmTacticsSubMenu*)> press;
    } inputs[] = {
        {"Up", key(Qt::Key_Up)},
        {"Down", key(Qt::Key_Down)},
        {"Home", key(Qt::Key_Home)},
        {"End", key(Qt::Key_End)},
        {"End, then Home",
         [&](frmTacticsSubMenu* w) {
             key(Qt::Key_End)(w);
             key(Qt::Key_Home)(w);
         }},
        {"PageUp", key(Qt::Key_PageUp)},
        {"PageDown", key(Qt::Key_PageDown)},
        {"Ctrl+Home", key(Qt::Key_Home, Qt::ControlModifier)},
        {"Ctrl+End", key(Qt::Key_End, Qt::ControlModifier)},
        {"Left", key(Qt::Key_Left)},
        {"Right", key(Qt::Key_Right)},
        {"Space", key(Qt::Key_Space)},
        {"Ctrl+Space twice",
         [&](frmTacticsSubMenu* w) {
             key(Qt::Key_Space, Qt::ControlModifier)(w);
             key(Qt::Key_Space, Qt::ControlModifier)(w);
         }},
        {"a click on the current row", [](frmTacticsSubMenu* w) { mouseClickRow(w, 1); }},
        {"a click on another row", [](frmTacticsSubMenu* w) { mouseClickRow(w, 3); }},
        {"a Ctrl+click on the current row, twice",
         [&](frmTacticsSubMenu* w) {
             ctrlClick(w, 1);
             ctrlClick(w, 1);
         }},
    };
    const QString written = QDir(roots.base()).filePath(QStringLiteral("written.csv"));
    int turn = 0;
    for (const auto& road : roads) {
        for (const auto& input : inputs) {
            ++turn;
            SCOPED_TRACE(std::string(road.name) + ", " + input.name);
            frmTacticsSubMenu* w = road.take();
            ASSERT_TRUE(w);
            ASSERT_EQ(w->Grid().Rows() - 1, 12);
            ASSERT_EQ(w->grdScene->currentRow(), 0);
            ASSERT_EQ(highlighted(w), 0);
            ASSERT_EQ(gSelGridRow, 0);
            input.press(w);
            QCoreApplication::processEvents();
            const int row = highlighted(w);
            EXPECT_EQ(row, gSelGridRow);
            if (row < 1) {
                EXPECT_TRUE(w->fraScene->isHidden());
                EXPECT_TRUE(w->fraPitch->isHidden());
            } else {
                const QString id = cell(w, row, 17), name = cell(w, row, 2);
                EXPECT_TRUE(w->fraScene->isVisible());
                EXPECT_EQ(w->txtScene->text().toStdString(), name.toStdString());
                EXPECT_EQ(Trim(gSceneHeader.Scene_ID).toStdString(), id.toStdString());

                QFile::remove(written);
                dialogs.messageAnswers = {MsgResult::Yes};
                dialogs.fileAnswers = {written};
                w->btnOutput->click();
                QFile file(written);
                EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_TRUE(FromCp932(file.readAll()).contains(name)) << "ファイルに出力 wrote another scene";

                dialogs.messageAnswers = {MsgResult::No};
                w->btnDelete->click();
                EXPECT_TRUE(dialogs.messages.last().contains(name)) << dialogs.messages.last().toStdString();

                dialogs.inputAnswers = {std::nullopt};
                w->btnCopy->click();
                EXPECT_EQ(dialogs.inputDefaults.last().toStdString(), (name + U("のコピー")).toStdString());

                w->btnSetSel->click();
                EXPECT_EQ(w->lblSceneName->text().toStdString(), name.toStdString());
                w->btnTactics[1]->click();

                const QString subject = U("変えた分析%1").arg(turn);
                w->txtKadai->setText(subject);
                w->btnChange->click();
                for (int r = 1; r < w->Grid().Rows(); ++r)
                    EXPECT_EQ(storedSubject(cell(w, r, 17)) == subject, r == row) << "row " << r;

                EXPECT_TRUE(w->fraPitch->isVisible());
                if (w->fraPitch->isVisible()) {
                    clickPicture(w->Picture1);
                    auto* board = static_cast<BoardStandIn*>(forms::Find(QStringLiteral("frmAnimationPitch")));
                    ASSERT_TRUE(board);
                    EXPECT_EQ(board->sceneId.toStdString(), id.toStdString());
                    EXPECT_EQ(board->player3X, float(10 + id.right(2).toInt()));
                    forms::Unload(QStringLiteral("frmAnimationPitch"));
                }
            }
            forms::Unload(QStringLiteral("frmTacticsSubMenu"));
            QCoreApplication::processEvents();
        }
    }
}
