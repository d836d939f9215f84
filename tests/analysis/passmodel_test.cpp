// The pass-danger model: the five cases with the default inputs, the clamps,
// the interception and target scans, the recompute order and the facings.
#include "analysis/PassModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kv;

namespace {

// The pitch scale of the window's half pitch: 505 px across 72 m.
const float kScale = 505.0f / 72.0f;

PassModel ModelWithPass(float metres, float scale = kScale)
{
    PassModel m;
    m.Scale = scale;
    m.PiecePos[kPassBall] = {250.0f, 400.0f};
    m.PiecePos[kPassReceiver] = {250.0f, 400.0f - metres * scale};
    for (int code = 3; code <= 9; ++code)
        m.PiecePos[code] = {float(40 * code), 100.0f};
    return m;
}

bool Finite(const PointXY& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

TEST(PassModel, DefaultInputsTwentyMetresGiveTheFiveCases)
{
    PassModel m = ModelWithPass(20.0f);
    m.RecomputePassAnalysis(0, PassInputTexts{});

    EXPECT_EQ(m.Labels.Len, "20.0");
    EXPECT_EQ(m.Labels.PassTime[0], "1.44");
    EXPECT_EQ(m.Labels.PassTime[1], "1.20");
    EXPECT_EQ(m.Labels.PassTime[2], "1.30");
    EXPECT_EQ(m.Labels.BallSpeed, "60");
    EXPECT_EQ(m.Labels.Come, "2.0");
    EXPECT_EQ(m.Labels.ActionDelay, "0.1");
    EXPECT_EQ(m.Labels.PlayerSpeed, "12");

    const char* radius[5] = {"8.1", "6.4", "9.5", "7.1", "9.6"};
    // Legend diameters; case 2's 94 px holds only in single precision
    // (9.4999... x 5 rounds to 47, not 48).
    const int diameter[5] = {82, 64, 94, 72, 96};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(m.Labels.BrLen[c], radius[c]);
        EXPECT_EQ(2 * m.LegendHalf[c], diameter[c]);
        EXPECT_FLOAT_EQ(m.DangerRadiusPx[c], m.DangerRadius[c] * kScale);
    }

    // Apex at the share delay / pass time of the line; with no approach the
    // danger centre is the receiver; case 3's centre stops 2 m short of him.
    const float apexShare = 0.3f / m.PassTime[0];
    EXPECT_NEAR(m.DangerApex[0].y, 400.0f - 20.0f * kScale * apexShare, 0.01f);
    EXPECT_FLOAT_EQ(m.DangerApex[3].y, m.DangerApex[0].y);
    EXPECT_NEAR(m.DangerApex[4].y, 400.0f - 20.0f * kScale * 0.1f / m.PassTime[0], 0.01f);
    EXPECT_NEAR(m.DangerCentre[0].y, m.PiecePos[kPassReceiver].y, 0.01f);
    EXPECT_NEAR(m.DangerCentre[3].y, 400.0f - 18.0f * kScale, 0.01f);
    EXPECT_NEAR(m.RecvApproach3Y, -2.0f * kScale, 0.01f);  // Y is measured away from the ball

    // The case shown is the base case; the slider spans its pass time.
    EXPECT_EQ(m.SliderMax, 144);
    m.ShowDangerCase(3);
    EXPECT_EQ(m.SliderMax, 130);
    EXPECT_NEAR(m.gSliderScale, 130.0 / (m.SliderWidthTwips - 340), 1e-12);
}

TEST(PassModel, ShortPassesAndDelaysClamp)
{
    struct Case {
        const char* what;
        float metres;
        const char* approach;
        const char* delay;
        float passTime0;
        float radius0;
    };
    const Case cases[] = {
        // Ball and receiver on one spot: 0.1 m and the minimum time 0.1 s.
        {"same spot", 0.0f, "0", "0", 0.1f, 0.1f * 100.0f / 14.0f},
        // An approach as long as the pass: no travel, minimum time.
        {"approach covers the pass", 10.0f, "10", "0", 0.1f, 0.1f * 100.0f / 14.0f},
        {"approach beyond the pass", 10.0f, "12", "0", 0.1f, 0.1f * 100.0f / 14.0f},
        // A delay not shorter than the pass time leaves no danger.
        {"delay longer than the pass", 20.0f, "0", "2", 1.44f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PassModel m = ModelWithPass(c.metres);
        PassInputTexts in;
        in.data[1] = c.approach;
        in.data[2] = c.delay;
        m.RecomputePassAnalysis(0, in);
        EXPECT_GE(m.PassLength, 0.1f);
        EXPECT_NEAR(m.PassTime[0], c.passTime0, 1e-5f);
        EXPECT_NEAR(m.DangerRadius[0], c.radius0, 1e-4f);
    }
    PassModel same = ModelWithPass(0.0f);
    same.RecomputePassAnalysis(0, PassInputTexts{});
    EXPECT_EQ(same.Labels.Len, "0.1");
    EXPECT_EQ(same.Labels.PassTime[0], "0.10");
}

TEST(PassModel, ZeroNegativeAndWildInputsStayFinite)
{
    struct Case {
        const char* what;
        PassInputTexts in;
    };
    auto with = [](int box, const char* text) {
        PassInputTexts in;
        if (box < 4)
            in.data[box] = text;
        else if (box == 4)
            in.ballSpeed = text;
        else if (box == 5)
            in.playerSpeed = text;
        else if (box == 6)
            in.come = text;
        else
            in.actionDelay = text;
        return in;
    };
    const Case cases[] = {
        {"ball speed 0", with(0, "0")},
        {"ball speed negative", with(0, "-30")},
        {"varied ball speed exactly 0", with(4, "-50")},
        {"varied ball speed negative", with(4, "-80")},
        {"varied ball speed barely above 0", with(4, "-49.9999")},
        {"100 m time 0", with(3, "0")},
        {"100 m time negative", with(3, "-5")},
        {"varied 100 m time exactly 0", with(5, "-14")},
        {"varied 100 m time tiny", with(5, "-13.99999")},
        {"text that is no number", with(0, "abc")},
        {"number beyond any range", with(3, "1e400")},
        {"huge delay", with(2, "1e30")},
        {"huge negative approach", with(6, "-1e300")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PassModel m = ModelWithPass(20.0f);
        m.Opp[2].Active = -1;
        m.Opp[4].Active = -1;
        for (int k = 0; k <= 4; ++k) {
            m.CaseNo = short(k);
            m.RecomputePassAnalysis(0, c.in);
            for (int i = 0; i < 5; ++i) {
                EXPECT_TRUE(m.PassTime[i] >= 0.1f && m.PassTime[i] <= kMaxCaseTime);
                EXPECT_TRUE(std::isfinite(m.DangerRadius[i]) && m.DangerRadius[i] >= 0.0f);
                EXPECT_TRUE(std::isfinite(m.DangerRadiusPx[i]));
                EXPECT_TRUE(Finite(m.DangerApex[i]) && Finite(m.DangerCentre[i]));
            }
            EXPECT_TRUE(m.SliderMax >= 10 && m.SliderMax <= kMaxCaseTime * 100);
            for (int o = 1; o <= 4; ++o) {
                EXPECT_TRUE(std::isfinite(m.Opp[o].ReachBase) && std::isfinite(m.Opp[o].ReachCase));
                EXPECT_TRUE(std::isfinite(m.OppTargetX[o]) && std::isfinite(m.OppTargetY[o]));
                const int f = m.FacingIndex(o + 2);
                EXPECT_TRUE(f >= 1 && f <= 24);
            }
            const QString all = m.Labels.Len + m.Labels.BallSpeed + m.Labels.Come +
                                m.Labels.ActionDelay + m.Labels.PlayerSpeed +
                                m.Labels.BrLen[0] + m.Labels.BrLen[2] + m.Labels.PassTime[1];
            EXPECT_FALSE(all.contains("nan", Qt::CaseInsensitive));
            EXPECT_FALSE(all.contains("inf", Qt::CaseInsensitive));
        }
    }
}

TEST(PassModel, EqualDistancesTakeTheLaterTime)
{
    // The approach covers the whole pass, so the ball stays on its spot and
    // every step of the scan is equally close: the last step wins. The base
    // scan counts t = n x 0.01 to 0.10 s; the case scan multiplies in single
    // precision, where 10 x 0.01 falls just short of 0.1, so it ends at 0.11 s.
    PassModel m = ModelWithPass(10.0f);
    PassInputTexts in;
    in.data[1] = "10";
    in.data[2] = "0";
    m.RecomputePassAnalysis(0, in);
    ASSERT_FLOAT_EQ(m.PassTime[0], 0.1f);
    const float speed = 100.0f / 14.0f;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(m.Opp[k].ReachBase, 0.1f * speed * kScale, 1e-3f);
        EXPECT_NEAR(m.Opp[k].ReachCase, 0.11f * speed * kScale, 1e-3f);
    }
}

TEST(PassModel, TargetScanStopsForATickedOpponentWhoReachesTheBall)
{
    // 10 px per metre; a 10 m pass at 36 km/h takes 1 s; opponents run
    // 100 m in 10 s (100 px/s) after 0.3 s. Opponent 1 (unticked) and
    // opponent 2 (ticked) stand at (80, 21) beside the ball's path.
    PassModel m;
    m.Scale = 10.0f;
    m.PiecePos[kPassBall] = {0.0f, 0.0f};
    m.PiecePos[kPassReceiver] = {100.0f, 0.0f};
    m.PiecePos[3] = {80.0f, 21.0f};
    m.PiecePos[4] = {80.0f, 21.0f};
    m.PiecePos[5] = {100.0f, 100.0f};
    m.PiecePos[6] = {100.0f, 100.0f};
    m.Opp[2].Active = -1;
    PassInputTexts in;
    in.data[0] = "36";
    in.data[3] = "10";
    m.RecomputePassAnalysis(0, in);
    ASSERT_FLOAT_EQ(m.PassTime[0], 1.0f);

    // Unticked: the closest point of the path, straight above him.
    EXPECT_EQ(m.OppTargetX[1], 80.0f);
    EXPECT_EQ(m.OppTargetY[1], 0.0f);
    EXPECT_NEAR(m.Opp[1].DirY, -1.0f, 1e-6f);
    EXPECT_EQ(m.FacingIndex(3), 6);
    // Ticked: at 0.60 s the ball is 29.0 px away and he has run 30 px.
    EXPECT_EQ(m.OppTargetX[2], 60.0f);
    EXPECT_EQ(m.OppTargetY[2], 0.0f);
    EXPECT_EQ(m.FacingIndex(4), 9);  // 133.6 degrees
    // Opponent at the receiver's end: the path's end point.
    EXPECT_EQ(m.OppTargetX[3], 100.0f);
    EXPECT_EQ(m.OppTargetY[3], 0.0f);
}

TEST(PassModel, WithoutAStepAfterTheDelayTheOpponentFacesTheReceiver)
{
    PassModel m;
    m.Scale = 10.0f;
    m.PiecePos[kPassBall] = {0.0f, 0.0f};
    m.PiecePos[kPassReceiver] = {100.0f, 0.0f};
    for (int code = 3; code <= 6; ++code)
        m.PiecePos[code] = {100.0f, 50.0f};
    PassInputTexts in;
    in.data[0] = "36";
    in.data[2] = "1";  // the whole pass of 1 s lies inside the delay
    m.RecomputePassAnalysis(0, in);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(m.OppTargetX[k], kNoTarget);
        EXPECT_EQ(m.Opp[k].DirX, 0.0f);
        EXPECT_EQ(m.Opp[k].DirY, 0.0f);
        EXPECT_EQ(m.FacingIndex(k + 2), 6);  // straight up to the receiver
    }
}

TEST(PassModel, TargetsAreRescannedOnlyForTheCaseShownOrTheBase)
{
    PassModel m = ModelWithPass(20.0f);
    m.RecomputePassAnalysis(0, PassInputTexts{});
    // Opponent 1 starts beyond the receiver: his target is the path's end.
    EXPECT_EQ(m.OppTargetY[1], 260.0f);
    m.PiecePos[3] = {400.0f, 350.0f};
    m.RecomputePassAnalysis(1, PassInputTexts{});  // case 1 is not shown
    EXPECT_EQ(m.OppTargetY[1], 260.0f);
    m.RecomputePassAnalysis(0, PassInputTexts{});
    EXPECT_EQ(m.OppTargetY[1], 350.0f);
    m.CaseNo = 1;
    m.PiecePos[3] = {100.0f, 300.0f};
    m.RecomputePassAnalysis(1, PassInputTexts{});
    EXPECT_NEAR(m.OppTargetY[1], 300.0f, 1.0f);  // the nearest 0.01 s step
}

TEST(PassModel, AnglesAndFacingIndexes)
{
    const PointXY recv{300.0f, 50.0f};
    struct Case {
        const char* what;
        float px, py, tx, ty;
        float angle;
        int facing;       // opponents, team-mates, keeper
        int passer;       // passer form
    };
    const Case cases[] = {
        {"right", 100, 200, 200, 200, 0.0f, 24, 24},
        {"straight above", 100, 200, 100, 100, 90.0f, 6, 6},
        {"straight below", 100, 200, 100, 300, 270.0f, 18, 18},
        {"the point itself", 100, 200, 100, 200, 270.0f, 18, 18},
        {"left", 100, 200, 0, 200, 180.0f, 12, 12},
        {"up right 45", 100, 200, 200, 100, 45.0f, 4, 4},
        {"down right 315", 100, 200, 200, 300, 315.0f, 22, 22},
        {"target rounded to whole pixels", 100, 200, 100.4f, 100.2f, 90.0f, 6, 6},
        {"no target faces the receiver", 300, 250, kNoTarget, kNoTarget, 90.0f, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float a = AngleToPoint(c.px, c.py, c.tx, c.ty, recv);
        EXPECT_NEAR(a, c.angle, 1e-4f);
        EXPECT_EQ(FacingFromAngle(a), c.facing);
        EXPECT_EQ(PasserFacingFromAngle(a), c.passer);
    }
    // Between two images and on the multiples of 15 degrees.
    EXPECT_EQ(FacingFromAngle(50.0f), 4);
    EXPECT_EQ(FacingFromAngle(40.0f), 3);
    EXPECT_EQ(FacingFromAngle(359.9f), 24);
    EXPECT_EQ(FacingFromAngle(15.0f), 2);  // 22.5 / 15 = 1.5 goes to the even image

    // Passer and receiver: ball (100, 200) to receiver (200, 200).
    PassModel m;
    m.PiecePos[kPassBall] = {100.0f, 200.0f};
    m.PiecePos[kPassReceiver] = {200.0f, 200.0f};
    EXPECT_EQ(m.PasserFacingIndex(), 24);
    EXPECT_EQ(m.ReceiverFacingIndex(), 12);
    m.PiecePos[kPassReceiver] = {100.0f, 100.0f};
    EXPECT_EQ(m.PasserFacingIndex(), 6);
    EXPECT_EQ(m.ReceiverFacingIndex(), 18);
}

TEST(PassModel, DragPlacementsKeepBallAndPasserTogether)
{
    // Placement A puts the passer 0.707 of an 11-pixel image behind the ball,
    // away from the receiver; with the receiver straight above or below the
    // ball (same whole-pixel x) the passer goes straight below or above.
    struct Case {
        const char* what;
        PointXY ball, receiver, passer;
    };
    const float d = 11.0f * 0.707f;
    const Case cases[] = {
        {"receiver to the right", {100, 200}, {200, 200}, {100 - d, 200}},
        {"receiver above", {100, 200}, {100, 100}, {100, 200 + d}},
        {"receiver below", {100, 200}, {100, 300}, {100, 200 - d}},
        {"receiver on the ball", {100, 200}, {100, 200}, {100, 200 - d}},
        {"receiver up and left", {100, 200}, {0, 100}, {100 + d / std::sqrt(2.0f), 200 + d / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PassModel m;
        m.PiecePos[kPassBall] = c.ball;
        m.PiecePos[kPassReceiver] = c.receiver;
        m.PlacePasserBehindBall();
        EXPECT_NEAR(m.PiecePos[kPassPasser].x, c.passer.x, 1e-3f);
        EXPECT_NEAR(m.PiecePos[kPassPasser].y, c.passer.y, 1e-3f);
        // Placement B from there gives the ball back in front of him.
        if (c.receiver.x != c.ball.x || c.receiver.y != c.ball.y) {
            m.PiecePos[kPassBall] = {0, 0};
            m.PlaceBallBeforePasser();
            EXPECT_NEAR(m.PiecePos[kPassBall].x, c.ball.x, 1e-2f);
            EXPECT_NEAR(m.PiecePos[kPassBall].y, c.ball.y, 1e-2f);
        }
    }
}

TEST(PassModel, AutoFramesRunOpponentsAfterTheDelayUntilTheBallPassesThem)
{
    PassModel m = ModelWithPass(20.0f);
    m.RecomputePassAnalysis(0, PassInputTexts{});
    // Opponent 1 (not ticked) on the path halfway, opponent 2 (ticked) far off.
    const PointXY half{m.PiecePos[kPassBall].x + m.CaseBallVecX * 0.5f,
                       m.PiecePos[kPassBall].y + m.CaseBallVecY * 0.5f};
    m.PiecePos[3] = half;
    m.PiecePos[4] = {480.0f, 460.0f};
    m.Opp[1].Active = 0;
    m.Opp[2].Active = -1;
    m.ScanAllOpponents();
    m.StartAutoFrames();

    // Up to the delay of 0.3 s nobody runs.
    for (int tick = 1; tick <= 30; ++tick) {
        const PassModel::AutoFrame f = m.AutoAnimationFrame(tick, 0.01);
        EXPECT_FALSE(f.stepped[1] || f.stepped[2] || f.intercepted) << tick;
    }
    EXPECT_FLOAT_EQ(m.ReachRadiusPx[0], 0.1f);
    int lastStep = 0;
    bool intercepted = false;
    int tick = 31;
    for (; !m.AutoAnimationArrived(); ++tick) {
        const PassModel::AutoFrame f = m.AutoAnimationFrame(tick, 0.01);
        intercepted = intercepted || f.intercepted;
        if (f.stepped[1])
            lastStep = tick;
    }
    // The unticked opponent on the path never ends the pass; his run stops
    // where the ball passed him, halfway through.
    EXPECT_FALSE(intercepted);
    EXPECT_EQ(tick - 1, int(std::ceil(m.CaseTime * 100.0f - 1e-3f)));
    EXPECT_NEAR(lastStep, m.CaseTime * 50.0f, 1.0f);
    EXPECT_NEAR(m.Opp[1].Closest, 0.0f, 0.5f);
    // The receiver ends where his approach takes him, on whole pixels.
    EXPECT_EQ(m.ReceiverNowY, std::round(m.ReceiverNowY));
}
