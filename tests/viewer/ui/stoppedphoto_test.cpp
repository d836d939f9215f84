// A photo whose matching was stopped (中止) is kept nowhere: the key-point
// buttons (a placement's 設 on the strategy board, 設定 on the viewer and the
// editor) keep a point's photo only with the matching made for it. Driven by
// mouse clicks on the real boards opened from the menus, with a photo kept
// with its matching at another point beforehand (its matching then in
// memory) and without one; the point is looked at again after stepping away,
// and the scene saved as new and read back. A photo kept with its matching
// is named by the photo bar wherever the board shows it, also after the
// pitch's size or orientation changed with the bar open and the bar was
// closed and opened again.
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/ui/BoardForm.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/Text.h"
#include "render/PhotoState.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "store/SceneLoad.h"
#include "store/StoreState.h"
#include "platform/ui/Forms.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/PhotoWork.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kv;

namespace {

void Settle() { test::WindowRoad::Settle(); }

// A board as the test drives it: its form, the button that keeps the
// current point (or placement), and the way to another point and back.
struct Board {
    QWidget* form = nullptr;
    BoardForm* board = nullptr;
    std::function<void(int point)> keep;  // 設 / 設定 of the point (placement)
    std::function<void(int point)> go;    // shows the point (placement)
    std::function<int(int point)> row;    // the digitise row of the point (placement)
    std::function<void(int button)> step; // the viewer's ◀ (0) and ▶ (1); empty elsewhere
};

class StoppedPhoto : public ::testing::Test {
protected:
    QString MakePhoto(const QString& name, const QColor& colour)
    {
        return test::OneColourPhoto(roots_.dataRoot(), name, colour, 2000, 1000);
    }

    // The viewer's point board with its step buttons.
    static Board ViewerBoard(frmAnimationPitch* f, int keyButton = 1)
    {
        Board b = PointBoard(f, keyButton);
        if (f)
            b.step = [f](int button) { test::ClickOn(f->btnAnime[button]); };
        return b;
    }

    Board Strategy()
    {
        // The sample diagram, not a diagram an earlier case saved.
        frmTboardCtrl* list = road.StrategyList();
        if (!list)
            return {};
        list->Picture1_Click();
        Settle();
        auto* s = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
        if (!s || Trim(gSceneHeader.Scene_ID) != QStringLiteral("Sakusen01"))
            return {};
        Board b{s, s, {}, {}, {}, {}};
        b.keep = [s](int k) { test::ClickOn(s->btnKeyFr1[k]); };
        b.go = [s](int k) { test::ClickOn(s->btnKeyFr[k]); };
        b.row = [](int k) { return gStartPoint + k; };
        // Placements 1-4 stored before the photo work.
        for (int k = 3; k >= 0; --k)
            b.keep(k);
        return b;
    }

    // The built-in scene System01 opened from the data selection at the
    // level (not a scene an earlier case saved).
    template <class Form>
    Form* FromDataSelection(short level)
    {
        frmTacticsSubMenu* list = road.DataSelection(level);
        const int row = list ? test::ListRowOf(list, QStringLiteral("System01")) : -1;
        if (row < 1)
            return nullptr;
        list->grdScene->setCurrentCell(row - 1, 0);
        list->grdScene_Click();
        list->Picture1_Click();
        Settle();
        return forms::FindAs<Form>(QString::fromUtf8(Form::staticMetaObject.className()).section(u':', -1));
    }

    // keyButton: 1 "設定", 0 "始点" (the viewer's).
    template <class Form>
    static Board PointBoard(Form* f, int keyButton = 1)
    {
        if (!f)
            return {};
        Board b{f, f, {}, {}, {}, {}};
        b.keep = [f, keyButton](int p) {
            f->txtPoint->setText(QString::number(p));
            test::ClickOn(f->btnKeyFr[keyButton]);
        };
        b.go = [f](int p) {
            // The slider dragged to the point.
            f->Slider1_MouseDown();
            f->Slider1->setValue(p);
            f->Slider1_MouseUp(short(p));
            Settle();
            if (gCurrentPoint != p)
                ADD_FAILURE() << "the board did not show point " << p;
        };
        b.row = [](int p) { return p; };
        return b;
    }

