// The strategy-diagram list after a diagram was saved elsewhere: the list
// selects and shows the diagram just saved (saved as new on the board, or
// made new through the player setup window), and its preview opens that
// diagram. A written diagram file is one the list's read dialog offers.
#include "strategy/ui/frmTboardCtrl.h"

#include "app/NavState.h"
#include "board/ui/frmGamePlayer.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/SceneSave.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class TboardListRows : public ::testing::Test {
protected:
    // The list of the main menu's third strategy-board entry.
    frmTboardCtrl* list()
    {
        road.Reset();
        frmMainMenu* menu = road.MainMenu(11);
        menu->btnTboard[2]->click();
        test::WindowRoad::Settle();
        return forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
    }
    static int rowOf(frmTboardCtrl* w, const QString& id)
    {
        for (int r = 1; r < w->Grid().Rows(); ++r)
            if (Trim(w->Grid().TextMatrix(r, 17)) == id)
                return r;
        return -1;
    }
    static int highlighted(frmTboardCtrl* w)
    {
        const QModelIndexList rows = w->grdScene->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() + 1 : 0;
    }
    static void click(QWidget* target, QPoint at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    static void clickRow(frmTboardCtrl* w, int row)
    {
        QTableWidget* g = w->grdScene;
        const QModelIndex at = g->model()->index(row - 1, 2);
        g->scrollTo(at);
        click(g->viewport(), g->visualRect(at).center());
    }
    // The board opened by the list's landscape preview.
    static frmSimpleTboard* openBoard(frmTboardCtrl* w)
    {
        click(w->pitch.Picture1, QPoint(5, 5));
        test::WindowRoad::Settle();
        return forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    }
    static QStringList offered(const QString& folder, const QString& filter)
    {
        QStringList patterns;
        const QRegularExpression pattern(QStringLiteral("\\*\\.[^\\s;()]+"));
        for (auto it = pattern.globalMatch(filter); it.hasNext();)
            patterns << it.next().captured(0);
        return QDir(folder).entryList(patterns, QDir::Files);
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(TboardListRows, TheDiagramJustSavedIsSelectedAndShown)
{
    enum class Way { SavedAsNewOnTheBoard, NewThroughPlayerSetup };
    for (Way way : {Way::SavedAsNewOnTheBoard, Way::NewThroughPlayerSetup}) {
        SCOPED_TRACE(way == Way::SavedAsNewOnTheBoard ? "saved as new on the board" : "new through player setup");
        frmTboardCtrl* w = list();
        ASSERT_TRUE(w);
        // A diagram chosen first: its details are shown.
        clickRow(w, rowOf(w, QStringLiteral("Sakusen01")));
        ASSERT_FALSE(w->fraScene->isHidden());
        const QString oldName = w->txtScene->text();

        frmSimpleTboard* board = nullptr;
        QString name;
        if (way == Way::SavedAsNewOnTheBoard) {
            board = openBoard(w);
            ASSERT_TRUE(board);
            name = U("練習用");
            dialogs.messageAnswers = {MsgResult::Yes};
            dialogs.inputAnswers = {name};
            board->btnDataSave->click();
        } else {
            w->btnAdd->click();
            test::WindowRoad::Settle();
            auto* setup = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
            ASSERT_TRUE(setup);
            name = U("新しい作戦図");
            setup->txtName->setText(name);
            setup->btnMotionMake->click();
            test::WindowRoad::Settle();
            board = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
            ASSERT_TRUE(board);
        }
        const QString id = Trim(gSceneHeader.Scene_ID);
        ASSERT_TRUE(SceneHeaderStored(id));
        dialogs.messageAnswers = {MsgResult::Yes};
        board->btnEnd->click();
        test::WindowRoad::Settle();
        ASSERT_TRUE(w->isVisible());

        // Back on the list: the saved diagram is the selected, shown one.
        const int row = rowOf(w, id);
        ASSERT_GE(row, 1);
        EXPECT_EQ(highlighted(w), row);
        EXPECT_EQ(gSceneGridRow, row);
        EXPECT_FALSE(w->fraScene->isHidden());
        EXPECT_EQ(w->txtScene->text(), name);
        EXPECT_NE(w->txtScene->text(), oldName);
        EXPECT_TRUE(w->btnDelete->isEnabled());
        board = openBoard(w);
        ASSERT_TRUE(board);
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
        dialogs.messageAnswers = {MsgResult::Yes};
        board->btnEnd->click();
        test::WindowRoad::Settle();
    }
}

TEST_F(TboardListRows, WrittenDiagramFileIsOfferedByTheReadDialog)
{
    frmTboardCtrl* w = list();
    ASSERT_TRUE(w);
    clickRow(w, rowOf(w, QStringLiteral("Sakusen01")));
    dialogs.inputAnswers = {U("自分の作戦図")};
    w->btnCopy->click();
    ASSERT_TRUE(w->btnOutput->isEnabled());

    // Written under the proposed name, taken as it is.
    dialogs.messageAnswers = {MsgResult::Yes};
    w->btnOutput->click();  // the dialog shown, cancelled
    const QString proposed = dialogs.fileProposals.last();
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {proposed};
    w->btnOutput->click();
    EXPECT_EQ(dialogs.messages.last(), U("データ出力が完了しました。"));

    // The read dialog offers it.
    dialogs.messageAnswers = {MsgResult::Yes};
    w->btnInput->click();  // the dialog shown, cancelled
    const QString folder = dialogs.fileProposals.last();
    const QStringList files = offered(folder, dialogs.fileFilters.last());
    ASSERT_TRUE(files.contains(QFileInfo(proposed).fileName())) << files.join(u',').toStdString();
    const int rows = w->Grid().Rows();
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {QDir(folder).filePath(QFileInfo(proposed).fileName())};
    dialogs.inputAnswers = {U("読み込んだ作戦図")};
    w->btnInput->click();
    EXPECT_EQ(w->Grid().Rows(), rows + 1);
    EXPECT_EQ(dialogs.messages.last(), U("作戦図のデータがメモリーに読み込まれました。"));
}

// The rows as the list shows them after a copy, a diagram read from a file
// and a change of the order, and as the list read again shows them: the same
// rows with the same texts, every order with one decimal; after a copy or a
// file read in the same places (the user's own diagrams first, by their
// order, then the samples), the new diagram the chosen one. A changed order
// places its row anew when the list is read again.
TEST_F(TboardListRows, ACopyOrAChangedOrderShowsTheRowsAsTheListReadAgainDoes)
{
    struct Road {
        const char* name;
        std::function<void(frmTboardCtrl*)> take;
        bool samePlaces;
    };
    const auto copyOf = [this](const char* source, const char* name) {
        return [this, source, name](frmTboardCtrl* w) {
            const int row = rowOf(w, U(source));
            ASSERT_GE(row, 1);
            w->ClickRow(short(row));
            ASSERT_TRUE(test::CopyDiagram(w, dialogs, U(name)));
        };
    };
    QString ownId;
    const auto readBack = [this, &ownId](frmTboardCtrl* w) {
        const int row = rowOf(w, ownId);
        ASSERT_GE(row, 1);
        w->ClickRow(short(row));
        const QString file = QDir(roots.base()).filePath(QStringLiteral("own.csv"));
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        w->btnOutput->click();
        ASSERT_TRUE(QFileInfo::exists(file));
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
        dialogs.fileAnswers = {file};
        dialogs.inputAnswers = {U("読み込んだ作戦図")};
        w->btnInput->click();
        ASSERT_EQ(dialogs.messages.last(), U("作戦図のデータがメモリーに読み込まれました。"));
        const int read = rowOf(w, Trim(gSceneHeader.Scene_ID));
        ASSERT_GE(read, 1);
        EXPECT_NE(Trim(gSceneHeader.Scene_ID), ownId);
        EXPECT_EQ(highlighted(w), read);
        EXPECT_EQ(gSceneGridRow, read);
        EXPECT_EQ(Trim(w->Grid().TextMatrix(read, 2)), U("読み込んだ作戦図"));
        EXPECT_EQ(Trim(w->txtScene->text()), U("読み込んだ作戦図"));
    };
    const Road roads[] = {
        {"複製 of a sample", copyOf("Sakusen01", "サンプルの複製"), true},
        {"複製 of another sample", copyOf("Sakusen02", "二つ目の複製"), true},
        {"ファイルから入力 of an own diagram", readBack, true},
        {"変更 of the order",
         [&ownId](frmTboardCtrl* w) {
             const int row = rowOf(w, ownId);
             ASSERT_GE(row, 1);
             w->ClickRow(short(row));
             w->txtJunjo->setText(QStringLiteral("5"));
             w->btnChange->click();
             test::WindowRoad::Settle();
         },
         false},
    };
    // The texts of the rows in sight: order, name and id.
    const auto shown = [](frmTboardCtrl* w) {
        QStringList rows;
        for (int r = 1; r < w->Grid().Rows(); ++r)
            rows << w->Grid().TextMatrix(r, 1) + u'|' + Trim(w->Grid().TextMatrix(r, 2)) + u'|'
                        + Trim(w->Grid().TextMatrix(r, 17));
        return rows;
    };
    road.Reset();
    frmTboardCtrl* w = road.StrategyList();
    ASSERT_TRUE(w);
    ASSERT_TRUE(test::CopyDiagram(w, dialogs, U("自分の作戦図")));
    ownId = Trim(gSceneHeader.Scene_ID);
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        w = road.StrategyListAgain();
        ASSERT_TRUE(w);
        r.take(w);
        if (HasFatalFailure())
            return;
        QStringList before = shown(w);
        for (const QString& row : before)
            EXPECT_TRUE(row.section(u'|', 0, 0).contains(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d$"))))
                << row.toStdString();
        w = road.StrategyListAgain();
        ASSERT_TRUE(w);
        QStringList again = shown(w);
        if (!r.samePlaces) {
            before.sort();
            again.sort();
        }
        EXPECT_EQ(again, before);
    }
}
