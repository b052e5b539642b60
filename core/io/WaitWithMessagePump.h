#pragma once

#include <functional>

// Waits at least `milliseconds` while the calling thread's events are delivered (a local event
// loop), so that a window stays responsive while its thread waits for a worker. Without an
// application object it only sleeps.
void WaitWithMessagePump(int milliseconds);

// How often a thread that waits for a worker looks again whether the wait is over.
inline constexpr int kWaitRoundMs = 100;

// Waits while `waiting` answers true, asking it first and then after each round of
// WaitWithMessagePump(roundMs): the one wait of a thread that holds windows for the end of a
// worker. When `waiting` answers false at once, no event is delivered.
void WaitWithMessagePumpWhile(const std::function<bool()>& waiting, int roundMs = kWaitRoundMs);
