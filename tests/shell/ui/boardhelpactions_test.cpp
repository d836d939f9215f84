// The shipped help of the three scene boards names every mouse and key action
// the boards offer on their pieces, marks and panels, and the tools their
// buttons open, and says what the key buttons act on: nothing a user needs is
// hidden behind an unnamed click.
#include "app/HelpText.h"
#include "board/ui/BoardForm.h"
#include "editor/ui/frmAnimationMake.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

// Every item text of a window's help section, joined.
QString SectionText(const QString& key)
{
    QStringList items;
    if (!HelpItemListSet(items, key))
        return {};
    QString all;
    for (const QString& title : items)
        all += HelpTextGet(title, key);
    return all;
}

const QStringList kCategories = {QString(), QStringLiteral("BS"), QStringLiteral("FS"), QStringLiteral("M8")};

// What each board offers, by entry ("01" the direct entry at level 0, "02"
// opened from a list at the higher levels).
struct Offer {
    const char* form;
    const char* entry;
    QStringList phrases;
};

const QStringList kEveryBoard = {
    QStringLiteral("ドラッグして動かします"),
    QStringLiteral("Shiftキーを押しながら左クリック"),          // hold and free a piece
    QStringLiteral("選手を右クリックすると角度の円"),          // facing picker
    QStringLiteral("Shiftキーを押しながら右クリック"),          // position and facing entry
    QStringLiteral("Escキー"),                                  // selection cancelled
    QStringLiteral("枠をドラッグして動かせます"),              // panels
    QStringLiteral("「伸」「縮」をクリック"),                  // help panel size
};

const QStringList kSceneBoards = {
    QStringLiteral("Ctrlキーを押しながら選手かボールを右クリック"),  // curve panel
    QStringLiteral("「カーブ軌道設定」"),
    QStringLiteral("「位置」の番号をクリック"),                  // reload the shown point
    QStringLiteral("スライダーの下の目印をクリック"),            // mark a work point
    QStringLiteral("欄から離れたときも"),                        // a typed point counts when the box is left
    QStringLiteral("表示している点ではなく"),                    // "設定" stores at the work point
    QStringLiteral("目印をドラッグ"),                            // free-space marks
};

// The viewer's section title and time above the slider open its settings.
const QStringList kViewerTitle = {QStringLiteral("題名か右の時間をクリック")};

const QStringList kFromLevelOne = {
    QStringLiteral("ボールを右クリックすると"),                  // ball colours
    QStringLiteral("Ctrlキーを押しながら左クリック"),            // trails
};

