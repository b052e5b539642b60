#pragma once

// How long a test waits for an event before it calls it missing: far longer than any awaited event
// takes in a sanitizer build on a machine busy with other work, so that only a fault reaches it.
// Tests wait for the event itself, never for a fixed time, and assert what happened, not how fast.
inline constexpr int kDeadlineMs = 60000;
