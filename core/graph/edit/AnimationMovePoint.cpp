/*
 * Drives one program-wide animation. Start records the directions and the start clock, makes
 * itself g_running, and sets a window timer whose callback forwards to whichever animation is
 * running. Each tick turns the elapsed milliseconds into a count of periods and moves x and y
 * separately through Advance, clamped at the target. Stop, StopFor and the destructor clear
 * g_running and kill the timer, so no tick reaches an animation that has stopped.
 */
#include "core/graph/edit/AnimationMovePoint.h"

#include "core/graph/IWndGraph.h"

#include <cmath>
#include <cstdlib>

namespace vngGraph {

namespace {

// The program's running animation; user-interface thread only.
AnimationMovePoint* g_running = nullptr;

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

AnimationMovePoint::Listener::~Listener() = default;

AnimationMovePoint::AnimationMovePoint() = default;

AnimationMovePoint::~AnimationMovePoint()
{
    Stop();
}

AnimationMovePoint* AnimationMovePoint::GetRunning()
{
    return g_running;
}

bool AnimationMovePoint::Start()
{
    if (running != 0 || window == nullptr || g_running != nullptr)
        return false;
    xDirection = Sign(target.x - from.x);
    yDirection = Sign(target.y - from.y);
    position = from;
    lastTick = window->GetClock();
    g_running = this;
    // The lambda captures nothing and reads g_running on each tick, so a stopped animation is
    // never called.
    window->SetTimer(TimerId, period, [] {
        if (g_running != nullptr)
            g_running->OnTimer();
    });
    running = 1;
    window->Invalidate();
    return true;
}

int AnimationMovePoint::Advance(int at, int to, int direction, std::int64_t periods) const
{
    if (direction == 0 || step <= 0)
        return at;
    // k counts steps still to go. From 0 toward 320 with step 16, k = 20, so one period moves 20 *
    // 1 / 9 + 1 = 3 steps, or 48 pixels. From 316, k = round(0.25) = 0, so one step is taken and
    // then clamped to 320.
    const std::int64_t k = std::int64_t(std::floor(std::abs(double(at) - double(to)) / step + 0.5));
    // When the target is far, even zero elapsed periods move one step; when it is near, the point
    // moves one step per period.
    const std::int64_t steps = k > 9 ? k * periods / 9 + 1 : periods;
    const std::int64_t moved = std::int64_t(at) + std::int64_t(direction) * step * steps;
    // Stops at the target.
    if ((direction > 0 && moved > to) || (direction < 0 && moved < to))
        return to;
    return int(moved);
}

void AnimationMovePoint::OnTimer()
{
    if (running == 0) {
        // The tick after arrival finds running at 0 and kills the timer.
        Stop();
        return;
    }
    const std::int64_t now = window->GetClock();
    const std::int64_t periods =
        period > 0 ? std::int64_t(std::floor(double(now - lastTick) / period + 0.5)) : 1;
    position.x = Advance(position.x, target.x, xDirection, periods);
    position.y = Advance(position.y, target.y, yDirection, periods);
    if (listener != nullptr)
        listener->OnTimerEvent(this);
    window->Invalidate();
    if (position.y == target.y)
        running = 0;
    // Each tick measures from the previous tick, so late ticks catch up by moving more steps.
    lastTick = now;
}

void AnimationMovePoint::Stop()
{
    // Calling Stop on an animation that is not running changes nothing, so calling it twice is
    // harmless.
    if (g_running != this)
        return;
    if (window != nullptr)
        window->KillTimer(TimerId);
    g_running = nullptr;
    running = 0;
}

void AnimationMovePoint::StopFor(const IWndGraph* window)
{
    // An animation on any other window keeps running.
    if (g_running != nullptr && g_running->window == window)
        g_running->Stop();
}

} // namespace vngGraph
