#pragma once
// The pass-danger model: one pass from the ball to a receiver, computed for a
// base case and four variation cases (ball speed, opponents' speed, approach,
// reaction delay), with the danger radius of each case and, per opponent, the
// interception scans and the target point he turns toward.
//
// Window-free: the pass-analysis window owns one PassModel, gives it the
// texts of its eight input boxes, the piece centres and the pitch scale, and
// shows what the model leaves in its fields. Reals are single precision where
// they are stored, as the results (legend circles, label digits) depend on it.
#include "scene/Geometry.h"

#include <QString>

namespace kv {

// Piece codes: index into PiecePos.
enum PassPiece : int {
    kPassBall = 0,
    kPassPasser = 1,
    kPassReceiver = 2,
    kPassOpp1 = 3,  // opponents 1..4 are codes 3..6
    kPassMate1 = 7,
    kPassMate2 = 8,
    kPassKeeper = 9,
    kPassPieceCount = 10
};

// A target coordinate of this value means "no target": the opponent faces
// the receiver.
constexpr float kNoTarget = -1000.0f;

// Pass times are capped here, so that every scan stays a bounded loop and the
// slider's maximum (hundredths of a second) stays a small whole number.
constexpr float kMaxCaseTime = 100.0f;

// The eight input texts, as typed (numbers are read from their start).
struct PassInputTexts {
    QString data[4] = {QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("0.3"),
                       QStringLiteral("14")};
    QString ballSpeed = QStringLiteral("10");
    QString playerSpeed = QStringLiteral("-2");
    QString come = QStringLiteral("2");
    QString actionDelay = QStringLiteral("-0.2");
};

struct OppState {
    short Active = 0;  // -1 while the opponent is ticked
    short NowX = 0;
    short NowY = 0;
    float DirX = 0.0f;
    float DirY = 0.0f;
    float Closest = 0.0f;
    float ReachBase = 0.0f;
    float ReachCase = 0.0f;
};

// The label texts the model fills (the window copies them into its labels).
struct PassLabels {
    QString Len;               // lblLen
    QString PassTime[3];       // lblPassTime(0..2): cases 0, 1, 3
    QString BrLen[5];          // lblBrLen(case)
    QString BallSpeed;         // lblBallSpeed
    QString Come;              // lblCome
    QString ActionDelay;       // lblActionDelay
    QString PlayerSpeed;       // lblPlayerSpeed
};

class PassModel {
public:
    PassModel();

    // --- inputs from the window ---
    PointXY PiecePos[kPassPieceCount];
    float Scale = 1.0f;              // pitch scale, px per metre
    int SliderWidthTwips = 3000;     // width of the slider, for gSliderScale

    // --- inputs read ---
    float BallSpeed = 0.0f, BallSpeedVaried = 0.0f;  // m/s
    float Approach = 0.0f;
    double ApproachVaried = 0.0;
    float ReactDelay = 0.0f, ReactDelayVaried = 0.0f;
    float OppSpeed = 0.0f, OppSpeedVaried = 0.0f;    // m/s

    // --- cases ---
    float PassLength = 0.0f;
    float PassDistance = 0.0f;
    double PassDistance3 = 0.0;
    float PassTime[5] = {};
    float DangerRadius[5] = {};
    float DangerRadiusPx[5] = {};
    PointXY DangerCentre[5];
    PointXY DangerApex[5];
    int LegendHalf[5] = {};          // legend circle shpBR(10 + case): half size d, px
    float BallVecX = 0.0f, BallVecY = 0.0f;
    float BallVec3X = 0.0f, BallVec3Y = 0.0f;
    float RecvApproachX = 0.0f, RecvApproachY = 0.0f;
    float RecvApproach3X = 0.0f, RecvApproach3Y = 0.0f;

    // --- working set of the case shown ---
    short CaseNo = 0;
    float CaseTime = 0.0f, CaseDelay = 0.0f, CaseOppSpeed = 0.0f;
    float CaseBallVecX = 0.0f, CaseBallVecY = 0.0f;
    float CaseRecvApproachX = 0.0f, CaseRecvApproachY = 0.0f;
    int SliderMax = 0;
    double gSliderScale = 0.0;

