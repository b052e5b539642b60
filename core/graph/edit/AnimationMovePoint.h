#pragma once

#include "platform/draw/GdiTypes.h"

#include <cstdint>

namespace vngGraph {

class IWndGraph;

// Slides a point from `from` to `target` on a window timer: every period it moves by whole steps
// toward the target (far away fast enough to arrive in about nine periods, near it one step a
// period), tells its listener and repaints the window. One animation runs at a time in the whole
// program; the timer runs on the user-interface thread.
class AnimationMovePoint {
public:
    // Told after every step of the animation. (The interface's one operation carries the name of
    // the interface itself, which a class cannot give a member.)
    class Listener {
    public:
        virtual ~Listener();
        virtual void OnTimerEvent(AnimationMovePoint* animation) = 0;
    };

    static constexpr UINT TimerId = 1;

    // No window, no listener, period 30 ms, step 16 pixels, not running.
    AnimationMovePoint();
    // Stops the timer when this animation runs.
    ~AnimationMovePoint();

    AnimationMovePoint(const AnimationMovePoint&) = delete;
    AnimationMovePoint& operator=(const AnimationMovePoint&) = delete;

    // False, changing nothing, while this animation runs, without a window, or while any animation
    // runs in the program. Otherwise takes the directions, puts the position at `from`, becomes the
    // running animation, starts the window's timer and repaints the window.
    bool Start();
    // One step of the running animation (the timer's work): after the step that reaches the
    // target's y the animation no longer runs, and the next tick kills the timer.
    void OnTimer();
    // Kills the timer when this animation runs and leaves it stopped.
    void Stop();
    // Stops the running animation when it works on the window (a window that goes away).
    static void StopFor(const IWndGraph* window);
    // The animation that runs in the program; null when none.
    static AnimationMovePoint* GetRunning();

    IWndGraph* window = nullptr;
    POINT from{};
    POINT target{};
    // 1 from Start until the point arrives.
    int running = 0;
    // -1, 0 or 1: the sign of target - from per coordinate.
    int xDirection = 0;
    int yDirection = 0;
    POINT position{};
    // The window clock at the last step, in milliseconds.
    std::int64_t lastTick = 0;
    int period = 30;
    int step = 16;
    Listener* listener = nullptr;

private:
    // Moves one coordinate by whole steps toward its target over n periods.
    int Advance(int at, int to, int direction, std::int64_t periods) const;
};

} // namespace vngGraph
