/*
 * Turns clock readings into the frames of a run, with m_running and m_waiting deciding whether
 * Tick draws, waits or ends. Start and beginPass both give their first picture through frame, so a
 * pass is drawn at once. Times are differences between values of now, so one run needs its
 * readings from a single clock.
 */
#include "vision/EyeMovingRing.h"

#include "platform/Clock.h"
#include "platform/Text.h"

namespace kv {

EyeClock EyeElapsedClock()
{
    // Shared, so copies of the returned function read the same start and keep the timer alive.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return double(timer->nsecsElapsed()) / 1e9; };
}

EyeRingStep EyeMovingRing::Start(int divisor, double now)
{
    Stop();
    if (divisor < 1)
        divisor = 1;
    const float c = 150.0f / float(divisor);
    m_half = RoundToInt(double(c / 2.0f) + 0.999);
    m_scale = double(c) / 150.0;
    m_top = 150 - m_half;
    m_answerFlag = 1;
    m_running = true;
    m_pass = 0;
    return beginPass(now);
}

EyeRingStep EyeMovingRing::beginPass(double now)
{
    ++m_pass;
    m_waiting = false;
    m_ring = RandomBelow(4);
    m_passStart = now;
    EyeRingStep step = frame(now);
    step.passStarted = true;
    return step;
}

EyeRingStep EyeMovingRing::frame(double now)
{
    const float t = float(now - m_passStart);
    EyeRingStep step;
    step.kind = EyeRingStep::Frame;
    step.pass = m_pass;
    step.ring = m_ring;
    // At speed factor 0.5 the ring covers 2000 pixels a second and passes kLastX after about 0.525
    // s.
    step.x = RoundToInt(double(1000.0f / m_speedFactor * t));
    step.y = m_top;
    step.scale = m_scale;
    // A press held over the wait is taken once the frame is on the screen.
    if (m_pressHeld) {
        m_pressHeld = false;
        // m_waiting is still false here, so Press can take the answer; it clears m_answerFlag, and
        // the test below starts the wait on this same frame.
        step.answered = Press();
    }
    if (step.x > kLastX || m_answerFlag == 0) {
        m_waiting = true;
        m_waitStart = now;
    }
    return step;
}

EyeRingStep EyeMovingRing::Tick(double now)
{
    if (!m_running)
        return {};
    if (!m_waiting)
        return frame(now);
    if (now - m_waitStart < kWaitSeconds)
        return {};
    if (m_answerFlag == 0 || m_pass >= kPasses)
        return end();
    return beginPass(now);
}

bool EyeMovingRing::Press()
{
    if (!m_running || m_answerFlag != 1)
        return false;
    if (m_waiting) {
        m_pressHeld = true;
        return false;
    }
    m_answerFlag = 0;
    return true;
}

EyeRingStep EyeMovingRing::end()
{
    Stop();
    EyeRingStep step;
    step.kind = EyeRingStep::Ended;
    step.pass = m_pass;
    return step;
}

void EyeMovingRing::Stop()
{
    m_running = false;
    m_waiting = false;
    m_pressHeld = false;
    m_answerFlag = 0;
}

}  // namespace kv
