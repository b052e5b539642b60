/*
 * Reads the time through an optional function pointer held in an atomic and falls back to the
 * system clock; SetSource swaps that pointer and returns the previous one.
 */
#include "core/graph/UtcClock.h"

#include <atomic>
#include <chrono>

namespace vngGraph::UtcClock {
namespace {

std::atomic<Source> g_source{nullptr};

std::int64_t SystemNow()
{
    const auto now = std::chrono::system_clock::now();
    // Flooring rounds toward the past, so half a second before the epoch gives -1 rather than 0.
    return std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
}

} // namespace

std::int64_t NowSeconds()
{
    const Source source = g_source.load(std::memory_order_acquire);
    return source != nullptr ? source() : SystemNow();
}

Source SetSource(Source source)
{
    return g_source.exchange(source, std::memory_order_acq_rel);
}

} // namespace vngGraph::UtcClock