    // Loads a photo and matches it by the mouse.
    void Match(const Board& b, const QString& photo)
    {
        dialogs.fileAnswers = {photo};
        test::ClickOn(b.board->btnGazo[2]);
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
        test::EightMatchingClicks(b.form, b.board);
        ASSERT_EQ(gPhotoMode, 1) << "the matching did not end in a solved mapping";
    }

    // Loads a photo and stops its matching, when asked after its eight
    // clicks were answered "いいえ" (the clicks start again).
    void LoadAndStop(const Board& b, const QString& photo, bool declinedFirst)
    {
        dialogs.fileAnswers = {photo};
        test::ClickOn(b.board->btnGazo[2]);
        ASSERT_TRUE(b.board->fraGazoFile->isVisible());
        if (declinedFirst) {
            dialogs.messageAnswers = {MsgResult::No, MsgResult::Ok};
            test::EightMatchingClicks(b.form, b.board);
            ASSERT_TRUE(b.board->fraGazoFile->isVisible());
        }
        ASSERT_EQ(b.board->btnGazo[5]->text(), QStringLiteral("中止"));
        test::ClickOn(b.board->btnGazo[5]);
        ASSERT_FALSE(b.board->fraGazoFile->isVisible());
    }

    // What the digitise table and the board keep of the stopped photo at
    // the row; empty when nothing.
    static std::string KeptAt(int row, const QString& stopped)
    {
        std::string out;
        if (!Trim(gDigitizePicPath[size_t(row)]).isEmpty())
            out += "row " + std::to_string(row) + " keeps the photo " + gDigitizePicPath[size_t(row)].toStdString() + "\n";
        if (DigitizeRowHoldsMatching(row))
            out += "row " + std::to_string(row) + " holds a matching\n";
        for (int r = 0; r <= 100; ++r)
            if (Trim(gDigitizePicPath[size_t(r)]) == stopped)
                out += "row " + std::to_string(r) + " names the stopped photo\n";
        return out;
    }

    // The board shows the point: no photo under its pitch.
    static std::string ShownAt(int point, const QString& stopped)
    {
        std::string out;
        if (gPicLoaded != 0 || gPhotoMode == 1)
            out += "point " + std::to_string(point) + " shows a photo under the pitch\n";
        if (gPicPath == stopped)
            out += "point " + std::to_string(point) + " names the stopped photo\n";
        return out;
    }

    // The photo bar's file label names the photo the board shows at the
    // point (the one kept for it, or none); empty when it does.
    static std::string LabelAt(const Board& b, int point)
    {
        const QString shown = Trim(gDigitizePicPath[size_t(b.row(point))]);
        const QString label = Trim(b.board->lblGazoFile->text());
        if (label == shown)
            return {};
        return "point " + std::to_string(point) + ": the file label names \"" + label.toStdString() +
               "\", the photo shown is \"" + shown.toStdString() + "\"\n";
    }

    // The board shows the photo kept at the key point keptAt (which governs
    // the points after it), and the photo bar names it: the file label the
    // photo, the point labels the key point. Empty when so.
    static std::string NamedAsShown(const Board& b, const QString& kept, int keptAt)
    {
        std::string out;
        const std::string at = "point " + std::to_string(gCurrentPoint) + ": ";
        if (gPicLoaded != 1 || gPicPath != kept)
            out += at + "the board does not show the kept photo (\"" + gPicPath.toStdString() + "\" shown)\n";
        const QString file = Trim(b.board->lblGazoFile->text());
        if (file != kept)
            out += at + "the file label names \"" + file.toStdString() + "\"\n";
        for (int i = 0; i <= 1; ++i) {
            const QString point = Trim(b.board->lblGpos[i]->text());
            if (point != QString::number(keptAt))
                out += at + "lblGpos(" + std::to_string(i) + ") names \"" + point.toStdString() + "\"\n";
        }
        return out;
    }

    // The scene saved as new by the board's 保存 (a built-in scene is saved
    // as new) under the name; its id, empty when it was not saved.
    QString SaveAsNew(const Board& b, const QString& name)
    {
        const QString before = Trim(gSceneHeader.Scene_ID);
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.inputAnswers = {name};
        auto* save = b.form->findChild<QPushButton*>(QStringLiteral("btnDataSave"));
        if (!save)
            return {};
        test::ClickOn(save);
        const QString id = Trim(gSceneHeader.Scene_ID);
        return id == before ? QString() : id;
    }

