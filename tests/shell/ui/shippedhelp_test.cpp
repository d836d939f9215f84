// The help file that ships with the program: a new installation gets it at
// start-up, and every built window's help panel then lists items with texts.
#include "platform/ui/Forms.h"
#include "app/AppState.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "shell/ui/Main.h"
#include "shell/ui/frmMainMenu.h"
#include "support/HttpTestServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "editor/ui/frmAnimationMake.h"
#include "render/PhotoHeader.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace kv;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window's help panel: a start text, items, and a text for every item.
void ExpectHelpPanel(QWidget* window, const QString& what)
{
    SCOPED_TRACE(what.toStdString());
    ASSERT_TRUE(window);
    auto* items = window->findChild<QComboBox*>(QStringLiteral("cmbHelp"));
    auto* text = window->findChild<QTextEdit*>(QStringLiteral("rtfSetumei"));
    ASSERT_TRUE(items && text);
    EXPECT_FALSE(text->toPlainText().trimmed().isEmpty()) << "no start text";
    ASSERT_GT(items->count(), 0);
    for (int i = 0; i < items->count(); ++i) {
        text->clear();
        items->setCurrentIndex(i);
        emit items->activated(i);
        EXPECT_FALSE(text->toPlainText().trimmed().isEmpty()) << items->itemText(i).toStdString();
    }
}

// Every line of every item of a help section.
QStringList SectionLines(const QString& key)
{
    QStringList items;
    EXPECT_TRUE(HelpItemListSet(items, key)) << key.toStdString();
    QStringList lines;
    for (const QString& title : std::as_const(items))
        lines += HelpTextGet(title, key).split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
    return lines;
}

// The words a text quotes between 「 and 」, each with what follows it.
struct Quoted {
    QString words;
    QString after;
};
QList<Quoted> QuotedIn(const QString& text)
{
    QList<Quoted> out;
    static const QRegularExpression quote(QStringLiteral("「([^「」]+)」"));
    for (auto it = quote.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(1), text.mid(m.capturedEnd())});
    }
    return out;
}

// The captions of the buttons under a widget, shown or not, and of those
// the window shows.
QSet<QString> ButtonCaptions(const QWidget* under, const QWidget* window = nullptr)
{
    QSet<QString> out;
    for (const QAbstractButton* b : under->findChildren<QAbstractButton*>())
        if (!window || b->isVisibleTo(window))
            out.insert(b->text());
    return out;
}

class ShippedHelp : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(ShippedHelp, ANewInstallationShowsHelpInEveryBuiltWindow)
{
    ASSERT_FALSE(QFileInfo::exists(HelpFilePath()));
    ASSERT_TRUE(Main());
    // The menu's start-up ends with its server steps, after its first paint.
    auto* menu = forms::FindAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(test::PumpUntil([menu] { return !menu->ServerStepsRunning(); }, 15000));
    EXPECT_EQ(readFile(HelpFilePath()), ShippedHelpFile());
    EXPECT_TRUE(HelpFileCheck());
    EXPECT_EQ(gHelpVersion, QStringLiteral("4.00"));
    EXPECT_FALSE(StartMessage1Get().trimmed().isEmpty());
    EXPECT_FALSE(StartMessage2Get().trimmed().isEmpty());

    ExpectHelpPanel(forms::Find(QStringLiteral("frmMainMenu")), QStringLiteral("main menu"));
    ExpectHelpPanel(road.ThemeMenu(2), QStringLiteral("theme menu"));
    road.Reset();
    ExpectHelpPanel(road.DataSelection(2), QStringLiteral("data selection"));

    for (short category : {3, 5, 8, 11}) {
        const QString suffix = test::CategorySuffix(category);
        road.Reset();
        frmAnimationPitch* direct = road.DirectViewer(category);
        ASSERT_TRUE(direct) << category;
        EXPECT_EQ(direct->mHelpKey, QStringLiteral("frmAnimationPitch") + suffix + QStringLiteral("01"));
        ExpectHelpPanel(direct, direct->mHelpKey);
        for (short level : {2, 3}) {
            road.Reset();
            frmAnimationPitch* fromList = road.ListViewer(level, category);
            const QString key = QStringLiteral("frmAnimationPitch") + suffix + QStringLiteral("02");
            if (fromList) {
                EXPECT_EQ(fromList->mHelpKey, key);
                ExpectHelpPanel(fromList, key);
            } else {
                // No scene of this category can be opened from a list yet:
                // its section is still there for when one can.
                QStringList items;
                EXPECT_TRUE(HelpItemListSet(items, key));
                EXPECT_FALSE(items.isEmpty()) << key.toStdString();
            }
        }
    }
    // The scene editor on both of its roads.
    for (short category : {3, 5, 8, 11}) {
        const QString suffix = test::CategorySuffix(category);
        road.Reset();
        frmAnimationMake* direct = road.DirectEditor(category);
        ASSERT_TRUE(direct) << category;
        EXPECT_EQ(direct->mHelpKey, QStringLiteral("frmAnimationMake") + suffix + QStringLiteral("01"));
        ExpectHelpPanel(direct, direct->mHelpKey);
        const QString key = QStringLiteral("frmAnimationMake") + suffix + QStringLiteral("02");
        road.Reset();
        if (frmAnimationMake* fromList = road.ListEditor(category)) {
            EXPECT_EQ(fromList->mHelpKey, key);
            ExpectHelpPanel(fromList, key);
        } else {
            QStringList items;
            EXPECT_TRUE(HelpItemListSet(items, key));
            EXPECT_FALSE(items.isEmpty()) << key.toStdString();
        }
    }
    // No read failure of the help file was reported on the way.
    for (const QString& m : dialogs.messages)
        EXPECT_FALSE(m.contains(QStringLiteral("読み込みに失敗"))) << m.toStdString();
}