    OppState Opp[5];                 // elements 1..4
    float OppTargetX[5] = {}, OppTargetY[5] = {};
    float BallNowX = 0.0f, BallNowY = 0.0f;
    double gPassFraction = 0.0;

    PassLabels Labels;

    // Size of a player image in whole pixels (the drag placements read it).
    int PlayerImgW = 11, PlayerImgH = 11;

    // --- the frame shown by the slider ---
    double gAnimElapsed = 0.0;
    double gAnimRunTime = 0.0;
    float ReachRadiusPx[5] = {};
    float FrameBallX = 0.0f, FrameBallY = 0.0f;      // ball of the frame
    float ReceiverNowX = 0.0f, ReceiverNowY = 0.0f;  // receiver of the frame

    // --- the model's procedures ---
    void ReadPassInputs(const PassInputTexts& in);
    // The five cases from the inputs and PiecePos, labels and legend, then
    // ShowDangerCase(CaseNo).
    void ComputePassCases();
    // Loads the working set from case k (0..4; other values leave it).
    void ShowDangerCase(int k);
    void ComputeCasesAndTargets();
    void ScanAllOpponents();
    void ScanOpponentTarget(int code);
    void TimeBallReachCalc1(double endTime);
    void TimeBallReachCalc2(double endTime, float step);
    // Both interception scans as the circles are refreshed.
    void RunReachScans();
    // Reads, computes the cases and, when the changed case is 0 or the one
    // shown, rescans the opponents' targets; ends with both interception scans.
    void RecomputePassAnalysis(int changedCase, const PassInputTexts& in);

    // The pass at sliderValue hundredths of a second of the case shown: time,
    // running time after the delay, the reach radius of the case, ball and
    // receiver, then the case's interception scan up to that time.
    void ManualFrame(int sliderValue);

    // Ball (BallNowX/Y, FrameBallX/Y) and receiver (rounded to whole pixels)
    // at gPassFraction of the pass of the case shown.
    void CalcFramePositions();
    // The point opponent k (1..4) has reached running toward his target by
    // his ReachCase, rounded, into his NowX/NowY.
    void OpponentRunPoint(int k);

    // --- the automatic animation ---
    struct AutoFrame {
        bool stepped[5] = {};      // opponents 1..4 whose frame ran
        bool intercepted = false;  // a ticked opponent can reach the ball
    };
    // Before the first frame: every opponent's reaches 0 and his closest
    // distance far away, the animation time 0.
    void StartAutoFrames();
    // The frame of `ticks` ticks of pointSeconds each: times, the ball's reach
    // radius, ball and receiver, then every opponent whom the ball has not yet
    // passed gets his reaches and run point; an interception by a ticked one
    // is reported. Nothing happens to the opponents before the delay ran out.
    AutoFrame AutoAnimationFrame(int ticks, double pointSeconds);
    // True once the frame's time (single precision) reached the pass time.
    bool AutoAnimationArrived() const { return float(gAnimElapsed) >= CaseTime; }

    // --- dragging ---
    // The passer's centre behind the ball, on the line from the receiver
    // through the ball, 0.707 of a player image away.
    void PlacePasserBehindBall();
    // The ball's centre in front of the passer, on his line to the receiver.
    void PlaceBallBeforePasser();

    // Facing image (1..24) of codes 3..9 in this state; 0 for other codes.
    int FacingIndex(int code) const;
    // Facing images of passer and receiver (ball toward receiver).
    int PasserFacingIndex() const;
    int ReceiverFacingIndex() const;
};

// Direction in degrees [0, 360), counter-clockwise from rightward with up
// positive, from (px, py) to (tx, ty) in pixels with y growing downward. A
// target coordinate of kNoTarget takes the receiver's coordinate; the target
// is rounded to whole pixels.
float AngleToPoint(float px, float py, float tx, float ty, PointXY receiver);

// Facing image 1..24 for a direction, single-precision form (opponents,
// team-mates, keeper) and double-precision form (passer).
int FacingFromAngle(float a);
int PasserFacingFromAngle(float a);

}  // namespace kv
