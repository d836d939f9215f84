// Every caption and instruction of the boards (the viewer, the scene editor,
// the strategy board) and of the digitiser reads against what lies behind
// it: measured on the window's picture, with each panel opened the way a
// user opens it, the contrast of its letters to their background is at least
// 4.5 : 1, and that of the marks the controls draw (the arrows of spin boxes,
// combo boxes and scroll bars, the marks of ticked boxes and chosen options,
// the boxes of unticked ones and the rings of options not chosen against
// what lies around them) at least 3 : 1; on the analyses and the vision
// tests, the marks and rings of every option button.
#include "app/NavState.h"
#include "board/ui/BoardForm.h"
#include "digitiser/ui/frmDigitizer.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "platform/ui/Looks.h"
#include "shell/ui/frmMainMenu.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TextContrast.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace kv;

using test::ShownPanels;

namespace {

void Settle() { test::WindowRoad::Settle(); }

// A bare window of w x h pixels on a white back, for the measures' own checks.
void WhiteWindow(QWidget& window, int w, int h)
{
    window.resize(w, h);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, Qt::white);
    window.setPalette(p);
    window.setAutoFillBackground(true);
}

// Faults found over a sweep, each once, with the first state it was seen in.
class Findings {
public:
    void Measure(QWidget* window, const QString& state)
    {
        Settle();
        SaveShot(window, state);
        Add(test::LowContrastTexts(window) + test::LowContrastParts(window), state);
    }
    // Only the marks and rings of the window's option buttons.
    void MeasureOptions(QWidget* window, const QString& state)
    {
        Settle();
        for (QRadioButton* option : window->findChildren<QRadioButton*>())
            Add(test::LowContrastParts(option), state);
    }
    // Only the captions of the window's push buttons.
    void MeasureButtons(QWidget* window, const QString& state)
    {
        Settle();
        for (QPushButton* button : window->findChildren<QPushButton*>())
            Add(test::LowContrastTexts(button), state);
    }
    void Add(const QStringList& lines, const QString& state)
    {
        for (const QString& l : lines)
            if (!m_seen.contains(l)) {
                m_seen.insert(l);
                m_out << l + QStringLiteral("  [") + state + u']';
            }
    }
    std::string Text() const { return m_out.join(u'\n').toStdString(); }

private:
    // With KV_SHOTS set to a folder, the window as the screen shows it in
    // each state measured.
    void SaveShot(QWidget* window, const QString& state)
    {
        const QString folder = qEnvironmentVariable("KV_SHOTS");
        if (folder.isEmpty() || !window->screen())
            return;
        QDir().mkpath(folder);
        QTest::qWait(50);
        QString name = QStringLiteral("%1_%2").arg(++m_shots, 3, 10, QLatin1Char('0')).arg(state);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
        window->screen()->grabWindow(window->winId()).save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    int m_shots = 0;
    QSet<QString> m_seen;
    QStringList m_out;
};

// The buttons of the bars that open a panel; each board offers some of them.
const char* const kOpeners[] = {"btnHelp_0",    "btnLine_0",     "btnFraSpace_0", "btnFraLink_0",
                                "btnFraArea_0", "btnFraData_0",  "btnfraCoach_0", "btnfraInfo_0",
                                "btnFraDraw_0", "btnMove",       "btnfraAnime_0"};

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }

// A click on an option button's ring, where a user chooses it (a wide row
// takes no click beyond its caption).
void ChooseOption(QRadioButton* option)
{
    QStyleOptionButton opt;
    opt.initFrom(option);
    const QRect ring = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, option);
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, ring.center());
}

// The board at rest, then each panel its bars open, one at a time.
void SweepBars(QWidget* form, Findings& found, const QString& where)
{
    found.Measure(form, where + QStringLiteral(", at rest"));
    for (const char* name : kOpeners) {
        auto* opener = form->findChild<QPushButton*>(QString::fromLatin1(name));
        if (!opener || !opener->isVisible() || !opener->isEnabled())
            continue;
        const QSet<QWidget*> before = ShownPanels(form);
        Click(opener);
        found.Measure(form, where + QStringLiteral(", ") + QString::fromLatin1(name));
        for (QWidget* panel : ShownPanels(form) - before)
            panel->hide();
        Settle();
    }
}