TEST_F(ShippedHelp, AnInstalledHelpFileIsKept)
{
    const QByteArray downloaded = "コルヴァンタヘルプ\r\nVersion\r\n4.20\r\n";
    {
        QFile f(HelpFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(downloaded);
    }
    EXPECT_TRUE(InstallShippedHelpFile());
    EXPECT_EQ(readFile(HelpFilePath()), downloaded);
    EXPECT_TRUE(HelpFileCheck());
    EXPECT_EQ(gHelpVersion, QStringLiteral("4.20"));
}

TEST_F(ShippedHelp, TheShippedFileIsUtf8WithCrLfLines)
{
    const QByteArray shipped = ShippedHelpFile();
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_TRUE(shipped.endsWith("\r\n"));
    EXPECT_EQ(shipped.count("\r\n"), shipped.count('\n'));
    EXPECT_EQ(QString::fromUtf8(shipped).toUtf8(), shipped);
    EXPECT_TRUE(shipped.startsWith(QStringLiteral("コルヴァンタヘルプ\r\nVersion\r\n").toUtf8()));
}

TEST_F(ShippedHelp, TheDigitisersPhotoHelpNamesThePixelLimitTheLoaderUses)
{
    ASSERT_TRUE(InstallShippedHelpFile());
    const QString text = HelpTextGet(QStringLiteral("画像の読み込み"), QStringLiteral("frmDigitizer"));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("(\\d+)×(\\d+)")).match(text);
    ASSERT_TRUE(size.hasMatch()) << text.toStdString();
    EXPECT_EQ(size.captured(1).toLongLong() * size.captured(2).toLongLong(), kPhotoPixelLimit);
}

// The strategy board's help names the buttons of its tool rows where the
// board shows them: a line that names no operation level holds at every
// level, one that names levels at those, and every tool button it quotes is
// one the board shows there.
TEST_F(ShippedHelp, TheStrategyBoardsHelpNamesOnlyTheToolsItsLevelShows)
{
    ASSERT_TRUE(InstallShippedHelpFile());
    const QStringList lines = SectionLines(QStringLiteral("frmSimpleTboard02"));
    ASSERT_FALSE(lines.isEmpty());
    const QString levelNames[] = {QStringLiteral("簡単操作"), QStringLiteral("普通操作"), QStringLiteral("上級操作")};
    for (short level = 1; level <= 3; ++level) {
        SCOPED_TRACE(levelNames[level - 1].toStdString());
        road.Reset();
        road.MainMenu(11)->btnTboard[size_t(level - 1)]->click();
        test::WindowRoad::Settle();
        auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
        ASSERT_TRUE(list);
        list->ClickRow(1);
        list->Picture1_Click();
        test::WindowRoad::Settle();
        auto* board = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
        ASSERT_TRUE(board);
        ASSERT_EQ(gOperationLevel, level);
        const QSet<QString> tools = ButtonCaptions(board->fraTool) + ButtonCaptions(board->fraPitchTool);
        const QSet<QString> shown =
            ButtonCaptions(board->fraTool, board) + ButtonCaptions(board->fraPitchTool, board);
        ASSERT_FALSE(shown.isEmpty());
        for (const QString& line : lines) {
            bool namesLevels = false;
            for (const QString& name : levelNames)
                namesLevels = namesLevels || line.contains(name);
            if (namesLevels && !line.contains(levelNames[level - 1]))
                continue;
            for (const Quoted& q : QuotedIn(line)) {
                if (tools.contains(q.words)) {
                    EXPECT_TRUE(shown.contains(q.words)) << line.toStdString();
                }
            }
        }
    }
}

// What the theme selection's help has the user click is a button of the
// window, named by its caption.
TEST_F(ShippedHelp, TheThemeSelectionsHelpClicksButtonsByTheirCaptions)
{
    ASSERT_TRUE(InstallShippedHelpFile());
    const QStringList lines = SectionLines(QStringLiteral("frmTacticsMenu"));
    ASSERT_FALSE(lines.isEmpty());
    frmTacticsMenu* menu = road.ThemeMenu(3);
    ASSERT_TRUE(menu);
    const QSet<QString> buttons = ButtonCaptions(menu);
    int clicks = 0;
    for (const QString& line : lines) {
        for (const Quoted& q : QuotedIn(line)) {
            if (q.after.startsWith(QStringLiteral("をクリック"))) {
                ++clicks;
                EXPECT_TRUE(buttons.contains(q.words)) << line.toStdString();
            }
        }
    }
    EXPECT_GT(clicks, 0);
}
