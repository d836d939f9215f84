/*
 * Works out where and when the stimuli of the vision tests appear. The player tests place
 * everything relative to one ViewField, so that is made first; their draws give player or cell
 * numbers, which the place functions turn into pixels. MovingBall keeps its own state, set by
 * Start and advanced by Tick until the time-out.
 */
#include "vision/VisionStimuli.h"

#include "platform/Clock.h"
#include "platform/Text.h"

namespace kv::vision {

ViewField MakeViewField(double cx, double cy, double w9, double h9, int sizeIndex)
{
    ViewField f;
    f.cx = cx;
    f.cy = cy;
    // The size index scales the field in fifteenths: with w9 = 900 the half width runs from 180 at
    // index 0 to 420 at index 4.
    f.hw = w9 / 15.0 * (sizeIndex + 3);
    f.hh = h9 / 15.0 * (sizeIndex + 3);
    f.x1 = cx - f.hw;
    f.x2 = cx + f.hw;
    f.y1 = cy - f.hh;
    f.y2 = cy + f.hh;
    f.gw = w9 / 68.0 * 7.32;
    f.gd = f.gw / 3.0;
    return f;
}

QPointF ChangePlayerPlace(const ViewField& f, int index)
{
    const double left = index % 2 == 0 ? f.x1 + 5 : f.x2 - 25;
    const int row = index / 2;
    const double top = row == 0 ? f.cy - 20 : row == 1 ? f.y1 : f.y2 - 40;
    return {left, top};
}

QPointF BlackPlayerPlace(const ViewField& f) { return {f.cx - 10, f.y1 - 20}; }
QPointF BrownPlayerPlace(const ViewField& f) { return {f.cx - 10, f.cy - 20}; }
QPointF BallPlace(const ViewField& f) { return {f.cx - 10, f.y2 - 20}; }

short DrawChangedPlayer(short previous)
{
    short a = short(RandomBelow(6));
    while (a == previous)
        a = short(RandomBelow(6));
    return a;
}

PlayerGroups DrawPlayerGroups()
{
    PlayerGroups g;
    std::array<bool, 26> left{};
    std::array<bool, 26> right{};
    g.sideDraw = short(RandomUpTo(2));
    g.groupSize = short(RandomBelow(4) + 2);
    const auto freeCell = [](std::array<bool, 26>& taken) {
        short c = short(RandomBelow(25) + 1);
        // At most 4 of the 25 cells are taken when this runs, so a free one can be found.
        while (taken[c])
            c = short(RandomBelow(25) + 1);
        taken[c] = true;
        return c;
    };
    for (int i = 0; i < g.groupSize; ++i) {
        g.leftCells[i] = freeCell(left);
        g.rightCells[i] = freeCell(right);
    }
    // The extra player: at most 25 draws; the last one stands even if taken.
    std::array<bool, 26>& side = g.extraRight() ? right : left;
    short c = 0;
    for (int draw = 0; draw < 25; ++draw) {
        c = short(RandomBelow(25) + 1);
        if (!side[c])
            break;
    }
    side[c] = true;
    g.extraCell = c;
    return g;
}

namespace {
// Cells 1 and 2 give column 0, 3 to 7 column 1, and so on up to 23 to 25 in column 5. With cell %
// 5 as the row, no two of the 25 cells share a place.
int Col(int cell) { return RoundToInt(cell / 5.0); }
int Row(int cell) { return cell % 5; }
}  // namespace

QPointF LeftCellPlace(const ViewField& f, int cell)
{
    return {f.x1 + 5 + (f.hw / 7.0) * Col(cell), f.y1 + (f.hh / 3.0) * Row(cell)};
}

QPointF RightCellPlace(const ViewField& f, int cell)
{
    return {f.x2 - (f.hw / 7.0) * Col(cell) - 25, f.y1 + (f.hh / 3.0) * Row(cell)};
}

int DrawWaitMs(short test)
{
    switch (test) {
    case kPlayerChange: return RoundToInt(Rnd() * 1000 + 500);
    case kPlayerCount: return RoundToInt(Rnd() * 500 + 700);
    default: return RoundToInt(Rnd() * 300 + 300);
    }
}

int MovingBall::FrameIntervalMs(double speed) { return RoundToInt(60.0 / speed); }

void MovingBall::Start(double speed, int stripWidth, int stripHeight, int ballWidth)
{
    m_interval = FrameIntervalMs(speed);
    m_elapsed = 0;
    m_ticks = 0;
    m_w = stripWidth;
    m_h = stripHeight;
    m_bw = ballWidth;
    m_lower = RoundToInt(m_h * 0.25);
    m_upper = RoundToInt(m_h * 0.75);
    m_y = RoundToInt(m_h / 2.0);
    m_x = 0;
    m_step = 5;
    m_scale = 0.05;
}

bool MovingBall::Tick()
{
    m_elapsed += m_interval;
    ++m_ticks;
    // The time-out tick is counted but draws nothing, so place and scale stay those of tick 93,
    // where the scale has reached 0.98.
    if (m_ticks >= kTimeOutTicks)
        return true;
    m_scale += 0.01;
    const int w = RoundToInt(m_bw * m_scale);
    m_x = RoundToInt((m_w - w) / 2.0);
    // The bounds are tested before the move, so the ball overshoots by one step: in a height of
    // 400 it turns at 305 and 95, not at 300 and 100.
    if (m_y < m_lower)
        m_step = 5;
    if (m_y > m_upper)
        m_step = -5;
    m_y += m_step;
    return false;
}

}  // namespace kv::vision