// The panels a right press on the ball opens: the ball colour (no key),
// the curve (Ctrl) and the typed position (Shift, at a key point of a
// horizontal pitch).
void SweepPiecePanels(QWidget* form, BoardForm* board, Findings& found, const QString& where)
{
    if (!board->imgBall || !board->imgBall->isVisible())
        return;
    board->optPitch[0]->setChecked(true);
    Settle();
    for (Qt::KeyboardModifier key : {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier}) {
        const QSet<QWidget*> before = ShownPanels(form);
        QTest::mouseClick(board->imgBall, Qt::RightButton, key, QPoint(3, 3));
        const QString state = where + (key == Qt::NoModifier        ? QStringLiteral(", ball colour")
                                       : key == Qt::ControlModifier ? QStringLiteral(", curve")
                                                                    : QStringLiteral(", typed position"));
        const QSet<QWidget*> opened = ShownPanels(form) - before;
        if (opened.isEmpty())
            continue;
        found.Measure(form, state);
        for (QWidget* panel : opened)
            panel->hide();
        Settle();
    }
}

// The photo work: the photo bar, the matching assistant with a photo
// loaded, the marks, and the digitise management.
void SweepPhotoWork(QWidget* form, BoardForm* board, test::ScriptedDialogs& dialogs, const QString& photo,
                    Findings& found, const QString& where)
{
    QPushButton* open = board->btnGazo.At(0);
    if (!open || !open->isVisible())
        return;
    Click(open);
    Settle();
    ASSERT_TRUE(board->fraGazo->isVisible()) << where.toStdString();
    found.Measure(form, where + QStringLiteral(", photo bar"));
    dialogs.fileAnswers.push_back(photo);
    Click(board->btnGazo[2]);
    Settle();
    ASSERT_TRUE(board->fraGazoFile->isVisible()) << where.toStdString();
    found.Measure(form, where + QStringLiteral(", matching"));
    // The first pair clicked: its progress boxes read "済".
    for (const QPoint& p : {QPoint(300, 250), QPoint(320, 260)})
        QTest::mouseClick(board->Picture1, Qt::LeftButton, Qt::NoModifier, p);
    found.Measure(form, where + QStringLiteral(", matching, a pair clicked"));
    board->optPitchGazo[3]->click();
    found.Measure(form, where + QStringLiteral(", marks"));
    if (board->btnGazo[5]->isVisible())
        Click(board->btnGazo[5]);
    found.Measure(form, where + QStringLiteral(", photo bar after the matching"));
    if (board->btnImage[0]->isEnabled()) {
        Click(board->btnImage[0]);
        found.Measure(form, where + QStringLiteral(", digitise management"));
        Click(board->btnImage[1]);
    }
    if (board->fraGazo->isVisible())
        Click(board->btnGazo[1]);
    Settle();
}

class TextContrast : public ::testing::Test {
protected:
    void TearDown() override { road.Reset(); }

    QString Photo()
    {
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(QColor(40, 120, 40));
        const QString path = QDir(roots.dataRoot()).filePath(QStringLiteral("contrast.png"));
        photo.save(path);
        return path;
    }

    void SweepBoard(QWidget* form, BoardForm* board, const QString& where)
    {
        SweepBars(form, found, where);
        SweepPiecePanels(form, board, found, where);
        SweepPhotoWork(form, board, dialogs, Photo(), found, where);
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;

    // The window a user opens with the main menu's `entry`, then the vision
    // menu's `visionEntry` if any: the one window shown besides the menus.
    QWidget* OpenFromMenu(const char* entry, const char* visionEntry)
    {
        road.Reset();
        frmMainMenu* menu = road.MainMenu(11);
        auto* button = menu ? menu->findChild<QPushButton*>(QString::fromLatin1(entry)) : nullptr;
        if (!button || !button->isEnabled())
            return nullptr;
        Click(button);
        Settle();
        QWidget* vision = forms::Find(QStringLiteral("frmVisionMenu"));
        if (visionEntry) {
            auto* open = vision ? vision->findChild<QPushButton*>(QString::fromLatin1(visionEntry)) : nullptr;
            if (!open || !open->isVisible() || !open->isEnabled())
                return nullptr;
            Click(open);
            Settle();
        }
        QList<QWidget*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != menu && (visionEntry == nullptr || top != vision))
                shown << top;
        return shown.size() == 1 ? shown.first() : nullptr;
    }
    Findings found;
};

}  // namespace

