/*
 * Turns shot inputs in metres, seconds and km/h into pixel positions for a side view and into
 * result times; it draws nothing itself. SetUp converts one row of inputs into speeds, rates and
 * start positions, and Start then resets the flight, taking its lift speed from SetUp. Step works
 * at the clock set by Tick: it moves the ball, then handles bounce and pens, and lastly the two
 * keepers. Results reads the times left by the last step.
 */
#include "analysis/ShotModel.h"

#include "platform/Text.h"

#include <cmath>

namespace analysis {

namespace {

// Launch angles (degrees) by distance band and target, rows 0..4.
constexpr int kAngles[4][3][kShotRows] = {
    {{28, 22, 18, 17, 16}, {22, 16, 13, 11, 10}, {16, 11, 8, 6, 5}},    // below 15 m
    {{31, 22, 18, 15, 13}, {27, 19, 14, 12, 10}, {24, 17, 13, 10, 8}},  // 15 to 24 m
    {{33, 24, 19, 16, 14}, {30, 21, 16, 13, 11}, {28, 19, 15, 12, 10}}, // 25 to 34 m
    {{33, 24, 19, 16, 14}, {30, 22, 17, 14, 12}, {29, 21, 16, 13, 11}}, // 35 m and more
};

// Each limit belongs to the band above it: 14 gives 0, 15 gives 1, 35 gives 3.
int DistanceBand(int d) {
    if (d < 15) return 0;
    if (d < 25) return 1;
    if (d < 35) return 2;
    return 3;
}

}  // namespace

// For 20 m and Middle the speeds are 60, 70, 80, 90, 100 and the angles 27, 19, 14, 12, 10: the
// faster the shot, the flatter.
Proposals ProposeSpeedsAngles(int distanceM, GoalTarget target) {
    Proposals p;
    const int band = DistanceBand(distanceM);
    const int t = static_cast<int>(target);
    for (int k = 0; k < kShotRows; ++k) {
        p.speeds[k] = distanceM + 40 + 10 * k;
        p.angles[k] = kAngles[band][t][k];
    }
    return p;
}

std::vector<double> KusabiPath(double ballStartX, float screenX)
{
    std::vector<double> path;
    double x = ballStartX;
    if (!(float(x) > screenX))
        return path;
    // Bounded: each pass moves 3 pixels towards a point it stops within 1 pixel of.
    long long n = 0;
    // At least one step is made each way. From 500 with the screen at 490 the path runs 497, 494,
    // 491, 488, then 491, 494, 497, 500 and the closing 500.
    do {
        x -= 3;
        n = kv::RoundHalfEven(x - screenX);
        path.push_back(x);
    } while (n >= 1);
    do {
        x += 3;
        n = kv::RoundHalfEven(ballStartX - x);
        path.push_back(x);
    } while (n >= 1);
    path.push_back(ballStartX);
    return path;
}

void ShotModel::SetUp(const ShotInputs& in) {
    shotSpeed_ = in.ballSpeedKmh / 3.6;
    shotAngle_ = in.ballAngleDeg / 180.0 * kPi;
    speedDownRate_ = in.speedDown / 10000.0;
    boundSpeedRate_ = float(in.bndSpeed / 100.0);
    boundHeightRate_ = float(in.bndHeight / 100.0);
    gkDelay_ = in.gkDelay;
    // A zero time leaves the keeper without speed; no shot starts with it.
    gkSpeed_ = in.gkHundred != 0 ? 100.0 / in.gkHundred : 0.0;
    // Pixels per step of 0.01 s: 100 m in 12.5 s is 8 m/s, so 1.6 pixels.
    gkStep_ = gkSpeed_ / 100.0 * kPixPerMetre;
    ballStartX_ = in.ballDistance * kPixPerMetre + kGoalX;
    ballX_ = ballStartX_;
    ballY_ = viewHeight_ - 3;
    horizSpeed_ = std::cos(shotAngle_) * shotSpeed_;
    SetScreen(in.screenDistance);
    PlaceKeepers(in.gkDistance);
}

void ShotModel::PlaceKeepers(double gkDistance) {
    const double x = gkDistance * kPixPerMetre + kGoalX;
    for (KeeperTrack& k : keepers_) {
        k.barLeft = x;
        k.barWidth = 3;
        k.pictureLeft = x;
    }
}

void ShotModel::PlaceBall(double ballDistance) {
    ballX_ = ballDistance * kPixPerMetre + kGoalX;
    ballY_ = viewHeight_ - 3;
}

void ShotModel::Start() {
    ballHidden_ = true;
    liftSpeed_ = shotSpeed_;
    ballZ_ = 0;
    prevStepTime_ = 0;
    clock_ = 0;
    stepTime_ = 0;
    bounceTime_ = 0;
    screenDelay_ = 0;
    inAir_ = false;
    bounces_ = 0;
    upperPen_ = TracePen::HiddenBlack;
    lowerPen_ = TracePen::RowThin;
    plotPens_ = {upperPen_, lowerPen_};
}

bool ShotModel::Step() {
    // Start sets both times to 0, so nothing moves before the first Tick.
    if (stepTime_ >= clock_) return false;
    const double t = clock_;
    stepTime_ = t;
    const double sinceBounce = t - bounceTime_;
    const double dt = t - prevStepTime_;
    prevStepTime_ = t;

    horizSpeed_ = (1 - speedDownRate_) * horizSpeed_;
    ballZ_ = std::sin(shotAngle_) * liftSpeed_ * sinceBounce - kGravity * sinceBounce * sinceBounce / 2;
    ballX_ = ballX_ - dt * horizSpeed_ * kPixPerMetre;

    // inAir_ keeps the launch, which begins at height 0, from counting as a bounce. A bounce
    // restarts the height curve at t with a reduced lift speed.
    if (inAir_ && ballZ_ <= kGroundHeight) {
        inAir_ = false;
        liftSpeed_ = liftSpeed_ * boundHeightRate_;
        bounceTime_ = t;
        horizSpeed_ = horizSpeed_ * boundSpeedRate_;
        ++bounces_;
    }
    if (ballZ_ > kGroundHeight) inAir_ = true;

    if (ballHidden_) {
        // Follows the clock while the ball is hidden and freezes at the step that reveals it.
        screenDelay_ = t;
        if (float(ballX_) < screenX_ || ballZ_ > kScreenHeight) {
            ballHidden_ = false;
            upperPen_ = TracePen::RowThin;
        }
    }

    ballY_ = viewHeight_ - kPixPerMetre * ballZ_;
    // Copied before the keeper tests, so a thickened pen shows from the next step on.
    plotPens_ = {upperPen_, lowerPen_};

    if (screenDelay_ + gkDelay_ < t) {
        upperPen_ = TracePen::RowThick;
        MoveKeeper(keepers_[0]);
    }
    if (t > gkDelay_) {
        lowerPen_ = TracePen::RowThick;
        MoveKeeper(keepers_[1]);
    }
    return true;
}

void ShotModel::MoveKeeper(KeeperTrack& k) {
    // The bar's right end stays put while its left end advances; the picture stops short of the
    // goal line.
    if (BallMarkLeft() > k.barLeft) {
        k.barLeft -= gkStep_;
        k.barWidth += gkStep_;
        if (k.barLeft > kGoalX) k.pictureLeft = k.barLeft;
    }
}

ShotResults ShotModel::Results() const {
    ShotResults r;
    const QString pattern = QStringLiteral("###0.00");
    r.time = kv::FormatFixed(stepTime_, pattern);
    // An end at 1.20 s with a reaction delay of 0.30 and a screen delay of 0.50 gives 0.90, 0.50
    // and 0.40. A screen delay above 0.90 is cut to 0.90, leaving 0.
    float g = float(stepTime_ - gkDelay_);
    if (g < 0) g = 0;
    double delay = screenDelay_;
    if (float(delay) > g) delay = g;
    r.gkTime = kv::FormatFixed(g, pattern);
    r.shut = kv::FormatFixed(delay, pattern);
    double left = g - delay;
    if (left < 0) left = 0;
    r.defTime = kv::FormatFixed(left, pattern);
    return r;
}

}  // namespace analysis
