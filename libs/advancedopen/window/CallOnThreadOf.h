#pragma once

#include <functional>

class QObject;

namespace vnadvopen {

// Runs `call` on the thread of `context` and returns when it has run: at once when that is the
// calling thread, else through the context's event queue while the caller waits. The wait ends
// through a lock of our own, so that the hand-over is visible to the thread checkers too. False
// (nothing run) when the call cannot be queued.
bool CallOnThreadOf(QObject* context, const std::function<void()>& call);

// Queues `call` to run on the thread of `context` and returns at once; what the caller did before
// is visible to the call, to the thread checkers too. False (nothing queued) when it cannot be
// queued; a call whose context goes first is dropped.
bool PostToThreadOf(QObject* context, std::function<void()> call);

}  // namespace vnadvopen