// The measure itself: known colour pairs give their known ratios.
TEST(ContrastRatio, GivesTheRatiosOfKnownColourPairs)
{
    struct Case {
        QColor a, b;
        double ratio;
    };
    const Case cases[] = {{Qt::black, Qt::white, 21.0},
                          {Qt::white, Qt::white, 1.0},
                          {QColor(0x40, 0x40, 0x40), Qt::black, 2.03},
                          {QColor(0x80, 0x80, 0x80), Qt::white, 3.95},
                          {QColor(0x80, 0x80, 0x80), Qt::black, 5.32}};
    for (const Case& c : cases) {
        EXPECT_NEAR(test::ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString() << " " << c.b.name().toStdString();
        EXPECT_NEAR(test::ContrastRatio(c.b, c.a), c.ratio, 0.01);
    }
}

// ... and on the pixels of a window: a dark caption on a dark panel is
// found, a light one on it is not.
TEST(ContrastRatio, IsMeasuredOnTheLettersOfARenderedCaption)
{
    QWidget window;
    window.resize(300, 100);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    window.setPalette(p);
    window.setAutoFillBackground(true);
    auto* dark = new QLabel(QStringLiteral("カーブ設定"), &window);
    dark->setObjectName(QStringLiteral("dark"));
    dark->setGeometry(4, 4, 200, 20);
    auto* light = new QLabel(QStringLiteral("カーブ設定"), &window);
    light->setObjectName(QStringLiteral("light"));
    light->setGeometry(4, 40, 200, 20);
    QPalette lp = light->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    light->setPalette(lp);
    window.show();
    Settle();
    const QList<test::MeasuredText> texts = test::MeasureTexts(&window);
    ASSERT_EQ(texts.size(), 2);
    for (const test::MeasuredText& t : texts) {
        EXPECT_EQ(t.back, QColor(0x40, 0x40, 0x40));
        if (t.widget == dark)
            EXPECT_LT(t.ratio, 2.2);
        else
            EXPECT_GT(t.ratio, 9.0);
    }
    const QStringList low = test::LowContrastTexts(&window);
    ASSERT_EQ(low.size(), 1);
    EXPECT_TRUE(low[0].startsWith(QStringLiteral("dark "))) << low[0].toStdString();
}

// ... and on the marks a control draws: white arrows on a white spin box are
// found, dark ones are not; an arrow that cannot step is left out.
TEST(ContrastRatio, IsMeasuredOnTheArrowsOfASpinBox)
{
    QWidget window;
    window.resize(200, 100);
    auto* pale = new QSpinBox(&window);
    pale->setObjectName(QStringLiteral("pale"));
    pale->setGeometry(4, 4, 60, 24);
    pale->setRange(0, 100);
    pale->setValue(50);
    QPalette p = pale->palette();
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        p.setColor(role, Qt::white);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        p.setColor(role, Qt::white);
    pale->setPalette(p);
    auto* plain = new QSpinBox(&window);
    plain->setObjectName(QStringLiteral("plain"));
    plain->setGeometry(4, 40, 60, 24);
    plain->setRange(0, 100);
    window.show();
    Settle();
    QStringList names;
    for (const test::MeasuredText& m : test::MeasureDrawnParts(&window))
        names << m.widget->objectName() + u' ' + m.text;
    names.sort();
    // The plain box at its minimum cannot step down.
    EXPECT_EQ(names.join(u','), QStringLiteral("pale down arrow,pale up arrow,plain up arrow"));
    const QStringList low = test::LowContrastParts(&window);
    ASSERT_EQ(low.size(), 2) << low.join(u'\n').toStdString();
    for (const QString& l : low)
        EXPECT_TRUE(l.startsWith(QStringLiteral("pale "))) << l.toStdString();
}

// ... and on the box of an unticked check box, against the colour around
// it: the style's own light rim on a white back is found, the program's
// style's rim on the same back is not.
TEST(ContrastRatio, IsMeasuredOnTheBoxOfAnEmptyCheckBox)
{
    QWidget window;
    WhiteWindow(window, 200, 100);
    std::unique_ptr<QStyle> plainStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    auto* plain = new QCheckBox(QStringLiteral("ピッチ"), &window);
    plain->setObjectName(QStringLiteral("plain"));
    plain->setStyle(plainStyle.get());
    plain->setGeometry(4, 4, 100, 20);
    auto* readable = new QCheckBox(QStringLiteral("ピッチ"), &window);
    readable->setObjectName(QStringLiteral("readable"));
    readable->setGeometry(4, 40, 100, 20);
    window.show();
    Settle();
    QStringList names;
    for (const test::MeasuredText& m : test::MeasureDrawnParts(&window))
        names << m.widget->objectName() + u' ' + m.text;
    names.sort();
    EXPECT_EQ(names.join(u','), QStringLiteral("plain empty box,readable empty box"));
    const QStringList low = test::LowContrastParts(&window);
    ASSERT_EQ(low.size(), 1) << low.join(u'\n').toStdString();
    EXPECT_TRUE(low[0].startsWith(QStringLiteral("plain "))) << low[0].toStdString();
    // Ticked, a box is measured on its mark.
    readable->setChecked(true);
    Settle();
    names.clear();
    for (const test::MeasuredText& m : test::MeasureDrawnParts(readable))
        names << m.text;
    EXPECT_EQ(names.join(u','), QStringLiteral("check mark"));
}

// ... and on the ring of an option button not chosen, against the colour
// around it: the style's own light ring on a white back and on a row of its
// own colour is found, the program's ring on the same backs is not.
TEST(ContrastRatio, IsMeasuredOnTheRingOfAnOptionNotChosen)
{
    QWidget window;
    WhiteWindow(window, 300, 200);
    std::unique_ptr<QStyle> plainStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A row of its own colour on a green panel, its indicator dark with a
    // light ring, as the reaction rows of the reflex test are.
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 100, 300, 100);
    SetBack(panel, QColor(0, 128, 0));
    QList<QRadioButton*> options;
    for (int i = 0; i < 4; ++i) {
        const bool row = i >= 2;
        auto* o = new QRadioButton(QStringLiteral("ピッチ"), row ? panel : &window);
        o->setObjectName(QString::fromLatin1(i % 2 == 0 ? "plain" : "readable") + (row ? QStringLiteral("Row") : QString()));
        o->setGeometry(4 + 150 * (i % 2), row ? 10 : 4, 120, 24);
        if (i % 2 == 0)
            o->setStyle(plainStyle.get());
        if (row) {
            SetBack(o, QColor(0, 96, 0));
            SetFore(o, Qt::white);
            DarkBackIndicator(o);
        }
        options << o;
    }
    window.show();
    Settle();
    QStringList names;
    for (const test::MeasuredText& m : test::MeasureDrawnParts(&window))
        names << m.widget->objectName() + u' ' + m.text;
    names.sort();
    EXPECT_EQ(names.join(u','), QStringLiteral("plain empty ring,plainRow empty ring,readable empty ring,readableRow empty ring"));
    QStringList low = test::LowContrastParts(&window);
    low.sort();
    ASSERT_EQ(low.size(), 2) << low.join(u'\n').toStdString();
    EXPECT_TRUE(low[0].startsWith(QStringLiteral("plain "))) << low[0].toStdString();
    EXPECT_TRUE(low[1].startsWith(QStringLiteral("plainRow "))) << low[1].toStdString();
    // Chosen, an option is measured on its mark.
    options[1]->setChecked(true);
    Settle();
    names.clear();
    for (const test::MeasuredText& m : test::MeasureDrawnParts(options[1]))
        names << m.text;
    EXPECT_EQ(names.join(u','), QStringLiteral("chosen mark"));
}

