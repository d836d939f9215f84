// The pass and shot analyses as a user meets them on the screen: the help
// panel opens clear of the inputs, the results and the buttons (over the
// pitches or the views), stays whole and in front, keeps clear when grown,
// and every button of the window is explained in its help.
//
// With KV_SHOTS set to a folder, each state checked is also saved there as a
// picture of the window.
#include "analysis/ui/frmPassAnalysis.h"
#include "analysis/ui/frmShootShutter.h"
#include "app/HelpText.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "shell/ui/frmMainMenu.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace kv;

namespace {

std::string Lines(const QStringList& l) { return l.join(u'\n').toStdString(); }

void SaveShot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("KV_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

bool OnPicture(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const PictureBox*>(p))
            return true;
    }
    return false;
}

// What the panel must leave in sight: every enabled control outside the
// pictures, and the labels given (results and their headings).
QStringList Covered(QWidget* window, QWidget* panel, const QList<QWidget*>& alsoClear)
{
    QStringList out;
    const QRect area(panel->mapTo(window, QPoint(0, 0)), panel->size());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w == panel || panel->isAncestorOf(w) || OnPicture(w, window))
            continue;
        const bool control = w->isEnabled() &&
                             (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                              qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                              qobject_cast<QAbstractSlider*>(w) || qobject_cast<QTextEdit*>(w));
        if (!control && !alsoClear.contains(w))
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            part = part || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p);
        if (part)
            continue;
        const QRect own(w->mapTo(window, QPoint(0, 0)), w->size());
        if (own.intersects(area)) {
            QString name = w->objectName();
            if (const auto* b = qobject_cast<const QAbstractButton*>(w))
                name += QStringLiteral(" \"%1\"").arg(b->text());
            out << QStringLiteral("the help lies over %1").arg(name);
        }
    }
    return out;
}

QString HelpTexts(const QString& key)
{
    QStringList items;
    EXPECT_TRUE(HelpItemListSet(items, key));
    QString text;
    for (const QString& item : items)
        text += HelpTextGet(item, key);
    return text;
}

void ExpectButtonsExplained(QWidget* w, const QString& key, const QStringList& moreCaptions)
{
    const QString text = HelpTexts(key);
    QStringList captions = moreCaptions;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        const QString c = b->text();
        // The opponents' boxes carry only their numbers.
        if (c.isEmpty() || (c.size() == 1 && c.at(0).isDigit()))
            continue;
        captions << c;
    }
    captions.removeDuplicates();
    for (const QString& c : captions)
        EXPECT_TRUE(text.contains(QStringLiteral("「%1」").arg(c))) << key.toStdString() << ": " << c.toStdString();
}

class AnalysisOnScreen : public ::testing::Test {
protected:
    void TearDown() override { road.Reset(); }

    QWidget* Open(const char* entry, const QString& form)
    {
        road.Reset();
        InstallShippedHelpFile();
        frmMainMenu* menu = road.MainMenu(11);
        auto* button = menu->findChild<QPushButton*>(QString::fromLatin1(entry));
        EXPECT_TRUE(button && button->isEnabled());
        if (!button)
            return nullptr;
        button->click();
        test::WindowRoad::Settle();
        QWidget* w = forms::Find(form);
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(AnalysisOnScreen, PassHelpOpensOverThePitchesClearOfEveryInputAndResult)
{
    auto* w = static_cast<frmPassAnalysis*>(Open("Command3", QStringLiteral("frmPassAnalysis")));
    ASSERT_TRUE(w);
    // The results, their headings and the clickable labels of the slider.
    QList<QWidget*> results;
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (!OnPicture(l, w) && !w->fraHelp->isAncestorOf(l))
            results << l;
    }
    EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "at rest";
    for (int open = 0; open < 2; ++open) {
        w->btnHelp[0]->click();
        ASSERT_TRUE(w->fraHelp->isVisible());
        EXPECT_EQ(Lines(Covered(w, w->fraHelp, results)), "") << "opening " << open;
        EXPECT_EQ(Lines(test::PanelLayoutProblems(w->fraHelp)), "") << "opening " << open;
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "opening " << open;
        // It lies below the operation panel, over the pitches.
        EXPECT_GE(w->fraHelp->y(), w->fraControl->y() + w->fraControl->height());
        SaveShot(w, QStringLiteral("pass_help_%1").arg(open));
        // Grown, and grown again as far as it can, it still keeps clear.
        for (int grow = 0; grow < 3; ++grow) {
            w->lblSinshuku_Click(0);
            EXPECT_EQ(Lines(Covered(w, w->fraHelp, results)), "") << "grown " << grow;
            EXPECT_EQ(Lines(test::PanelLayoutProblems(w->fraHelp)), "") << "grown " << grow;
        }
        SaveShot(w, QStringLiteral("pass_help_grown_%1").arg(open));
        for (int shrink = 0; shrink < 3; ++shrink)
            w->lblSinshuku_Click(1);
        // Dragged by the user over the inputs, it is taken back clear when
        // it opens again.
        w->fraHelp->move(w->fraHelp->x(), 40);
        w->btnHelp[1]->click();
        ASSERT_FALSE(w->fraHelp->isVisible());
    }
}

TEST_F(AnalysisOnScreen, ShotHelpOpensOverTheViewsClearOfEveryInputAndResult)
{
    auto* w = static_cast<frmShootShutter*>(Open("Command2", QStringLiteral("frmShootShutter")));
    ASSERT_TRUE(w);
    // The results and row headings above the views, and the caption of the
    // upper view.
    QList<QWidget*> results;
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (!OnPicture(l, w) && !w->fraHelp->isAncestorOf(l) && l->objectName() != QStringLiteral("lblView_1"))
            results << l;
    }
    EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "at rest";
    for (int open = 0; open < 2; ++open) {
        w->btnHelp[0]->click();
        ASSERT_TRUE(w->fraHelp->isVisible());
        EXPECT_EQ(Lines(Covered(w, w->fraHelp, results)), "") << "opening " << open;
        EXPECT_EQ(Lines(test::PanelLayoutProblems(w->fraHelp)), "") << "opening " << open;
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "opening " << open;
        SaveShot(w, QStringLiteral("shot_help_%1").arg(open));
        w->fraHelp->move(w->fraHelp->x(), 30);
        w->btnHelp[1]->click();
        ASSERT_FALSE(w->fraHelp->isVisible());
    }
}

TEST_F(AnalysisOnScreen, EveryButtonIsExplainedInTheHelp)
{
    QWidget* pass = Open("Command3", QStringLiteral("frmPassAnalysis"));
    ASSERT_TRUE(pass);
    ExpectButtonsExplained(pass, QStringLiteral("frmPassAnalysis"),
                           {QStringLiteral("停止"), QStringLiteral("再開"), QStringLiteral("始"), QStringLiteral("終"),
                            QStringLiteral("伸"), QStringLiteral("縮")});
    QWidget* shot = Open("Command2", QStringLiteral("frmShootShutter"));
    ASSERT_TRUE(shot);
    ExpectButtonsExplained(shot, QStringLiteral("frmShootShutter"), {});
}