    test::TempRoots roots_;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(StoppedPhoto, AStoppedPhotoIsKeptByNoKeyPointButtonNorSaved)
{
    const QString kept = MakePhoto(QStringLiteral("kept.png"), QColor(40, 120, 40));
    const QString stopped = MakePhoto(QStringLiteral("stopped.png"), QColor(200, 60, 60));
    const struct {
        const char* name;
        std::function<Board()> open;
        int point;   // where the photo is loaded, stopped and the button pressed
        int keptAt;  // where a photo is kept with its matching first (-1 none)
        int away;    // a point shown between
        bool declined;  // the stopped matching's clicks were answered "いいえ" first
    } cases[] = {
        {"strategy board, 配置1", [&] { return Strategy(); }, 0, 1, 1, false},
        {"strategy board, 配置2", [&] { return Strategy(); }, 1, 2, 2, false},
        {"strategy board, 配置3", [&] { return Strategy(); }, 2, 1, 1, false},
        {"strategy board, 配置4", [&] { return Strategy(); }, 3, 1, 1, false},
        {"strategy board, 配置3, no photo kept", [&] { return Strategy(); }, 2, -1, 1, false},
        {"viewer (普通操作), point 0", [&] { return ViewerBoard(FromDataSelection<frmAnimationPitch>(2)); }, 0, -1, 20, false},
        {"viewer (普通操作), point 0, a photo kept at 30", [&] { return ViewerBoard(FromDataSelection<frmAnimationPitch>(2)); }, 0, 30, 30, false},
        {"viewer (普通操作), point 5", [&] { return ViewerBoard(FromDataSelection<frmAnimationPitch>(2)); }, 5, -1, 20, false},
        {"editor (簡単操作), point 0", [&] { return PointBoard(FromDataSelection<frmAnimationMake>(1)); }, 0, -1, 20, false},
        {"editor (簡単操作), point 0, a photo kept at 30", [&] { return PointBoard(FromDataSelection<frmAnimationMake>(1)); }, 0, 30, 30, false},
        {"editor (簡単操作), point 5", [&] { return PointBoard(FromDataSelection<frmAnimationMake>(1)); }, 5, -1, 20, false},
        {"viewer (普通操作), point 0 by 始点, a photo kept at 30", [&] { return ViewerBoard(FromDataSelection<frmAnimationPitch>(2), 0); }, 0, 30, 30, false},
        {"viewer (普通操作), point 0, いいえ first", [&] { return ViewerBoard(FromDataSelection<frmAnimationPitch>(2)); }, 0, -1, 20, true},
        {"editor (簡単操作), point 0, a photo kept at 30, いいえ first", [&] { return PointBoard(FromDataSelection<frmAnimationMake>(1)); }, 0, 30, 30, true},
        {"strategy board, 配置3, いいえ first", [&] { return Strategy(); }, 2, 1, 1, true},
    };
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        road.Reset();
        dialogs.messages.clear();
        const Board b = c.open();
        ASSERT_TRUE(b.board) << "the board did not open";
        test::ClickOn(b.board->btnGazo[0]);
        ASSERT_EQ(gPhotoPanelOpen, 1);
        if (c.keptAt >= 0) {
            b.go(c.keptAt);
            Match(b, kept);
            b.keep(c.keptAt);
            ASSERT_EQ(Trim(gDigitizePicPath[size_t(b.row(c.keptAt))]), kept);
        }
        b.go(c.point);
        const int row = b.row(c.point);
        ASSERT_EQ(KeptAt(row, stopped), "");
        LoadAndStop(b, stopped, c.declined);
        EXPECT_EQ(LabelAt(b, c.point), "") << "after 中止";
        if (b.step) {
            for (int button : {1, 0}) {
                b.step(button);
                EXPECT_EQ(LabelAt(b, gCurrentPoint), "") << "after " << (button ? "▶" : "◀");
            }
            b.go(c.point);
        }
        b.keep(c.point);
        EXPECT_EQ(KeptAt(row, stopped), "") << "after the key-point button";
        EXPECT_EQ(LabelAt(b, c.point), "") << "after the key-point button";
        // Another point and back.
        b.go(c.away);
        if (c.keptAt >= 0) {
            EXPECT_EQ(Trim(gDigitizePicPath[size_t(b.row(c.keptAt))]), kept);
            EXPECT_EQ(gPicPath, kept);
        }
        EXPECT_EQ(LabelAt(b, c.away), "") << "at another point";
        b.go(c.point);
        EXPECT_EQ(ShownAt(c.point, stopped), "");
        EXPECT_EQ(LabelAt(b, c.point), "") << "back at the point";

        const QString id = SaveAsNew(b, QStringLiteral("止めた写真%1").arg(++saved));
        ASSERT_FALSE(id.isEmpty()) << "the scene was not saved as new";
        const QString file = test::SavedDigitizeFile(id);
        EXPECT_FALSE(file.contains(QStringLiteral("stopped.png"))) << file.toStdString();
        EXPECT_EQ(file.contains(QStringLiteral("kept.png")), c.keptAt >= 0) << file.toStdString();
        // Read back.
        LoadScene(gUserDb, id, 17);
        EXPECT_EQ(KeptAt(row, stopped), "") << "read back";
        if (c.keptAt >= 0) {
            EXPECT_EQ(Trim(gDigitizePicPath[size_t(b.row(c.keptAt))]), kept) << "read back";
        }
    }
}

// The viewer (普通操作) with a photo kept with its matching at point 0: the
// pitch made smaller or larger by its size bar, or turned upright, while the
// photo bar is open, then the bar closed and opened again or the point
// stepped. Whatever the board shows, the bar names.
TEST_F(StoppedPhoto, ThePhotoBarNamesTheKeptPhotoAfterThePitchViewChanged)
{
    const QString kept = MakePhoto(QStringLiteral("kept.png"), QColor(40, 120, 40));
    struct Action {
        const char* name;
        std::function<void(const Board&)> run;
    };
    const auto sizeArrow = [](bool larger) {
        return [larger](const Board& b) {
            QScrollBar* size = b.board->hsPitchSize;
            ASSERT_TRUE(size->isEnabled()) << "the size bar waits while the photo bar is open";
            const int before = size->value();
            const int arrow = size->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, size) / 2;
            QTest::mouseClick(size, Qt::LeftButton, Qt::NoModifier,
                              QPoint(larger ? size->width() - arrow : arrow, size->height() / 2));
            Settle();
            ASSERT_EQ(size->value(), before + (larger ? 1 : -1)) << "the arrow did not change the size";
        };
    };
    const Action smaller{"size bar ◀", sizeArrow(false)};
    const Action larger{"size bar ▶", sizeArrow(true)};
    const Action upright{"縦ピッチ", [](const Board& b) {
                             test::ClickOn(b.board->optPitch[1]);
                             ASSERT_EQ(gPitchView.gPitchOrientation, 1);
                         }};
    const Action reopen{"閉じる and デジタイズ", [](const Board& b) {
                            test::ClickOn(b.board->btnGazo[1]);
                            ASSERT_EQ(gPhotoPanelOpen, 0);
                            test::ClickOn(b.board->btnGazo[0]);
                            ASSERT_EQ(gPhotoPanelOpen, 1);
                        }};
    const Action forward{"▶", [](const Board& b) { b.step(1); }};
    const Action back{"◀", [](const Board& b) { b.step(0); }};
    const struct {
        const char* name;
        std::vector<Action> actions;
    } cases[] = {
        {"smaller, reopened", {smaller, reopen}},
        {"larger, reopened", {larger, reopen}},
        {"smaller, stepped", {smaller, forward, back}},
        {"smaller, stepped, reopened", {smaller, forward, reopen}},
        {"reopened", {reopen}},
        {"upright, reopened", {upright, reopen}},
        {"upright, stepped", {upright, forward, back}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        road.Reset();
        const Board b = ViewerBoard(FromDataSelection<frmAnimationPitch>(2));
        ASSERT_TRUE(b.board) << "the viewer did not open";
        test::ClickOn(b.board->btnGazo[0]);
        ASSERT_EQ(gPhotoPanelOpen, 1);
        b.go(0);
        Match(b, kept);
        b.keep(0);
        ASSERT_EQ(Trim(gDigitizePicPath[0]), kept);
        ASSERT_EQ(NamedAsShown(b, kept, 0), "") << "kept at point 0";
        for (const Action& a : c.actions) {
            a.run(b);
            if (::testing::Test::HasFatalFailure())
                return;
            EXPECT_EQ(NamedAsShown(b, kept, 0), "") << "after " << a.name;
        }
    }
}
