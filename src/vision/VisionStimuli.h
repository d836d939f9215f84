#pragma once
// The stimuli of the vision tests without the window: the view field of the
// player-change and player-count tests, the random choice of each trial, the
// waits between trials and the moving ball's frame clock. All places are in
// the pixels of the stimulus picture.
#include <QPointF>

#include <array>

namespace kv::vision {

// The tests, as the sports-vision menu passes them in gExerciseType.
enum VisionTest : short { kPlayerChange = 0, kPlayerCount = 2, kMovingBall = 3 };

// The view field for a size index k (0 smallest .. 4 largest) in a picture
// whose centre is (cx, cy) and whose nine tenths are w9 x h9.
struct ViewField {
    double cx = 0, cy = 0;
    double hw = 0, hh = 0;  // half width and half height
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double gw = 0, gd = 0;  // goal box width and depth
};
ViewField MakeViewField(double cx, double cy, double w9, double h9, int sizeIndex);

// Top left of the six players around the centre (player-change test), of
// the black player, the brown centre player and the ball.
QPointF ChangePlayerPlace(const ViewField& f, int index);
QPointF BlackPlayerPlace(const ViewField& f);
QPointF BrownPlayerPlace(const ViewField& f);
QPointF BallPlace(const ViewField& f);

// The player that changes in the next trial: 0..5, never the previous one.
short DrawChangedPlayer(short previous);

// One trial of the player-count test: n players in each half and one extra
// in the half of the side draw (d 0 left, 1 or 2 right).
struct PlayerGroups {
    short sideDraw = 0;
    short groupSize = 0;
    std::array<short, 5> leftCells{};   // cells 1..25 of players 1..n
    std::array<short, 5> rightCells{};  // of players 11..10+n
    short extraCell = 0;                // the extra player's cell on its side
    bool extraRight() const { return sideDraw != 0; }
    short rightSide() const { return sideDraw == 0 ? 0 : 1; }
};
PlayerGroups DrawPlayerGroups();
// Top left of a player in cell c (1..25) of the left or the right half.
QPointF LeftCellPlace(const ViewField& f, int cell);
QPointF RightCellPlace(const ViewField& f, int cell);

// The wait before the next stimulus, in milliseconds.
int DrawWaitMs(short test);

// The moving ball: a frame clock of a fixed interval; a frame is drawn at
// every tick until the 94th, which ends the trial as a time-out.
class MovingBall {
public:
    static constexpr int kTimeOutTicks = 94;

    // Frame interval in milliseconds for a speed of 1..5.
    static int FrameIntervalMs(double speed);

    // A new trial in a strip w x h with a ball picture bw wide.
    void Start(double speed, int stripWidth, int stripHeight, int ballWidth);
    // One frame-clock tick; true when the trial has timed out (no frame then).
    bool Tick();

    int IntervalMs() const { return m_interval; }
    int Ticks() const { return m_ticks; }
    int ElapsedMs() const { return m_elapsed; }
    // The frame of the last tick.
    int X() const { return m_x; }
    int Y() const { return m_y; }
    double Scale() const { return m_scale; }
    int LowerBound() const { return m_lower; }
    int UpperBound() const { return m_upper; }

private:
    int m_interval = 60;
    int m_elapsed = 0;
    int m_ticks = 0;
    int m_w = 0, m_h = 0, m_bw = 0;
    int m_lower = 0, m_upper = 0;
    int m_x = 0, m_y = 0;
    int m_step = 5;
    double m_scale = 0.05;
};

}  // namespace kv::vision
