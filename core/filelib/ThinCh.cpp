#include "core/filelib/ThinCh.h"

#include "core/filelib/CalcCh.h"
#include "core/filelib/ChDataIterator.h"
#include "core/filelib/GCh.h"
#include "core/filelib/Markers.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/Result.h"
#include "core/filelib/ThinDataCalculator.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace VnGraphFileLib {

namespace {

constexpr int ConditionCode = 56;
constexpr std::int64_t MaxTime = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void Refuse(int tag)
{
    throw Result(ConditionCode, tag, {});
}

// Distance between two sample times; wraps instead of overflowing, as times in blocks read
// from files are not bounded.
std::int64_t WrapSub(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

const GCh& CheckCondition(const ThinCondition& condition)
{
    const auto* source = dynamic_cast<const GCh*>(condition.source.get());
    if (source == nullptr)
        Refuse(20000);
    if (source->GetCount() == 0)
        Refuse(20001);
    const std::int64_t sourceInterval = source->GetInterval();
    if (sourceInterval == -1)
        Refuse(20002);
    if (condition.interval < 1)
        Refuse(20003);
    if (sourceInterval == 0 || condition.interval % sourceInterval != 0)
        Refuse(20004);
    if (condition.baseTime <= 0)
        Refuse(20005);
    if (source->GetFirstTime() == -1)
        Refuse(20006);
    if (condition.kind < 0 || condition.kind > 4)
        Refuse(20008);
    return *source;
}

// The position after the last sample of the last block; the start of a channel without blocks.
ChDataIterator EndPosition(const GCh& channel)
{
    const auto& blocks = channel.GetBlocks();
    if (blocks.empty())
        return ChDataIterator(channel);
    const std::uint32_t count = blocks.back()->GetCount();
    return ChDataIterator(channel, static_cast<std::uint32_t>(blocks.size() - 1),
                          count > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX
                                                                      : static_cast<int>(count));
}

// The output blocks of the window walk.
std::vector<std::shared_ptr<GChRawData>> Walk(const GCh& source, const ThinCondition& condition)
{
    const std::int64_t interval = condition.interval;
    const std::int64_t baseTime = condition.baseTime;

    std::vector<std::shared_ptr<GChRawData>> blocks;
    std::shared_ptr<RawDataValidInterval> open;
    // Only results other than GapMarker are appended, so every open block is worth keeping.
    const auto close = [&] {
        if (open)
            blocks.push_back(std::move(open));  // leaves `open` empty
    };
    std::uint64_t appended = 0;
    // Appends `result` `times` times to the open block, refusing a result beyond the bound
    // before it takes memory.
    const auto append = [&](double result, std::uint64_t times) {
        if (times > MaxThinnedCount - appended)
            Refuse(20022);
        appended += times;
        for (; times > 0; --times)
            open->Append(result);
    };

    const ChDataIterator end = EndPosition(source);
    ChDataIterator it(source);
    it.Load();
    while (!(it == end) && it.GetTime() < baseTime)
        it.Next();

    if (interval <= 0)
        Refuse(20020);
    // The first window holds the first remaining position; at the end GetTime is -1 and q <= 0.
    std::int64_t windowStart = baseTime;
    const std::int64_t q = WrapSub(it.GetTime(), baseTime) / interval;
    if (q > 0)
        windowStart = baseTime + q * interval;

    const std::shared_ptr<ThinDataCalculator> calculator = CreateThinDataCalculator(condition.kind);
    while (!(it == end)) {
        const std::int64_t sourceInterval = source.GetInterval();
        const bool lastWindow = windowStart > MaxTime - interval;
        // A window that would end past the largest time ends there.
        const std::int64_t windowEnd = lastWindow ? MaxTime : windowStart + interval;
        // The windows from this one up to the one before the window of the next position hold no
        // sample. Each gets the GapMarker below and nothing else, so all give this window's
        // result, and the walk goes on at once from the window of that position.
        const std::uint64_t emptyWindows = !lastWindow && it.GetTime() >= windowEnd
            ? static_cast<std::uint64_t>(it.GetTime() - windowStart) / static_cast<std::uint64_t>(interval)
            : 0;

        // The window's first sample comes at least one source interval after its start.
        if (WrapSub(it.GetTime(), windowStart) >= sourceInterval)
            calculator->Add(GapMarker);
        std::int64_t lastAdded = windowStart;
        // The positions before the window end, a run of samples at a time; a sample whose time
        // goes back joins the window the walk is in.
        while (!(it == end) && it.GetTime() < windowEnd) {
            const std::span<const std::int64_t> times = it.RunTimes();
            if (times.empty()) {
                calculator->Add(it.GetValue());
                lastAdded = it.GetTime();
                it.Next();
                continue;
            }
            std::size_t n = 1;
            while (n < times.size() && times[n] < windowEnd)
                ++n;
            calculator->AddValues(it.RunValues().first(n));
            lastAdded = times[n - 1];
            it.Skip(static_cast<int>(n));
        }
        // The data end before the window's last sample slot (window end - source interval).
        if (it == end && WrapSub(windowEnd, lastAdded) > sourceInterval)
            calculator->Add(GapMarker);

        const double result = calculator->GetResult(condition.skipMarkers);
        if (result != GapMarker) {
            if (!open) {
                open = std::make_shared<RawDataValidInterval>();
                open->SetType(source.GetType());
                open->SetInterval(interval);
                open->SetFirstTime(calculator->GetTime(windowStart, interval, sourceInterval));
            }
            append(result, std::max<std::uint64_t>(emptyWindows, 1));
        } else {
            close();
        }

        // No later window can be represented: what is left lies at the largest time itself.
        if (lastWindow)
            break;
        windowStart += static_cast<std::int64_t>(std::max<std::uint64_t>(emptyWindows, 1)) * interval;
        calculator->Reset();
    }
    close();
    return blocks;
}

} // namespace

std::shared_ptr<ICh> ThinCh(const ThinCondition& condition)
{
    const GCh& source = CheckCondition(condition);
    const std::vector<std::shared_ptr<GChRawData>> blocks = Walk(source, condition);

    CalcCh result;
    result.SetSerial(source.GetSerial());
    result.SetModelName(source.GetModelName());
    result.SetBaseName(source.GetBaseName());
    result.SetLoggerName(source.GetLoggerName());
    result.SetChName(source.GetChName());
    result.SetDecimals(source.GetDecimals());
    result.SetUpperLimit(source.GetUpperLimit());
    result.SetLowerLimit(source.GetLowerLimit());
    result.SetTimeDiff(source.GetTimeDiff());
    result.SetStdBias(source.GetStdBias());
    result.SetDstBias(source.GetDstBias());
    result.SetScaleUnit(source.GetScaleUnit());
    result.SetScaleExpr(source.GetScaleExpr());
    result.SetRawData(blocks);
    return MakeGCh(result);
}

} // namespace VnGraphFileLib
