/*
 * Writes trace text to a single process-wide stream guarded by a mutex. Each text is converted to
 * the ANSI code page before the lock is taken.
 */
#include "app/core/DebugLoggerStr.h"

#include "core/base/TextConv.h"

#include <fstream>
#include <mutex>

namespace AppStuff {

namespace {

struct TraceStream {
    std::mutex lock;
    std::ofstream stream;  // never opened
};

TraceStream& Trace()
{
    static TraceStream trace;
    return trace;
}

}  // namespace

void DebugLoggerStr::Write(const QString& text)
{
    const std::string bytes = WideToAnsi(text);
    TraceStream& trace = Trace();
    std::lock_guard guard(trace.lock);
    trace.stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace AppStuff
