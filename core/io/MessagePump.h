#pragma once

// Waits `milliseconds`, dispatching the calling thread's pending events in rounds with a 50 ms
// sleep between them, so that a window thread stays responsive (and calls queued to it from
// other threads run) while it waits for its workers.
void WaitWithMessagePump(int milliseconds);
