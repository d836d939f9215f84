// The controls a play changes at every tick look exactly as before their
// cheaper set-up: the point box and the point and time labels readied by
// PlayReadout (the labels copying the drawing of each caption), and
// key-point marks that paint their back colour themselves.
#include "board/ui/BoardControls.h"
#include "board/ui/FormBuilders.h"
#include "support/PaintCounter.h"
#include "support/CountingStyle.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyleFactory>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace kv;
using namespace kv::controls;

namespace {

QImage Shown(QWidget& top)
{
    QApplication::processEvents();
    return top.screen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A point-and-slider bar as the viewer has it: a filled, framed panel with
// the point box, the point and time labels beside each other.
struct Bar {
    QFrame* panel = nullptr;
    QLineEdit* point = nullptr;
    QLabel* pos = nullptr;
    QLabel* time = nullptr;

    Bar(QWidget* top, int x, bool readout = false)
    {
        panel = Panel(top, QStringLiteral("fraSlider"), {x, 0, 200, 52}, true);
        point = readout ? Placed(new ReadoutEdit(QStringLiteral("0"), panel), QStringLiteral("txtPoint"), {6, 4, 40, 24})
                        : Text(panel, QStringLiteral("txtPoint"), QStringLiteral("0"), {6, 4, 40, 24});
        QPalette p = point->palette();
        p.setColor(QPalette::Text, QColor(50, 50, 255));
        point->setPalette(p);
        // Neither box takes the focus when the window opens: both look alike.
        point->setFocusPolicy(Qt::NoFocus);
        if (readout) {
            pos = Placed(new ReadoutLabel(QStringLiteral("0"), panel), QStringLiteral("lblCurPos"), {60, 2, 40, 16});
            time = Placed(new ReadoutLabel(QStringLiteral("0.00"), panel), QStringLiteral("lblCurTime"), {60, 18, 50, 16});
        } else {
            pos = Label(panel, QStringLiteral("lblCurPos"), QStringLiteral("0"), {60, 2, 40, 16});
            time = Label(panel, QStringLiteral("lblCurTime"), QStringLiteral("0.00"), {60, 18, 50, 16});
        }
    }
    void Show(const QString& text)
    {
        point->setText(text);
        pos->setText(text);
        time->setText(text);
    }
};

// Counts the layout requests a panel receives.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

}  // namespace

// Shows every point and time in the plain and the readied bar through a
// series of settings and states and compares them; with drawAhead, the
// readied controls are asked before each series to draw all its texts
// ahead, and no text is then painted and kept during it.
void ShowEveryPointAndTime(bool drawAhead)
{
    QWidget top;
    top.setGeometry(0, 0, 420, 52);
    Bar plain(&top, 0);
    Bar readied(&top, 210, true);
    PlayReadout(readied.point);
    PlayReadout(readied.pos);
    PlayReadout(readied.time);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));

    // Every point of a scene, the play's times in hundredths, and a few
    // longer numbers and signs a user may type into the point box.
    std::vector<QString> texts;
    for (int i = 0; i <= 100; ++i)
        texts.push_back(QString::number(i));
    for (int i = 0; i <= 3000; i += 7)
        texts.push_back(QString::number(i / 100.0, 'f', 2));
    for (const char* t : {"-1", "1000", "12345", "0.5", ""})
        texts.push_back(QString::fromLatin1(t));
    QStringList all;
    for (const QString& t : texts)
        all.push_back(t);
    auto* point = dynamic_cast<ReadoutEdit*>(readied.point);
    auto* pos = dynamic_cast<ReadoutLabel*>(readied.pos);
    auto* time = dynamic_cast<ReadoutLabel*>(readied.time);
    ASSERT_TRUE(point && pos && time);
    auto showAll = [&](const char* pass) {
        // The box keeps fewer texts than the labels, and none too wide for
        // it: it draws the first ones ahead (every point among them), the
        // others as they come.
        // They are drawn while the window is active, as in a play; in a
        // window in the back, when it is made active again.
        qsizetype kept[2] = {};
        const bool active = top.isActiveWindow();
        if (drawAhead) {
            point->DrawAhead(all);
            pos->DrawAhead(all);
            time->DrawAhead(all);
            QApplication::processEvents();
        }
        if (drawAhead && active) {
            EXPECT_GE(point->KeptLooks(), 101) << pass;
            kept[0] = pos->KeptLooks();
            kept[1] = time->KeptLooks();
            EXPECT_EQ(kept[0], qsizetype(texts.size())) << pass;
        }
        for (const QString& t : texts) {
            plain.Show(t);
            readied.Show(t);
            const QImage shown = Shown(top);
            ASSERT_EQ(shown.copy(210, 0, 200, 52), shown.copy(0, 0, 200, 52)) << pass << " " << t.toStdString();
        }
        if (drawAhead && active) {
            EXPECT_EQ(pos->KeptLooks(), kept[0]) << pass;
            EXPECT_EQ(time->KeptLooks(), kept[1]) << pass;
        }
    };
    // Drawn first, then copied (a play's next section shows the same
    // captions again).
    showAll("first");
    showAll("again");
    // Changes of the labels' settings: the copies of the old look are not
    // shown again.
    for (QLabel* l : {plain.time, readied.time}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(200, 0, 0));
        l->setPalette(p);
    }
    showAll("changed");
    // Another window made active and back: the labels show the colours of
    // an inactive window, then of the active one again.
    for (QLabel* l : {plain.pos, readied.pos}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 120, 0));
        p.setColor(QPalette::Inactive, QPalette::WindowText, QColor(120, 0, 120));
        l->setPalette(p);
    }
    showAll("active");
    QWidget other;
    other.setGeometry(500, 0, 50, 50);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(top.isActiveWindow());
    showAll("inactive");
    QApplication::setActiveWindow(&top);
    ASSERT_TRUE(top.isActiveWindow());
    showAll("active again");
    for (QLabel* l : {plain.pos, readied.pos})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showAll("aligned");
    for (QLabel* l : {plain.pos, readied.pos})
        l->setIndent(6);
    showAll("indented");
    for (QLabel* l : {plain.pos, readied.pos})
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    showAll("framed");
    // The point box's own settings, a selection in it, and the box with the
    // focus (cursor and focus frame), which the plain and the readied box
    // take in turn.
    for (QLineEdit* e : {plain.point, readied.point}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, QColor(0, 140, 0));
        e->setPalette(p);
        e->setAlignment(Qt::AlignRight);
    }
    showAll("box changed");
    for (const QString& t : {QStringLiteral("42"), QStringLiteral("7")}) {
        plain.Show(t);
        readied.Show(t);
        for (QLineEdit* e : {plain.point, readied.point})
            e->selectAll();
        QImage shown = Shown(top);
        ASSERT_EQ(shown.copy(210, 0, 200, 52), shown.copy(0, 0, 200, 52)) << "selected " << t.toStdString();
        for (QLineEdit* e : {plain.point, readied.point}) {
            e->deselect();
            e->setFocusPolicy(Qt::StrongFocus);
        }
        plain.point->setFocus();
        const QImage plainFocused = Shown(top).copy(0, 0, 200, 52);
        readied.point->setFocus();
        shown = Shown(top);
        ASSERT_EQ(shown.copy(210, 0, 200, 52), plainFocused) << "focused " << t.toStdString();
        readied.point->clearFocus();
        for (QLineEdit* e : {plain.point, readied.point})
            e->setFocusPolicy(Qt::NoFocus);
        shown = Shown(top);
        ASSERT_EQ(shown.copy(210, 0, 200, 52), shown.copy(0, 0, 200, 52)) << "focus left " << t.toStdString();
    }
    for (QLabel* l : {plain.pos, readied.pos})
        l->setEnabled(false);
    showAll("disabled");
    // The point box disabled, and the whole bar of a window in the back.
    for (QLineEdit* e : {plain.point, readied.point})
        e->setEnabled(false);
    showAll("box disabled");
    QApplication::setActiveWindow(&other);
    showAll("box disabled, inactive");
}

