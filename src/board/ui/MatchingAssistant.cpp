#include "board/ui/MatchingAssistant.h"

#include "board/ui/BoardForm.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/PanelDrag.h"
#include "render/ui/PictureBox.h"

#include <QEvent>
#include <QPointer>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace kv {

namespace {

using controls::Button;
using controls::Label;
using controls::Panel;

QLabel* Bold(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A progress box: its back is a light colour telling the state of its
// place, its "済" black on it whatever the panel's captions are.
QLabel* Boxed(QWidget* parent, const QString& name, const QRect& r)
{
    QLabel* l = Label(parent, name, QString(), r);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    l->setPalette(p);
    return l;
}

// While the assistant is shown the bars it lies over are out of use
// (disabled) and come back with it. The assistant is dragged by its
// background.
//
// The watch is a child of the assistant and outlives the board part of its
// window: the window's destruction hides the assistant (a Hide event) after
// the board is gone. So it reads nothing of the board, only the widgets it
// was given, each through a guard that clears when the widget goes.
class AssistantWatch final : public QObject {
public:
    AssistantWatch(QWidget* panel, QWidget* pitch) : QObject(panel), m_panel(panel), m_pitch(pitch) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWidget* panel = m_panel.data();
        if (!panel || watched != panel)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            setBarsUnder(panel, false);
            return false;
        case QEvent::Hide:
            if (!panel->isHidden())
                return false;  // the form is hidden, not the assistant
            setBarsUnder(panel, true);
            return false;
        default:
            return FrameDragEvent(panel, event);
        }
    }

private:
    void setBarsUnder(QWidget* panel, bool on)
    {
        if (on) {
            for (const QPointer<QWidget>& bar : m_disabled)
                if (bar)
                    bar->setEnabled(true);
            m_disabled.clear();
            return;
        }
        QWidget* form = panel->parentWidget();
        if (!form)
            return;
        const QRect area = panel->geometry();
        QWidget* pitch = m_pitch.data();
        for (QObject* o : form->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == panel || w->isWindow() || w->isHidden() || !w->isEnabled())
                continue;
            if (pitch && (w == pitch || w->isAncestorOf(pitch)))
                continue;  // the pitch takes the clicks of the matching
            const QRect under = area & w->geometry();
            // A bar mostly under the assistant, or a control whose centre it covers.
            if (2 * under.width() * under.height() > w->width() * w->height() || area.contains(w->geometry().center())) {
                w->setEnabled(false);
                m_disabled.push_back(w);
            }
        }
    }

    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_pitch;
    std::vector<QPointer<QWidget>> m_disabled;
};

}  // namespace

void BuildMatchingAssistant(QWidget* form, BoardForm* b, const QRect& r)
{
    QFrame* panel = Panel(form, QStringLiteral("fraGazoFile"), r);
    b->fraGazoFile = panel;
    // The pitch is built before the assistant.
    panel->installEventFilter(new AssistantWatch(panel, b->Picture1));
    const int w = r.width();
    const int h = r.height();

    // Right: the heading, the progress of the four pairs (a box per pair
    // under its number, for the photo and for the pitch) and the buttons.
    const int blockLeft = w - 380;
    Bold(Label(panel, QStringLiteral("lblGazoFileHead"), QStringLiteral("画像とピッチの対応作業の補助画面"),
               {blockLeft, 2, 260, 18}));
    Label(panel, QStringLiteral("Label14"), QStringLiteral("画像とピッチの位置対応状況"), {blockLeft, 20, 240, 18});
    const QString places = QStringLiteral("対応箇所　① 　② 　③ 　④");
    QLabel* header = Label(panel, QStringLiteral("Label33"), places, {blockLeft, 38, 240, 18});
    b->lblGazo.Load(0, Label(panel, QStringLiteral("lblGazo_0"), QStringLiteral("画像"), {blockLeft, 58, 60, 20}));
    b->lblPitch.Load(0, Label(panel, QStringLiteral("lblPitch_0"), QStringLiteral("ピッチ"), {blockLeft, 80, 60, 20}));
    const QFontMetrics fm = header->fontMetrics();
    for (int k = 1; k <= 4; ++k) {
        const int at = places.indexOf(QChar(0x2460 + k - 1));
        const int centre = blockLeft + fm.horizontalAdvance(places.left(at)) + fm.horizontalAdvance(places.mid(at, 1)) / 2;
        b->lblGazo.Load(k, Boxed(panel, QStringLiteral("lblGazo_%1").arg(k), {centre - 13, 58, 26, 20}));
        b->lblPitch.Load(k, Boxed(panel, QStringLiteral("lblPitch_%1").arg(k), {centre - 13, 80, 26, 20}));
    }
    b->btnGazo.Load(4, Button(panel, QStringLiteral("btnGazo_4"), QStringLiteral("やり直し"), {w - 110, 24, 104, 28}));
    b->btnGazo.Load(5, Button(panel, QStringLiteral("btnGazo_5"), QStringLiteral("中止"), {w - 110, 60, 104, 28}));

    // Left: the whole procedure, and under it the next click.
    auto* steps = Label(panel, QStringLiteral("txtTaiou"), QString(), {4, 2, blockLeft - 12, h - 24});
    steps->setWordWrap(true);
    steps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    steps->setTextFormat(Qt::PlainText);
    QFont small = steps->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    steps->setFont(small);
    b->txtTaiou = steps;
    b->Label36 = Bold(Label(panel, QStringLiteral("Label36"), QStringLiteral("対応作業"), {4, h - 21, 64, 18}));
    b->lblSagyo = Bold(Label(panel, QStringLiteral("lblSagyo"), QString(), {70, h - 21, blockLeft - 78, 19}));
}

}  // namespace kv
