#include "fuzz/ChannelWalk.h"

#include "fuzz/FuzzSupport.h"

#include "core/filelib/ChDataIterator.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/ICh.h"
#include "core/filelib/Result.h"
#include "core/filelib/ThinCh.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace vgFuzz {
namespace {

using namespace VnGraphFileLib;

constexpr int kSteps = 4096;
constexpr std::uint64_t kMaxSamplesToThin = 65536;
// Windows from the base time to the latest sample beyond which markers are not skipped.
constexpr std::uint64_t kMaxWindowsToFill = std::uint64_t{1} << 20;

// Keeps the values read from being optimised away.
volatile double g_sink = 0.0;

void ReadGetters(const ICh& ch)
{
    NoThrow("ICh getters", [&] {
        double sum = double(ch.GetSerial()) + double(ch.GetInterval()) + double(ch.GetCount())
            + double(ch.GetType()) + double(ch.GetDecimals()) + ch.GetUpperLimit() + ch.GetLowerLimit()
            + double(ch.GetFirstTime()) + double(ch.GetLastTime()) + double(ch.GetTimeDiff())
            + double(ch.GetStdBias()) + double(ch.GetDstBias()) + double(ch.GetChNumber());
        sum += double(ch.GetClassName().size() + ch.GetModelName().size() + ch.GetBaseName().size()
                      + ch.GetLoggerName().size() + ch.GetChName().size() + ch.GetScaleUnit().size()
                      + ch.GetScaleExpr().size());
        g_sink = sum;
    });
}

void ReadBlocks(const GCh& ch)
{
    for (const std::shared_ptr<GChRawData>& block : ch.GetBlocks()) {
        NoThrow("GChRawData reads", [&] {
            const int count = int(std::min<std::uint32_t>(block->GetCount(), INT_MAX));
            double sum = 0.0;
            for (int i = 0; i < count && i < kSteps; ++i)
                sum += double(block->GetTime(i)) + block->GetValue(i);
            for (const int outside : std::array{-1, INT_MIN, INT_MAX, count})
                sum += block->GetValue(outside);
            for (const std::int64_t time : std::array{block->GetFirstTime(), block->GetLastTime(),
                                                      std::numeric_limits<std::int64_t>::min(),
                                                      std::numeric_limits<std::int64_t>::max()})
                sum += double(block->LowerBound(time)) + double(block->UpperBound(time));
            g_sink = sum;
        });
    }
}

bool IsFirstPosition(const ChDataIterator& it)
{
    return it.GetBlockIndex() == 0 && it.GetSampleIndex() == 0;
}

// Steps from `from` towards `to`, at most kSteps times; reaching the channel's end on the way
// throws, which the callers report.
void StepUntil(ChDataIterator from, const ChDataIterator& to)
{
    double sum = from.GetValue();
    for (int n = 0; n < kSteps && !(from == to); ++n) {
        from.Next();
        sum += from.GetValue() + double(from.GetTime());
    }
    g_sink = sum;
}

void WalkIterators(const GCh& ch)
{
    const auto& blocks = ch.GetBlocks();
    if (blocks.empty())
        return;
    const int lastCount = int(std::min<std::uint32_t>(blocks.back()->GetCount(), INT_MAX));
    const ChDataIterator end(ch, std::uint32_t(blocks.size() - 1), lastCount);

    NoThrow("ChDataIterator forwards", [&] {
        ChDataIterator it(ch);
        it.Load();
        StepUntil(it, end);
    });
    NoThrow("ChDataIterator backwards", [&] {
        ChDataIterator it = end;
        it.Load();
        double sum = 0.0;
        for (int n = 0; n < kSteps && !IsFirstPosition(it); ++n) {
            it.Prev();
            sum += it.GetValue();
        }
        g_sink = sum;
    });

    const std::int64_t first = ch.GetFirstTime();
    const std::int64_t last = ch.GetLastTime();
    const std::int64_t middle = first / 2 + last / 2;
    const std::array<std::pair<std::int64_t, std::int64_t>, 5> windows{
        {{first, last}, {first, first}, {middle, middle}, {last, -1}, {-1, first}}};
    for (const auto& window : windows) {
        NoThrow("GCh::FindRange and the walk to its end", [&] {
            const auto range = ch.FindRange(window.first, window.second);
            StepUntil(range.first, range.second);
        });
    }
}

std::uint64_t SampleCount(const GCh& ch)
{
    std::uint64_t count = 0;
    for (const std::shared_ptr<GChRawData>& block : ch.GetBlocks())
        count += block->GetCount();
    return count;
}

// The windows of `condition` from its base time to the channel's latest sample time.
std::uint64_t WindowsToLatestSample(const GCh& ch, const ThinCondition& condition)
{
    std::int64_t latest = std::numeric_limits<std::int64_t>::min();
    std::vector<std::int64_t> times;
    for (const std::shared_ptr<GChRawData>& block : ch.GetBlocks()) {
        times.resize(std::min<std::uint32_t>(block->GetCount(), INT_MAX));
        block->GetTimes(0, times);
        for (const std::int64_t time : times)
            latest = std::max(latest, time);
    }
    if (latest < condition.baseTime)
        return 0;
    return (static_cast<std::uint64_t>(latest) - static_cast<std::uint64_t>(condition.baseTime))
        / static_cast<std::uint64_t>(condition.interval);
}

void Thin(const std::shared_ptr<GCh>& ch, int variant)
{
    ThinCondition condition;
    condition.source = ch;
    if (__builtin_mul_overflow(ch->GetInterval(), 2, &condition.interval))
        condition.interval = ch->GetInterval();
    condition.baseTime = std::max<std::int64_t>(ch->GetFirstTime(), 1);
    condition.kind = variant % 5;
    condition.skipMarkers = variant / 5 % 2;
    // With markers skipped, every empty window up to the latest sample gives a value: a few
    // samples far apart ask for a result of up to ThinCh's bound (hundreds of megabytes), which
    // the thinning tests build on purpose, and whose filling would take most of the run here.
    // Not skipped, empty windows give gaps, and the walk over them is still taken.
    if (condition.interval > 0 && WindowsToLatestSample(*ch, condition) > kMaxWindowsToFill)
        condition.skipMarkers = 0;

    std::shared_ptr<ICh> thinned;
    try {
        thinned = ThinCh(condition);
    } catch (const Result& r) {
        if (r.code == 56)
            return;
        Fault("ThinCh threw " + DescribeCurrentException());
    } catch (...) {
        Fault("ThinCh threw " + DescribeCurrentException());
    }
    // The result is read where it lies: a copy would cost what the thinning did once more.
    const auto result = std::dynamic_pointer_cast<GCh>(thinned);
    if (!result)
        Fault("ThinCh answered no generic channel");
    ReadBlocks(*result);
    WalkIterators(*result);
}

void Join(const GCh& ch, int variant)
{
    const std::int64_t step = std::max<std::int64_t>(ch.GetInterval(), 1);
    std::int64_t shift = 0;
    if (__builtin_sub_overflow(ch.GetLastTime(), ch.GetFirstTime(), &shift)
        || __builtin_add_overflow(shift, step, &shift))
        return;
    const std::shared_ptr<GCh> joined = MakeGCh(ch);
    const std::shared_ptr<GCh> later = MakeGCh(ch);
    later->ShiftTime(shift);

    Result result;
    NoThrow("GCh::Join", [&] { result = joined->Join(*later, variant % 2 != 0, step / 2); });
    const bool refusal = (result.code >= 100 && result.code <= 118) || result.code == 199;
    if (result.code != 0 && !refusal) {
        Fault("GCh::Join answered {" + std::to_string(result.code) + ", " + std::to_string(result.tag)
              + "}");
    }
    ReadBlocks(*joined);
    WalkIterators(*joined);
}

} // namespace

void WalkChannel(const ICh& channel, int variant)
{
    ReadGetters(channel);
    std::shared_ptr<GCh> ch;
    NoThrow("MakeGCh", [&] { ch = MakeGCh(channel); });
    ReadBlocks(*ch);
    WalkIterators(*ch);
    if (SampleCount(*ch) > kMaxSamplesToThin)
        return;
    Thin(ch, variant);
    Join(*ch, variant);
}

} // namespace vgFuzz