TEST(PlayReadouts, ShowEveryPointAndTimeAsPlainControlsDo) { ShowEveryPointAndTime(false); }

// The texts drawn ahead by a hidden twin are the very pixels of the plain
// controls' paint, in every state.
TEST(PlayReadouts, TextsDrawnAheadShowAsPlainControlsDo) { ShowEveryPointAndTime(true); }

using Paints = test::PaintCounter;

TEST(PlayReadouts, NewPointOrCaptionPaintsNotThePanelUnderIt)
{
    QWidget top;
    top.setGeometry(0, 0, 420, 52);
    Bar readied(&top, 0, true);
    PlayReadout(readied.point);
    PlayReadout(readied.pos);
    PlayReadout(readied.time);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    // Counted once the window is active: its activation repaints it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    QApplication::processEvents();
    Paints panel, box;
    readied.panel->installEventFilter(&panel);
    readied.point->installEventFilter(&box);
    for (int i = 1; i <= 20; ++i) {
        readied.Show(QString::number(i * 3));
        QApplication::processEvents();
    }
    EXPECT_EQ(box.count, 20);
    EXPECT_EQ(panel.count, 0);
}

// The box's panel, drawn when its window showed, serves every number of
// three plays: the style draws no panel again.
TEST(PlayReadouts, PointBoxDrawsItsPanelOnceForEveryNumber)
{
    auto* style = new test::CountingStyle;
    QApplication::setStyle(style);
    {
        QWidget top;
        top.setGeometry(0, 0, 420, 52);
        // Away from the mouse, which the box marks when it lies over it.
        Bar readied(&top, 210, true);
        PlayReadout(readied.point);
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        // Counted once the window is active: its activation changes the
        // colours the box draws with.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
        QApplication::processEvents();
        ASSERT_FALSE(readied.point->underMouse());
        style->panels = 0;
        // Three plays of the same ten points.
        for (int play = 0; play < 3; ++play)
            for (int i = 1; i <= 10; ++i) {
                readied.point->setText(QString::number(i));
                QApplication::processEvents();
            }
        EXPECT_EQ(style->panels, 0);
    }
    QApplication::setStyle(QStyleFactory::create(style->baseStyle()->name()));
}

