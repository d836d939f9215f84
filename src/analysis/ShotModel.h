#pragma once
// Shot flight and keeper model of the shot analysis. One shot is computed in
// steps of 0.01 s of simulated time: the ball loses a share of its horizontal
// speed every step, rises and falls under gravity and bounces; two keepers
// react, one screened by a team-mate of the kicker (he starts once the ball
// has become visible plus his reaction delay) and one free (reaction delay
// alone). The window drives the clock and draws what a step reports.
#include <QString>

#include <array>
#include <vector>

namespace analysis {

// Side-view mapping: x = kGoalX + metres from the goal line * kPixPerMetre,
// y = view height - height in metres * kPixPerMetre.
inline constexpr double kGoalX = 100.0;
inline constexpr double kPixPerMetre = 20.0;
inline constexpr double kGravity = 9.797;
inline constexpr double kGroundHeight = 0.11;   // ball centre at ground contact (m)
inline constexpr double kScreenHeight = 1.7;    // screen player's height (m)
inline constexpr double kEndSpeed = 0.5;        // a shot ends below this horizontal speed (m/s)
inline constexpr double kTick = 0.01;           // simulated seconds per clock tick
inline constexpr double kPi = 3.14159265358979;
inline constexpr int kShotRows = 5;

// Shot targets of the proposals.
enum class GoalTarget { Upper = 0, Middle = 1, Lower = 2 };

// The numbers read from the window's boxes (each the number written at the
// start of its text).
struct ShotInputs {
    double ballSpeedKmh = 0;   // speed of the shot row, km/h
    double ballAngleDeg = 0;   // launch angle of the shot row, degrees
    double speedDown = 0;      // 5 means 0.05 % of the horizontal speed lost per step
    double bndSpeed = 0;       // percent of the horizontal speed kept at a bounce
    double bndHeight = 0;      // percent of the rise kept at a bounce
    double gkDelay = 0;        // keeper's reaction delay, s
    double gkHundred = 0;      // keeper's 100 m time, s
    double gkDistance = 0;     // keeper's distance from the goal line, m
    double ballDistance = 0;   // ball distance from the goal line, m
    double screenDistance = 0; // screen player's distance from the goal line, m
};

// Pens of the traces: thick black while the ball is hidden (upper view only),
// thin in the row's colour while the keeper has not reacted, thick in the
// row's colour once he reacts.
enum class TracePen { HiddenBlack, RowThin, RowThick };

// The four results of a shot row, already formatted "###0.00".
struct ShotResults {
    QString time;      // time to the goal line
    QString gkTime;    // keeper's available defence time
    QString shut;      // delay caused by the screen
    QString defTime;   // defence time left after that delay
};

// A keeper's range bar in a strip and his picture in a view (pixels).
struct KeeperTrack {
    double barLeft = 0;
    double barWidth = 3;
    double pictureLeft = 0;
};

// Proposed speeds (km/h) and launch angles (degrees) of the five rows for a
// ball distance in whole metres and a target.
struct Proposals {
    std::array<int, kShotRows> speeds{};
    std::array<int, kShotRows> angles{};
};
Proposals ProposeSpeedsAngles(int distanceM, GoalTarget target);

// The keeper's 100 m time must be at least this for a shot to start.
inline constexpr double kMinGkHundred = 5.0;
inline bool GkSpeedAccepted(double gkHundred) { return gkHundred >= kMinGkHundred; }

// Positions of the upper ball marker's centre during the wedge pass: from
// the ball spot to the screen player in 3-pixel steps and back, ending on the
// spot. Empty when the screen player is not in front of the ball.
std::vector<double> KusabiPath(double ballStartX, float screenX);

class ShotModel {
public:
    explicit ShotModel(int viewHeight = 193) : viewHeight_(viewHeight) {}

    // Reads the inputs of one row and puts ball and keepers on their spots.
    void SetUp(const ShotInputs& in);
    // Places both keepers at their distance with a range of zero length.
    void PlaceKeepers(double gkDistance);
    // Resets the flight state for a new run (after SetUp).
    void Start();
    // Advances the simulated clock by one tick.
    void Tick() { clock_ += kTick; }
    // One step at the current clock; false when no tick has passed since the last.
    bool Step();
    // The end test of the run: ball centre past the goal line or speed too low.
    bool Finished() const { return ballX_ < kGoalX || horizSpeed_ < kEndSpeed; }
    // The run's first pass (before any tick) and its end test; then one tick,
    // its step and the end test per call of Advance. Both return true once
    // the run has ended.
    bool Begin() { Start(); Step(); return Finished(); }
    bool Advance() { Tick(); Step(); return Finished(); }
    // Stops the shot: the run ends at its next end test.
    void Stop() { horizSpeed_ = 0; }
    // The row's four results at the end of a run.
    ShotResults Results() const;

    // Puts the ball back on a spot at rest (the ball-distance box changed).
    void PlaceBall(double ballDistance);
    void SetScreen(double screenDistance) { screenX_ = float(screenDistance * kPixPerMetre + kGoalX); }

    // State read by the window and the tests.
    double Clock() const { return clock_; }
    double StepTime() const { return stepTime_; }
    double ScreenDelay() const { return screenDelay_; }
    double BallX() const { return ballX_; }
    double BallY() const { return ballY_; }
    double BallZ() const { return ballZ_; }
    double BallMarkLeft() const { return ballX_ - 3; }
    double BallMarkTop() const { return ballY_ - 3; }
    double BallStartX() const { return ballStartX_; }
    double HorizSpeed() const { return horizSpeed_; }
    double GkStep() const { return gkStep_; }
    double GkSpeed() const { return gkSpeed_; }
    double ShotSpeed() const { return shotSpeed_; }
    double ShotAngle() const { return shotAngle_; }
    float ScreenX() const { return screenX_; }
    int ViewHeight() const { return viewHeight_; }
    bool BallHidden() const { return ballHidden_; }
    int Bounces() const { return bounces_; }
    // 0 the screened keeper (upper view), 1 the free keeper (lower view).
    const KeeperTrack& Keeper(int view) const { return keepers_[view]; }
    // Pen with which the last step's point was plotted in a view (0 upper, 1 lower).
    TracePen PlotPen(int view) const { return plotPens_[view]; }

private:
    void MoveKeeper(KeeperTrack& k);

    int viewHeight_;
    double clock_ = 0;
    double stepTime_ = 0;
    double screenDelay_ = 0;
    double bounceTime_ = 0;
    double shotSpeed_ = 0;
    double shotAngle_ = 0;
    double speedDownRate_ = 0;
    double ballX_ = 0;
    double ballStartX_ = 0;
    double ballY_ = 0;
    double horizSpeed_ = 0;
    double liftSpeed_ = 0;
    bool inAir_ = false;
    float boundSpeedRate_ = 0;
    float boundHeightRate_ = 0;
    double gkDelay_ = 0;
    double gkSpeed_ = 0;
    double gkStep_ = 0;
    bool ballHidden_ = true;
    float screenX_ = 0;
    double prevStepTime_ = 0;
    double ballZ_ = 0;
    int bounces_ = 0;
    TracePen upperPen_ = TracePen::HiddenBlack;
    TracePen lowerPen_ = TracePen::RowThin;
    std::array<TracePen, 2> plotPens_{};
    std::array<KeeperTrack, 2> keepers_{};
};

}  // namespace analysis
