#pragma once
// The moving ring of the eye checks: one run of five passes in which a ring
// crosses the picture from its left edge at a speed fixed by the elapsed
// time, each pass followed by a half-second wait. A press while a ring moves
// answers the run: the pass stops where it is and the run ends after its
// wait. A press during a wait is held and taken at the first frame of the
// next pass (the wait keeps the window from answering), and dropped when the
// run ends first. The window drives the run with a timer and draws the
// frames it is given; nothing is scored or stored.
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace kv {

// The clock of the moving ring: seconds elapsed since a fixed start.
using EyeClock = std::function<double()>;
// A clock read from a QElapsedTimer started when the clock is made.
EyeClock EyeElapsedClock();

// What the window does after a turn of the run.
struct EyeRingStep {
    enum Kind { None, Frame, Ended };
    Kind kind = None;
    bool passStarted = false;  // a new pass began: the pass counter shows it
    int pass = 0;              // 1..5
    int ring = 0;              // ring picture 0..3 of the pass
    int x = 0;                 // top left of the scaled ring in the picture
    int y = 0;
    double scale = 1.0;        // 1 / divisor
    bool answered = false;     // a held press was taken now: play the click
};

class EyeMovingRing {
public:
    static constexpr int kPasses = 5;
    static constexpr double kWaitSeconds = 0.5;
    static constexpr int kLastX = 1050;

    // Speed factor 1 / (speed index + 1); read at every frame.
    void SetSpeedFactor(float factor) { m_speedFactor = factor; }
    float SpeedFactor() const { return m_speedFactor; }

    // Starts a run with the divisor of the chosen acuity (a running run is
    // dropped first); the first pass begins and its first frame is given.
    EyeRingStep Start(int divisor, double now);
    // One turn of the frame loop at the clock reading now.
    EyeRingStep Tick(double now);
    // A mouse press: true when it answers the run now (the click sound).
    bool Press();
    // Ends a run without a further frame (the window closes).
    void Stop();

    bool Running() const { return m_running; }
    bool Waiting() const { return m_running && m_waiting; }
    // 1 while a pass runs and no press has come.
    short AnswerFlag() const { return m_answerFlag; }
    int Pass() const { return m_pass; }
    // Half size, top and scale of the ring of the current run.
    int Half() const { return m_half; }
    int Top() const { return m_top; }
    double Scale() const { return m_scale; }

private:
    EyeRingStep beginPass(double now);
    EyeRingStep frame(double now);
    EyeRingStep end();

    float m_speedFactor = 0.5f;
    bool m_running = false;
    bool m_waiting = false;
    bool m_pressHeld = false;
    short m_answerFlag = 0;
    int m_pass = 0;
    int m_ring = 0;
    int m_half = 0;
    int m_top = 0;
    double m_scale = 1.0;
    double m_passStart = 0.0;
    double m_waitStart = 0.0;
};

}  // namespace kv