TEST(PlayReadouts, NewCaptionAsksThePanelForNoLayout)
{
    QWidget top;
    top.setGeometry(0, 0, 420, 52);
    Bar readied(&top, 0);
    PlayReadout(readied.pos);
    PlayReadout(readied.time);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    QApplication::processEvents();
    LayoutRequests requests;
    readied.panel->installEventFilter(&requests);
    for (int i = 1; i <= 20; ++i) {
        readied.pos->setText(QString::number(i * 11));
        readied.time->setText(QString::number(i * 1.37, 'f', 2));
        QApplication::processEvents();
    }
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(readied.pos->size(), QSize(40, 16));
    EXPECT_EQ(readied.time->size(), QSize(50, 16));
}

TEST(KeyMarks, PaintedBackLooksAsThePaletteBackAtEveryColour)
{
    QWidget top;
    top.setGeometry(0, 0, 420, 40);
    QFrame* plainRow = Panel(&top, QStringLiteral("plain"), {0, 0, 200, 40}, true);
    QFrame* paintedRow = Panel(&top, QStringLiteral("painted"), {210, 0, 200, 40}, true);
    std::vector<PieceLabel*> plain, painted;
    auto* first = new PieceLabel(paintedRow);
    first->setGeometry(4, 20, 6, 10);
    first->SetBackColor(QColor(255, 0, 0));
    first->SetPaintsBack(true);
    for (int i = 0; i < 20; ++i) {
        auto* a = new PieceLabel(plainRow);
        a->setGeometry(4 + 8 * i, 20, 6, 10);
        a->SetBackColor(QColor(255, 0, 0));
        plain.push_back(a);
        // The marks are made from the first one, as the viewer makes them.
        PieceLabel* b = i == 0 ? first : first->CloneHidden();
        b->setGeometry(4 + 8 * i, 20, 6, 10);
        b->show();
        EXPECT_TRUE(b->PaintsBack());
        painted.push_back(b);
    }
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    ASSERT_EQ(Shown(top).copy(210, 0, 200, 40), Shown(top).copy(0, 0, 200, 40));

    // The colours of a play: the mark left goes back to its state's colour,
    // the new point shows the current colour; also a mark given its own
    // colour again, a mark with a frame, and a caption on a mark.
    const QColor colours[] = {QColor(0, 255, 255), QColor(0, 0, 192), QColor(255, 0, 255),
                              QColor(255, 255, 0), QColor(255, 0, 0)};
    int palettes = 0;
    struct PaletteChanges : QObject {
        int* n;
        explicit PaletteChanges(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::PaletteChange)
                ++*n;
            return false;
        }
    } watch(&palettes);
    for (PieceLabel* m : painted)
        m->installEventFilter(&watch);
    for (int step = 0; step < 40; ++step) {
        const int i = (step * 7) % 20;
        const QColor& c = colours[step % 5];
        plain[i]->SetBackColor(c);
        painted[i]->SetBackColor(c);
        if (step == 20) {
            plain[i]->SetBorderStyle(1);
            painted[i]->SetBorderStyle(1);
        }
        if (step == 30) {
            plain[i]->setText(QStringLiteral("5"));
            painted[i]->setText(QStringLiteral("5"));
        }
        const QImage shown = Shown(top);
        ASSERT_EQ(shown.copy(210, 0, 200, 40), shown.copy(0, 0, 200, 40)) << step;
        EXPECT_EQ(painted[i]->BackColor(), c);
    }
    // A new colour is a repaint only: no palette change.
    EXPECT_EQ(palettes, 0);
}