TEST_F(TextContrast, EveryViewerPanelReads)
{
    for (short level : {2, 3}) {
        frmAnimationPitch* v = road.ListViewer(level, 11);
        ASSERT_TRUE(v) << level;
        SweepBoard(v, v, QStringLiteral("viewer, level %1").arg(level));
        road.Reset();
    }
    frmAnimationPitch* v = road.DirectViewer(11);
    ASSERT_TRUE(v);
    SweepBoard(v, v, QStringLiteral("viewer, direct entry"));
    EXPECT_EQ(found.Text(), "");
}

TEST_F(TextContrast, EveryEditorPanelReads)
{
    frmAnimationMake* e = road.ListEditor(11);
    ASSERT_TRUE(e);
    SweepBoard(e, e, QStringLiteral("editor, from the data selection"));
    road.Reset();
    e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    SweepBoard(e, e, QStringLiteral("editor, direct entry"));
    EXPECT_EQ(found.Text(), "");
}

TEST_F(TextContrast, EveryStrategyBoardPanelReads)
{
    for (int entry : {2, 3, 4}) {
        road.Reset();
        frmSimpleTboard* board = road.StrategyBoard(short(entry));
        ASSERT_TRUE(board) << entry;
        SweepBoard(board, board, QStringLiteral("strategy board, entry %1").arg(entry));
    }
    EXPECT_EQ(found.Text(), "");
}