// Every caption a panel shows: its labels, buttons and group titles.
QSet<QString> Captions(const QWidget* panel)
{
    QSet<QString> out;
    for (const QLabel* l : panel->findChildren<QLabel*>())
        out.insert(l->text());
    for (const QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        out.insert(b->text());
    for (const QGroupBox* g : panel->findChildren<QGroupBox*>())
        out.insert(g->title());
    return out;
}

// The lines of a help section that begin with the words.
QStringList LinesBeginningWith(const QString& key, const QString& words)
{
    QStringList out;
    for (const QString& line : SectionText(key).split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
        if (line.startsWith(words))
            out << line;
    return out;
}

}  // namespace

// A help text that tells of a panel a click on a piece opens names the
// panel by what the panel shows: every caption it quotes is one of the
// panel's, on every scene board and category where the board offers it.
TEST(BoardHelpActions, ThePanelsOfAPieceClickAreNamedByTheCaptionsTheyShow)
{
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
    ASSERT_TRUE(InstallShippedHelpFile());
    const struct {
        const char* words;  // how the help's line on the panel begins
        std::function<QFrame*(BoardForm*)> panel;
    } panels[] = {
        {"ボールを右クリックすると", [](BoardForm* b) { return b->fraBall; }},
        {"Ctrlキーを押しながら選手かボールを右クリックすると", [](BoardForm* b) { return b->fraCurve; }},
    };
    const struct {
        const char* form;
        std::function<BoardForm*(short category)> open;
    } boards[] = {
        {"frmAnimationPitch", [&](short c) -> BoardForm* { return road.DirectViewer(c); }},
        {"frmAnimationMake", [&](short c) -> BoardForm* { return road.DirectEditor(c); }},
    };
    const QRegularExpression quoted(QStringLiteral("「([^」]*)」"));
    for (const auto& board : boards) {
        for (short category : {3, 5, 8, 11}) {
            road.Reset();
            BoardForm* b = board.open(category);
            ASSERT_TRUE(b) << board.form << " " << category;
            for (const auto& p : panels) {
                QFrame* panel = p.panel(b);
                ASSERT_TRUE(panel) << board.form << ": " << p.words;
                const QSet<QString> captions = Captions(panel);
                for (const char* entry : {"01", "02"}) {
                    const QString key = QLatin1String(board.form) + test::CategorySuffix(category) + QLatin1String(entry);
                    for (const QString& line : LinesBeginningWith(key, QString::fromUtf8(p.words))) {
                        int named = 0;
                        for (auto m = quoted.globalMatch(line); m.hasNext();) {
                            const QString caption = m.next().captured(1);
                            EXPECT_TRUE(captions.contains(caption))
                                << key.toStdString() << ": 「" << caption.toStdString() << "」 is not shown by "
                                << panel->objectName().toStdString();
                            ++named;
                        }
                        EXPECT_GT(named, 0) << key.toStdString() << ": " << line.toStdString();
                    }
                }
            }
        }
    }
}

TEST(BoardHelpActions, EveryBoardSectionNamesTheMouseAndKeyActionsOfItsBoard)
{
    test::TempRoots roots;
    ASSERT_TRUE(InstallShippedHelpFile());
    const Offer offers[] = {
        {"frmAnimationPitch", "01", kEveryBoard + kSceneBoards + kViewerTitle},
        {"frmAnimationPitch", "02",
         kEveryBoard + kSceneBoards + kViewerTitle + kFromLevelOne
             + QStringList{QStringLiteral("Deleteキー"), QStringLiteral("コーチングの言葉は、クリック")}},
        {"frmAnimationMake", "01", kEveryBoard + kSceneBoards + QStringList{QStringLiteral("「選手動き」")}},
        {"frmAnimationMake", "02",
         kEveryBoard + kSceneBoards + kFromLevelOne
             + QStringList{QStringLiteral("「選手動き」"), QStringLiteral("「デジタイズ」"), QStringLiteral("「フリースペース」")}},
        {"frmSimpleTboard", "01", kEveryBoard},
        {"frmSimpleTboard", "02",
         kEveryBoard + QStringList{QStringLiteral("Ctrlキーを押しながら左クリック"), QStringLiteral("Deleteキー")}},
    };
    for (const Offer& o : offers) {
        // The strategy board's list entry has one section for every category.
        const QStringList categories = QLatin1String(o.form) == QLatin1String("frmSimpleTboard")
                                               && QLatin1String(o.entry) == QLatin1String("02")
                                           ? QStringList{QString()}
                                           : kCategories;
        for (const QString& category : categories) {
            const QString key = QLatin1String(o.form) + category + QLatin1String(o.entry);
            const QString text = SectionText(key);
            ASSERT_FALSE(text.isEmpty()) << key.toStdString();
            for (const QString& phrase : o.phrases)
                EXPECT_TRUE(text.contains(phrase)) << key.toStdString() << ": " << phrase.toStdString();
        }
    }
}

TEST(BoardHelpActions, TheWorkPointItemsNoLongerSendTheUserToTheShownPoint)
{
    test::TempRoots roots;
    ASSERT_TRUE(InstallShippedHelpFile());
    // The viewer's "始点" starts a section at the work point; it does not
    // take the user back to the first point.
    for (const QString& category : kCategories) {
        const QString viewer = QStringLiteral("frmAnimationPitch") + category + QStringLiteral("01");
        const QString item = HelpTextGet(QStringLiteral("配置作業点"), viewer);
        EXPECT_TRUE(item.contains(QStringLiteral("新しい区間"))) << viewer.toStdString();
        EXPECT_FALSE(item.contains(QStringLiteral("最初の配置点に戻します"))) << viewer.toStdString();
        const QString editor = QStringLiteral("frmAnimationMake") + category + QStringLiteral("02");
        EXPECT_TRUE(HelpTextGet(QStringLiteral("配置の設定と消去"), editor).contains(QStringLiteral("配置作業点に記憶")))
            << editor.toStdString();
    }
}
