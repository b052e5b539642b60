#pragma once

#include <cstdint>

// The wall clock that the graph engine reads, in whole seconds since 1970-01-01 00:00:00 UTC.
// Tests install a source of their own so that what depends on "today" can be checked.
namespace vngGraph::UtcClock {

// A source of the present time in whole seconds since 1970-01-01 00:00:00 UTC.
using Source = std::int64_t (*)();

// The present time from the installed source (the system clock unless one was installed).
std::int64_t NowSeconds();

// Installs `source` (null puts the system clock back) and answers the source it replaces (null
// for the system clock). May be called from any thread.
Source SetSource(Source source);

} // namespace vngGraph::UtcClock