TEST_F(TextContrast, EveryDigitiserPanelReads)
{
    frmDigitizer* w = road.Digitiser();
    ASSERT_TRUE(w && w->isVisible());
    found.Measure(w, QStringLiteral("digitiser, at rest"));
    Click(w->btnHelp[0]);
    found.Measure(w, QStringLiteral("digitiser, help"));
    Click(w->btnHelp[0]);
    QImage img(1010, 560, QImage::Format_RGB32);
    img.fill(QColor(110, 130, 90));
    const QString path = QDir(roots.dataRoot()).filePath(QStringLiteral("match.bmp"));
    ASSERT_TRUE(img.save(path, "BMP"));
    dialogs.fileAnswers.push_back(path);
    Click(w->btnGazoButton);
    found.Measure(w, QStringLiteral("digitiser, photo loaded"));
    Click(w->Command1);
    found.Measure(w, QStringLiteral("digitiser, check view"));
    Click(w->Command1);
    // The placement panel after the eight clicks, in each mode.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    const QPoint photoPoints[4] = {{150, 90}, {860, 80}, {900, 480}, {120, 470}};
    const PitchView& v = gPitchView;
    const QPointF corners[4] = {{v.gPitchLeft, v.gPitchTop}, {v.gPitchRight, v.gPitchTop},
                                {v.gPitchRight, v.gPitchBottom}, {v.gPitchLeft, v.gPitchBottom}};
    for (int k = 0; k < 4; ++k) {
        w->Picture1_MouseDown(float(photoPoints[k].x()), float(photoPoints[k].y()));
        w->Picture1_MouseDown(float(corners[k].x()), float(corners[k].y()));
    }
    ASSERT_TRUE(w->fraData->isVisible());
    for (int mode : {0, 1, 3}) {
        w->optPitchGazo[mode]->click();
        found.Measure(w, QStringLiteral("digitiser, placement mode %1").arg(mode));
    }
    w->optGazo[1]->setChecked(true);
    found.Measure(w, QStringLiteral("digitiser, comparison"));
    w->optGazo[0]->setChecked(true);
    EXPECT_EQ(found.Text(), "");
}

// The windows beyond the boards whose option buttons stand on light or
// coloured panels: the reflex test's reaction rows, the contrast check's
// colour choice, the shot analysis's goal and the pass analysis's display
// choice. Each option is chosen in turn, so that every ring is seen beside
// every mark and on every panel colour the window shows with it.
TEST_F(TextContrast, EveryOptionOfTheAnalysesAndVisionTestsReads)
{
    struct Window {
        const char* entry;        // the main menu's button
        const char* visionEntry;  // then the vision menu's, if any
        const char* form;
    };
    const Window windows[] = {
        {"Command4", nullptr, "frmReflexesTest1"},
        {"Command6", "btnOptical_3", "frmOpticalVisionTest"},
        {"Command2", nullptr, "frmShootShutter"},
        {"Command3", nullptr, "frmPassAnalysis"},
    };
    for (const Window& win : windows) {
        QWidget* w = OpenFromMenu(win.entry, win.visionEntry);
        ASSERT_TRUE(w) << win.form;
        ASSERT_EQ(w->objectName(), QString::fromLatin1(win.form));
        QList<QRadioButton*> options;
        for (QRadioButton* o : w->findChildren<QRadioButton*>())
            if (o->isVisible() && o->isEnabled())
                options << o;
        ASSERT_GE(options.size(), 3) << win.form;
        for (QRadioButton* option : options) {
            ChooseOption(option);
            ASSERT_TRUE(option->isChecked()) << win.form << " " << option->objectName().toStdString();
            found.MeasureOptions(w, QStringLiteral("%1, %2 chosen").arg(QString::fromLatin1(win.form), option->objectName()));
        }
    }
    EXPECT_EQ(found.Text(), "");
}

// The push buttons of the analyses and the sports-vision windows, as each
// opens from the main menu or the vision menu: a button given no colour of
// its own shows the standard face and reads on it, whatever the colour of
// the window or panel it stands on.
TEST_F(TextContrast, EveryButtonOfTheAnalysesAndVisionWindowsReads)
{
    struct Road {
        const char* entry;        // the main menu's button
        const char* visionEntry;  // then the vision menu's, if any
    };
    const Road roads[] = {
        {"Command2", nullptr},          {"Command3", nullptr},          {"Command4", nullptr},
        {"Command6", nullptr},          {"Command6", "btnTest_4"},      {"Command6", "btnTest_3"},
        {"Command6", "btnTest_2"},      {"Command6", "btnTest_0"},      {"Command6", "btnOptical_0"},
        {"Command6", "btnOptical_1"},   {"Command6", "btnOptical_2"},   {"Command6", "btnOptical_3"},
        {"Command6", "btnTraining_3"},  {"Command6", "btnTraining_0"},  {"Command6", "btnTraining_1"},
        {"Command6", "btnTraining_2"},  {"Command7", nullptr},
    };
    for (const Road& r : roads) {
        QWidget* w = OpenFromMenu(r.entry, r.visionEntry);
        ASSERT_TRUE(w) << r.entry << " " << (r.visionEntry ? r.visionEntry : "");
        found.MeasureButtons(w, w->objectName());
    }
    EXPECT_EQ(found.Text(), "");
}
