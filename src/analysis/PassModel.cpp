/*
 * Turns the input texts, piece positions and pitch scale into the timing and geometry of one pass
 * in five cases, then works out how far each opponent gets toward the ball. ReadPassInputs fills
 * the speeds and delays, ComputePassCases derives the cases from them, and ShowDangerCase copies
 * one case into the working set that the scans and frame methods read. A change of input therefore
 * has to pass through these steps in that order before a scan or frame is asked for. The scans and
 * frames share gPassFraction, BallNowX and BallNowY as scratch state, so each run overwrites what
 * the last one left there.
 */
#include "analysis/PassModel.h"

#include "platform/Text.h"

#include <cmath>

namespace kv {

namespace {

// Every number read from an input box is kept inside this magnitude, so no
// later product or quotient can overflow or turn into NaN.
constexpr double kReadLimit = 1.0e6;

// Infinity and NaN become 0 rather than the limit, while a finite number too large is cut to it:
// 2e9 reads as 1e6 and -2e9 as -1e6.
double ReadNumber(const QString& text)
{
    const double v = Val(text);
    if (!std::isfinite(v))
        return 0.0;
    if (v > kReadLimit)
        return kReadLimit;
    if (v < -kReadLimit)
        return -kReadLimit;
    return v;
}

// Opponent speed in m/s from a 100 m time; a time of 0 gives no speed.
float SpeedFrom100m(double seconds)
{
    // Only an exact 0 is caught here. A negative time gives a negative speed, which RadiusOf turns
    // into a radius of 0 when the run time is positive.
    if (seconds == 0.0)
        return 0.0f;
    return float(100.0 / seconds);
}

// Pass time of a distance at a speed: at least 0.1 s, at most the cap. A ball
// that does not move forward (speed 0 or below) takes the minimum, as a
// negative speed does by the formula.
float PassTimeOf(double distance, float speed)
{
    // Written as a negation so that a NaN speed also takes the minimum. For example, 20 m at 13.89
    // m/s gives 1.44 s.
    if (!(speed > 0.0f))
        return 0.1f;
    float t = float(distance / speed);
    // The negated test also catches NaN and a negative distance, which arises when the approach is
    // longer than the pass. Callers divide by the result and rely on it never being 0.
    if (!(t >= 0.1f))
        t = 0.1f;
    if (t > kMaxCaseTime)
        t = kMaxCaseTime;
    return t;
}

// Metres an opponent covers between the end of his delay and the ball's arrival. A delay longer
// than the pass would give a negative run, so the radius becomes 0: 1.44 s less 0.3 s at 7.14 m/s
// is about 8.1 m, while a delay of 2 s leaves none.
float RadiusOf(float passTime, float delay, float speed)
{
    const float run = passTime - delay;
    const float r = run * speed;
    return r < 0.0f || !std::isfinite(r) ? 0.0f : r;
}

// How many steps a scan to endTime takes at most (the loop ends after the
// step in which t reaches endTime).
int MaxSteps(double endTime, double step)
{
    // The cap also replaces a NaN end time, so the conversion to int below stays in range. The two
    // spare steps allow for rounding: an end of 1.0 s at 0.01 s gives 102, though the loop
    // normally leaves earlier by its own time test.
    double end = endTime;
    if (!(end <= kMaxCaseTime))
        end = kMaxCaseTime;
    if (end < 0.0)
        end = 0.0;
    return int(std::ceil(end / step)) + 2;
}

}  // namespace

// Until a scan has run, opponents face the receiver, because zeros in these arrays would count as
// a real target at the top left corner.
PassModel::PassModel()
{
    for (int k = 1; k <= 4; ++k) {
        OppTargetX[k] = kNoTarget;
        OppTargetY[k] = kNoTarget;
    }
}

void PassModel::ReadPassInputs(const PassInputTexts& in)
{
    // Both speeds stay in km/h until the label is written and only then become m/s. With the
    // default texts, 50 plus 10 shows 60 and is stored as about 16.67 m/s.
    BallSpeed = float(ReadNumber(in.data[0]));
    BallSpeedVaried = BallSpeed + float(ReadNumber(in.ballSpeed));
    Labels.BallSpeed = SingleToText(BallSpeedVaried);
    BallSpeed = float(BallSpeed / 3.6);
    BallSpeedVaried = float(BallSpeedVaried / 3.6);

    Approach = float(ReadNumber(in.data[1]));
    ApproachVaried = double(Approach) + ReadNumber(in.come);
    Labels.Come = FormatFixed(ApproachVaried, QStringLiteral("##0.0"));

    ReactDelay = float(ReadNumber(in.data[2]));
    ReactDelayVaried = ReactDelay + float(ReadNumber(in.actionDelay));
    Labels.ActionDelay = FormatFixed(ReactDelayVaried, QStringLiteral("##0.0"));

    // The variation is added to the 100 m time, not to the speed, so a negative entry makes the
    // opponents faster: 14 s with -2 gives 12 s, or 7.14 against 8.33 m/s.
    const double time100 = ReadNumber(in.data[3]);
    OppSpeed = SpeedFrom100m(time100);
    Labels.PlayerSpeed = SingleToText(float(time100 + ReadNumber(in.playerSpeed)));
    // Read back from the label text, so the speed follows the digits shown. The label has to be
    // filled first.
    OppSpeedVaried = SpeedFrom100m(ReadNumber(Labels.PlayerSpeed));
}

void PassModel::ComputePassCases()
{
    const PointXY B = PiecePos[kPassBall];
    const PointXY R = PiecePos[kPassReceiver];
    const float s = Scale;
    const float dx = R.x - B.x;
    const float dy = R.y - B.y;
    const QString radiusFmt = QStringLiteral("###0.0");
    const QString timeFmt = QStringLiteral("###0.00");

    // 1. Pass length, never below 0.1 m.
    PassLength = s > 0.0f ? float(std::sqrt(double(dx) * dx + double(dy) * dy) / s) : 0.0f;
    // Every share and vector below divides by PassLength, so ball and receiver on the same spot,
    // or a scale of 0, must not leave it at 0.
    if (!(PassLength >= 0.1f))
        PassLength = 0.1f;
    Labels.Len = FormatFixed(PassLength, QStringLiteral("##0.0"));

    // 2.-3. Base pass time, the ball's travel and the receiver's approach.
    PassDistance = PassLength - Approach;
    // PassDistance turns negative when the approach exceeds the pass length. The time is then the
    // 0.1 s minimum and the ball vector points away from the receiver.
    PassTime[0] = PassTimeOf(PassDistance, BallSpeed);
    Labels.PassTime[0] = FormatFixed(PassTime[0], timeFmt);
    BallVecX = dx / PassLength * PassDistance;
    BallVecY = dy / PassLength * PassDistance;
    // The X part is signed toward the ball but the Y part away from it. CalcFramePositions adds
    // the one and subtracts the other, so a change of sign here needs the matching change there.
    RecvApproachX = (B.x - R.x) / PassLength * Approach;
    RecvApproachY = dy / PassLength * Approach;

    // Stores one case's radius in its three forms: label text in metres, legend size at a fixed 5
    // px per metre, and pixels at the pitch scale. A radius of 2.4 m gives a legend value of 12 at
    // any scale.
    auto setRadius = [&](int c, float radius) {
        DangerRadius[c] = radius;
        Labels.BrLen[c] = FormatFixed(radius, radiusFmt);
        const float d5 = radius * 5.0f;
        LegendHalf[c] = RoundToInt(d5);
        DangerRadiusPx[c] = s * radius;
    };
    auto along = [&](double share) {
        return PointXY{float(B.x + dx * share), float(B.y + dy * share)};
    };

    // 4.-6. Base danger radius, apex and centre.
    setRadius(0, RadiusOf(PassTime[0], ReactDelay, OppSpeed));
    // The delay as a share of the pass time, taken along the line from ball to receiver: 0.3 s of
    // a 1.5 s pass puts the apex one fifth of the way. PassTimeOf's minimum keeps the divisor
    // above 0.
    const float apexShare = ReactDelay / PassTime[0];
    DangerApex[0] = PointXY{B.x + dx * apexShare, B.y + dy * apexShare};
    DangerApex[1] = DangerApex[2] = DangerApex[3] = DangerApex[0];
    const float centreShare = PassDistance / PassLength;
    DangerCentre[0] = PointXY{B.x + dx * centreShare, B.y + dy * centreShare};
    DangerCentre[1] = DangerCentre[2] = DangerCentre[4] = DangerCentre[0];

    // 7. Case 1: the varied ball speed.
    PassTime[1] = PassTimeOf(PassDistance, BallSpeedVaried);
    Labels.PassTime[1] = FormatFixed(PassTime[1], timeFmt);
    setRadius(1, RadiusOf(PassTime[1], ReactDelay, OppSpeed));

    // 8. Case 3: the varied approach.
    PassDistance3 = double(PassLength) - ApproachVaried;
    PassTime[3] = PassTimeOf(PassDistance3, BallSpeed);
    Labels.PassTime[2] = FormatFixed(PassTime[3], timeFmt);
    BallVec3X = float(dx / PassLength * PassDistance3);
    BallVec3Y = float(dy / PassLength * PassDistance3);
    RecvApproach3X = float((B.x - R.x) / PassLength * ApproachVaried);
    RecvApproach3Y = float(dy / PassLength * ApproachVaried);
    setRadius(3, RadiusOf(PassTime[3], ReactDelay, OppSpeed));
    DangerCentre[3] = along(PassDistance3 / PassLength);

    // 9. Case 4: the varied reaction delay.
    PassTime[4] = PassTime[0];
    setRadius(4, RadiusOf(PassTime[0], ReactDelayVaried, OppSpeed));
    const float apex4Share = ReactDelayVaried / PassTime[0];
    DangerApex[4] = PointXY{B.x + dx * apex4Share, B.y + dy * apex4Share};

    // 10. Case 2: the varied opponents' speed.
    PassTime[2] = PassTime[0];
    setRadius(2, RadiusOf(PassTime[0], ReactDelay, OppSpeedVaried));

    // 11.
    ShowDangerCase(CaseNo);
}

void PassModel::ShowDangerCase(int k)
{
    // An index outside the cases leaves the previous working set in place, which also keeps the
    // PassTime access within the array.
    if (k < 0 || k > 4)
        return;
    CaseTime = PassTime[k];
    CaseDelay = k == 4 ? ReactDelayVaried : ReactDelay;
    CaseOppSpeed = k == 2 ? OppSpeedVaried : OppSpeed;
    CaseRecvApproachX = k == 3 ? RecvApproach3X : RecvApproachX;
    CaseRecvApproachY = k == 3 ? RecvApproach3Y : RecvApproachY;
    CaseBallVecX = k == 3 ? BallVec3X : BallVecX;
    CaseBallVecY = k == 3 ? BallVec3Y : BallVecY;
    // Hundredths of a second, so 1.44 s gives 144; the cap on pass times holds this to 10000.
    SliderMax = RoundToInt(double(CaseTime) * 100.0);
    const int track = SliderWidthTwips - 340;
    // Hundredths of a second per twip of usable track. A slider too narrow to leave any track
    // gives 0 instead of a division by zero or a negative scale.
    gSliderScale = track > 0 ? double(SliderMax) / track : 0.0;
}

void PassModel::ComputeCasesAndTargets()
{
    ComputePassCases();
    ScanAllOpponents();
}

// Uses the working set, so ShowDangerCase must have loaded a case first; with CaseTime still 0 the
// pass fraction would be a division by zero.
void PassModel::ScanAllOpponents()
{
    for (int code = 3; code <= 6; ++code)
        ScanOpponentTarget(code);
}

// Steps the ball through the pass in hundredths of a second and keeps the point where it comes
// nearest to the opponent. A ticked opponent stops the search early, at the first such point he
// can reach in time. If the delay lasts the whole pass, no step counts and the target stays
// kNoTarget, so he faces the receiver.
void PassModel::ScanOpponentTarget(int code)
{
    if (code < 3 || code > 6)
        return;
    const int k = code - 2;
    const PointXY B = PiecePos[kPassBall];
    const float ox = float(RoundHalfEven(PiecePos[code].x));
    const float oy = float(RoundHalfEven(PiecePos[code].y));
    const float s = Scale;
    float best = 100000.0f;
    float dirX = 0.0f, dirY = 0.0f;
    float targetX = kNoTarget, targetY = kNoTarget;
    const int maxSteps = MaxSteps(CaseTime, 0.01);
    for (int n = 1; n <= maxSteps; ++n) {
        // Computed from the step number rather than summed up, so rounding errors do not pile up
        // over a long scan.
        const float t = float(n * 0.01);
        if (t - CaseDelay > 0.0f) {
            gPassFraction = double(t) / CaseTime;
            BallNowX = float(B.x + CaseBallVecX * gPassFraction);
            BallNowY = float(B.y + CaseBallVecY * gPassFraction);
            const float ddx = BallNowX - ox;
            const float ddy = BallNowY - oy;
            const float d = float(std::sqrt(double(ddx) * ddx + double(ddy) * ddy));
            // Equality counts, so of two equally near moments the later one wins.
            if (d <= best) {
                best = d;
                // Run time after the delay, times speed, in pixels. With a 0.3 s delay, 7.14 m/s
                // and 10 px per metre, a ball 40 px away is out of reach at 0.8 s (35.7 px) but
                // within it at 0.9 s (42.8 px).
                const float reach = (t - CaseDelay) * CaseOppSpeed * s;
                // The ball exactly on the opponent's centre has no direction.
                dirX = d > 0.0f ? ddx / d : 0.0f;
                dirY = d > 0.0f ? ddy / d : 0.0f;
                targetX = float(RoundHalfEven(ox + d * dirX));
                targetY = float(RoundHalfEven(oy + d * dirY));
                if (Opp[k].Active != 0 && d <= reach)
                    break;
            }
        }
        if (t >= CaseTime)
            break;
    }
    OppTargetX[k] = targetX;
    OppTargetY[k] = targetY;
    Opp[k].DirX = dirX;
    Opp[k].DirY = dirY;
}

namespace {

// Follows the ball along a pass of passTime seconds by (vecX, vecY) over maxSteps
// steps (timeAt(n) the time of step n) until endTime, and gives each opponent,
// in its reach field, the distance it runs at speed after delay up to the moment
// the ball passes nearest to it.
template <typename TimeAt>
void ScanOppReach(PassModel& m, double endTime, int maxSteps, TimeAt timeAt, float delay, float passTime,
                  float vecX, float vecY, float speed, float OppState::*reach)
{
    // Unlike ScanOpponentTarget, this uses the unrounded centres, takes all four opponents in one
    // pass and does not stop at an interception.
    const PointXY B = m.PiecePos[kPassBall];
    float closest[5] = {0.0f, 10000.0f, 10000.0f, 10000.0f, 10000.0f};
    const float end = float(endTime);
    for (int n = 1; n <= maxSteps; ++n) {
        const float t = timeAt(n);
        if (t - delay > 0.0f) {
            m.gPassFraction = double(t) / passTime;
            m.BallNowX = float(B.x + vecX * m.gPassFraction);
            m.BallNowY = float(B.y + vecY * m.gPassFraction);
            for (int k = 1; k <= 4; ++k) {
                const PointXY O = m.PiecePos[k + 2];
                const float ddx = m.BallNowX - O.x, ddy = m.BallNowY - O.y;
                const float d = float(std::sqrt(double(ddx) * ddx + double(ddy) * ddy));
                if (d <= closest[k]) {
                    closest[k] = d;
                    // Overwritten at each nearer step, so the value left belongs to the nearest
                    // moment. If no step gets past the delay, the field keeps its earlier value.
                    m.Opp[k].*reach = (t - delay) * speed * m.Scale;
                }
            }
        }
        if (t >= end)
            break;
    }
}

}  // namespace

// Works from the base case's own fields, whichever case is shown, and writes ReachBase only.
void PassModel::TimeBallReachCalc1(double endTime)
{
    ScanOppReach(*this, endTime, MaxSteps(endTime, 0.01), [](int n) { return float(n * 0.01); }, ReactDelay,
                 PassTime[0], BallVecX, BallVecY, OppSpeed, &OppState::ReachBase);
}

void PassModel::TimeBallReachCalc2(double endTime, float step)
{
    // The lower bound keeps the number of steps limited to about 10000, and its negated test also
    // catches NaN.
    if (step > 0.2f)
        step = 0.2f;
    else if (!(step >= 0.01f))
        step = 0.01f;
    ScanOppReach(*this, endTime, MaxSteps(endTime, step), [step](int n) { return float(n) * step; }, CaseDelay,
                 CaseTime, CaseBallVecX, CaseBallVecY, CaseOppSpeed, &OppState::ReachCase);
}

void PassModel::RunReachScans()
{
    TimeBallReachCalc1(PassTime[0]);
    // A CaseNo outside the cases falls back to the base time instead of reading past the array.
    TimeBallReachCalc2(PassTime[CaseNo >= 0 && CaseNo <= 4 ? CaseNo : 0], 0.01f);
}

void PassModel::RecomputePassAnalysis(int changedCase, const PassInputTexts& in)
{
    ReadPassInputs(in);
    ComputePassCases();
    // The targets depend on the case shown, so a change to another variation can keep them.
    // Changed case 0 stands for a change that affects them whatever is shown. ComputePassCases has
    // by now reloaded the working set that the scan reads.
    if (changedCase == 0 || changedCase == CaseNo)
        ScanAllOpponents();
    RunReachScans();
}

void PassModel::ManualFrame(int sliderValue)
{
    // Cleared first because the scan at the end writes nothing until the delay has run out, and
    // reaches from a later slider position would otherwise remain.
    for (int k = 1; k <= 4; ++k)
        Opp[k].ReachCase = 0.0f;
    if (sliderValue < 0)
        sliderValue = 0;
    if (sliderValue > SliderMax)
        sliderValue = SliderMax;
    const int c = CaseNo >= 0 && CaseNo <= 4 ? CaseNo : 0;
    gAnimElapsed = sliderValue / 100.0;
    // Taken from the slider and not from CaseTime, so the last position gives exactly 1 even when
    // SliderMax was rounded. With SliderMax 144, position 72 means 0.72 s, a fraction of 0.5 and,
    // after a 0.3 s delay, 0.42 s of running.
    gPassFraction = SliderMax > 0 ? double(sliderValue) / SliderMax : 0.0;
    gAnimRunTime = gAnimElapsed - CaseDelay;
    if (gAnimRunTime < 0.0)
        gAnimRunTime = 0.0;
    float reach = float(CaseOppSpeed * gAnimRunTime * Scale);
    if (!(reach >= 0.1f))
        reach = 0.1f;
    ReachRadiusPx[c] = reach;
    // Must precede the scan, which moves gPassFraction and BallNowX/Y through its own steps;
    // FrameBallX/Y keep the ball of this frame.
    CalcFramePositions();
    TimeBallReachCalc2(gAnimElapsed, 0.01f);
}

void PassModel::CalcFramePositions()
{
    const PointXY B = PiecePos[kPassBall];
    const PointXY R = PiecePos[kPassReceiver];
    FrameBallX = BallNowX = float(B.x + CaseBallVecX * gPassFraction);
    FrameBallY = BallNowY = float(B.y + CaseBallVecY * gPassFraction);
    // The receiver runs toward the ball: X added, Y subtracted.
    ReceiverNowX = float(RoundHalfEven(R.x + CaseRecvApproachX * gPassFraction));
    ReceiverNowY = float(RoundHalfEven(R.y - CaseRecvApproachY * gPassFraction));
}

// Needs DirX and DirY from ScanOpponentTarget and a current ReachCase. A centre at x 200 with DirX
// 0.6 and a reach of 30 px gives 218.
void PassModel::OpponentRunPoint(int k)
{
    if (k < 1 || k > 4)
        return;
    OppState& o = Opp[k];
    const PointXY c = PiecePos[k + 2];
    // The bounds are those of short, the type of NowX and NowY.
    o.NowX = short(RoundInRange(double(o.DirX) * o.ReachCase + c.x, -32768, 32767));
    o.NowY = short(RoundInRange(double(o.DirY) * o.ReachCase + c.y, -32768, 32767));
}

void PassModel::StartAutoFrames()
{
    for (int k = 1; k <= 4; ++k) {
        Opp[k].ReachBase = 0.0f;
        Opp[k].ReachCase = 0.0f;
        // The frames only step an opponent while the ball is no farther than Closest, so this must
        // start large; at its initial 0 he would hardly ever move.
        Opp[k].Closest = 10000.0f;
    }
    gAnimElapsed = 0.0;
    gAnimRunTime = 0.0;
}

PassModel::AutoFrame PassModel::AutoAnimationFrame(int ticks, double pointSeconds)
{
    AutoFrame f;
    // Time comes from the tick count, so each frame stands on its own, but Closest carries over
    // from frame to frame. Frames therefore have to run forward in time after StartAutoFrames.
    gAnimElapsed = ticks * pointSeconds;
    gPassFraction = CaseTime > 0.0f ? gAnimElapsed / CaseTime : 0.0;
    gAnimRunTime = gAnimElapsed - CaseDelay;
    if (gAnimRunTime < 0.0)
        gAnimRunTime = 0.0;
    float reach = float(CaseOppSpeed * gAnimRunTime * Scale);
    if (!(reach >= 0.1f))
        reach = 0.1f;
    // Element 0 holds the radius whichever case is shown, and the interception test below reads it
    // from there.
    ReachRadiusPx[0] = reach;
    CalcFramePositions();
    if (!(gAnimRunTime > 0.0))
        return f;
    for (int k = 1; k <= 4; ++k) {
        OppState& o = Opp[k];
        const PointXY c = PiecePos[k + 2];
        const float ddx = BallNowX - c.x, ddy = BallNowY - c.y;
        const float d = float(std::sqrt(double(ddx) * ddx + double(ddy) * ddy));
        // Once the ball moves away again, the opponent keeps the reaches and run point of his
        // nearest moment.
        if (!(d <= o.Closest))
            continue;
        o.Closest = d;
        o.ReachBase = float(OppSpeed * gAnimRunTime * Scale);
        o.ReachCase = float(CaseOppSpeed * gAnimRunTime * Scale);
        OpponentRunPoint(k);
        f.stepped[k] = true;
        // Compares this frame's distance with this frame's radius, and only for a ticked opponent;
        // the others still run but report nothing.
        if (o.Active != 0 && o.Closest <= ReachRadiusPx[0])
            f.intercepted = true;
    }
    return f;
}

namespace {

constexpr double kDragPi = 3.14159265358979;
constexpr double kBehind = 0.707;

}  // namespace

void PassModel::PlacePasserBehindBall()
{
    const PointXY ball = PiecePos[kPassBall];
    const PointXY receiver = PiecePos[kPassReceiver];
    // Angles count upward as positive while y grows downward, hence the opposite signs for x and y
    // below. With the receiver straight to the right the angle is 0, and an 11 px image puts the
    // passer 7.78 px left of the ball.
    const double a = AngleToPoint(ball.x, ball.y, receiver.x, receiver.y, receiver) * kDragPi / 180.0;
    PiecePos[kPassPasser].x = float(ball.x - PlayerImgW * kBehind * std::cos(a));
    PiecePos[kPassPasser].y = float(ball.y + PlayerImgH * kBehind * std::sin(a));
}

void PassModel::PlaceBallBeforePasser()
{
    const PointXY passer = PiecePos[kPassPasser];
    // Passing kNoTarget for both coordinates makes AngleToPoint aim at the receiver. With him
    // straight above, the angle is 90 and the ball lands 7.78 px above the passer.
    const double a = AngleToPoint(passer.x, passer.y, kNoTarget, kNoTarget, PiecePos[kPassReceiver]) * kDragPi / 180.0;
    PiecePos[kPassBall].x = float(passer.x + PlayerImgW * kBehind * std::cos(a));
    PiecePos[kPassBall].y = float(passer.y - PlayerImgH * kBehind * std::sin(a));
}

int PassModel::FacingIndex(int code) const
{
    // Opponents turn toward the target left by their last scan, so that scan must be repeated
    // after pieces move; team-mates and keeper follow the ball's current position directly.
    if (code >= 3 && code <= 6) {
        const int k = code - 2;
        return FacingFromAngle(AngleToPoint(PiecePos[code].x, PiecePos[code].y, OppTargetX[k],
                                            OppTargetY[k], PiecePos[kPassReceiver]));
    }
    if (code >= 7 && code <= 9)
        return FacingFromAngle(AngleToPoint(PiecePos[code].x, PiecePos[code].y,
                                            PiecePos[kPassBall].x, PiecePos[kPassBall].y,
                                            PiecePos[kPassReceiver]));
    return 0;
}

int PassModel::PasserFacingIndex() const
{
    // Measured from the ball, so the passer's own position has no influence on the image chosen.
    return PasserFacingFromAngle(AngleToPoint(PiecePos[kPassBall].x, PiecePos[kPassBall].y,
                                              PiecePos[kPassReceiver].x,
                                              PiecePos[kPassReceiver].y,
                                              PiecePos[kPassReceiver]));
}

int PassModel::ReceiverFacingIndex() const
{
    // Half a turn is 12 of the 24 images, so the receiver looks back along the pass: passer image
    // 5 gives 17, and 20 gives 32, which wraps to 8.
    int k2 = PasserFacingIndex() + 12;
    if (k2 > 24)
        k2 -= 24;
    return k2;
}

float AngleToPoint(float px, float py, float tx, float ty, PointXY receiver)
{
    // Each coordinate is replaced on its own. The exact comparison works because kNoTarget is
    // stored unchanged, never computed.
    if (tx == kNoTarget)
        tx = receiver.x;
    if (ty == kNoTarget)
        ty = receiver.y;
    tx = float(RoundHalfEven(tx));
    ty = float(RoundHalfEven(ty));
    // A vertical line would divide by zero below. Since y grows downward, a target with smaller y
    // is above, at 90 degrees; a target on the point itself gives 270.
    if (px == tx)
        return py > ty ? 90.0f : 270.0f;
    const double radToDeg = 180.0 / 3.14159265358979;
    // The arctangent covers only half a turn, so the quadrant is restored from the side the target
    // lies on. From (0, 0), the target (10, -10) gives 45, (-10, -10) gives -45 + 180 = 135, and
    // (10, 10) gives -45 + 360 = 315.
    float g = float(std::atan(double(ty - py) / double(px - tx)) * radToDeg);
    if (tx < px)
        g += 180.0f;
    else if (tx > px && ty > py)
        g += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360 in single precision, which has
    // to become 0 to stay in range.
    if (g >= 360.0f)
        g -= 360.0f;
    else if (g < 0.0f)
        g += 360.0f;
    return g;
}

int FacingFromAngle(float a)
{
    // Images are 15 degrees apart. An angle of 100 gives 107.5 / 15 = 7.17, so image 7; 355 wraps
    // to 2.5, rounds to 0 and becomes image 24.
    float u = a + 7.5f;
    if (u >= 360.0f)
        u -= 360.0f;
    else if (u < 0.0f)
        u += 360.0f;
    int k = RoundToInt(u / 15.0f);
    if (k < 1)
        k += 24;
    else if (k > 24)
        k -= 24;
    return k;
}

int PasserFacingFromAngle(float a)
{
    // Does not wrap the angle first, so 355 gives 362.5 / 15 = 24.17 and image 24 directly. Double
    // precision can settle an angle near the border between two images differently from
    // FacingFromAngle.
    int k = RoundToInt((double(a) + 7.5) / 15.0);
    if (k < 1)
        k += 24;
    else if (k > 24)
        k -= 24;
    return k;
}

}  // namespace kv
