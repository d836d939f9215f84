/*
 * Turns clicks on the figure controls into changes of the shared tool state. Clearing and closing
 * both drop the tool through one helper, on the board gBoardForm holds at that moment.
 */
#include "board/ui/FigureBoard.h"

#include "board/BoardState.h"
#include "board/FigureTool.h"
#include "board/PitchToolState.h"
#include "board/ui/BoardForm.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "board/ui/PhotoControls.h"
#include "render/ui/PictureBox.h"

#include <QFrame>
#include <QPushButton>

namespace kv {

namespace {

void ClearToolOption()
{
    BoardForm* b = gBoardForm;
    // gFigureTool is the index of the option to untick, so this comes before ClearFigureTool; a
    // negative value means no option to untick.
    if (b && gFigureTool >= 0)
        SetOption(b->optZukei, gFigureTool, false);
    ClearFigureTool();
    if (b && b->linZukei)
        b->linZukei->hide();
}

}  // namespace

// Call once per board: a second call would make each click run its handler twice.
void ConnectFigureControls(BoardForm* b)
{
    if (!b)
        return;
    for (int i = 0; i <= 6; ++i) {
        if (QRadioButton* opt = b->optZukei.At(i)) {
            // toggled also fires on unticking, hence the checked test.
            QObject::connect(opt, &QRadioButton::toggled, opt, [i](bool checked) {
                if (checked && gControlSetByCode != 1)
                    BoardEvent([i] { FigureToolClick(static_cast<short>(i)); });
            });
        }
    }
    if (QPushButton* close = b->btnFraDraw.At(1))
        QObject::connect(close, &QPushButton::clicked, close, [] { BoardEvent([] { FigurePanelClose(); }); });
}

void FigureToolClick(short index)
{
    ChooseFigureTool(index);
}

void FigureFillClick(bool ticked)
{
    gFigureFill = ticked ? 1 : 0;
}

void FigureClearClick()
{
    ClearToolOption();
    BoardForm* b = gBoardForm;
    if (b && b->Picture1)
        RedrawPitch(b->Picture1->Canvas());
}

// Without a board the tool is still cleared; unlike FigureClearClick, no redraw is requested here.
void FigurePanelClose()
{
    ClearToolOption();
    BoardForm* b = gBoardForm;
    if (b && b->fraDraw)
        b->fraDraw->hide();
}

}  // namespace kv
