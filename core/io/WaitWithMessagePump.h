#pragma once

// Waits at least `milliseconds` while the calling thread's events are delivered (a local event
// loop), so that a window stays responsive while its thread waits for a worker. Without an
// application object it only sleeps.
void WaitWithMessagePump(int milliseconds);
