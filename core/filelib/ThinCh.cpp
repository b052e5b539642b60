#include "core/filelib/ThinCh.h"

#include "core/filelib/CalcCh.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/Markers.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/Result.h"
#include "core/filelib/ThinDataCalculator.h"
#include "core/filelib/WrapArith.h"

#include <algorithm>
#include <array>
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

// The positions that ChDataIterator walks, in its order and with its times and values: each
// block's samples; after each block but the last one position more, at the block's last sample
// time + 1 ms with GapMarker, or for an empty block at time -1 with NoValueMarker. The windows
// take them by time (TakeBefore): a block whose times follow its interval is cut by arithmetic
// and only its values are read; any other block's times are read and scanned. Values are folded
// where the block stores them as doubles (StoredDoubles), else read a chunk at a time through the
// blocks' batch reads, as are the times.
class SourcePositions
{
public:
    explicit SourcePositions(const GCh& channel) : blocks_(channel.GetBlocks())
    {
        if (!blocks_.empty())
            EnterBlock(0);
    }

    bool AtEnd() const { return atEnd_; }
    // The time of the current position; -1 at the end.
    std::int64_t GetTime() const { return time_; }

    // Takes the positions from the current one on while their times lie before `end`, as a walk
    // that stops at the first position at or after `end` (a later position that goes back is not
    // taken): their values in order into `calculator` unless it is null, and the time of the last
    // one taken into `lastTaken`, which is left alone when none is.
    void TakeBefore(std::int64_t end, ThinDataCalculator* calculator, std::int64_t& lastTaken)
    {
        while (!atEnd_ && time_ < end) {
            if (sample_ == count_) {
                if (calculator != nullptr)
                    calculator->Add(count_ > 0 ? GapMarker : NoValueMarker);
                lastTaken = time_;
                EnterBlock(blockIndex_ + 1);
                continue;
            }
            const int n = byInterval_ ? CountByInterval(end) : CountByTimes(end);
            if (calculator != nullptr)
                TakeValues(n, *calculator);
            lastTaken = TimeAt(sample_ + n - 1);
            SetSample(sample_ + n);
        }
    }

private:
    // Samples read in one call: 4 KiB of values (and as much of times), within the level-1 cache.
    static constexpr int ChunkLength = 512;

    void EnterBlock(std::size_t index)
    {
        blockIndex_ = index;
        block_ = blocks_[index].get();
        count_ = block_->IndexCount();
        interval_ = block_->GetInterval();
        firstTime_ = block_->GetFirstTime();
        byInterval_ = interval_ > 0 && block_->TimesFollowInterval();
        timesCount_ = 0;
        valuesCount_ = 0;
        SetSample(0);
    }

    void SetSample(int index)
    {
        sample_ = index;
        atEnd_ = index == count_ && blockIndex_ + 1 == blocks_.size();
        if (index < count_) {
            time_ = TimeAt(index);
            return;
        }
        // Wrapping, so that a stored time of INT64_MAX cannot overflow.
        time_ = atEnd_ || count_ == 0 ? -1 : WrapAdd(TimeAt(count_ - 1), 1);
    }

    // The time of sample `index` of the current block.
    std::int64_t TimeAt(int index) const
    {
        if (byInterval_)
            return WrapAdd(firstTime_, WrapMul(index, interval_));  // as GChRawData::GetTime
        if (index >= timesFirst_ && index - timesFirst_ < timesCount_)
            return times_[static_cast<std::size_t>(index - timesFirst_)];
        return block_->GetTime(index);
    }

    // The samples from the current one (before `end`) up to the first at or after `end`, or to
    // the block's end: time_ + k x interval lies before `end` for k below
    // ceil((end - time_) / interval), exactly, as no such sum passes the largest time. The sample
    // after them is checked: a time that wrapped past the largest time is read as the block gives
    // it and the times are scanned.
    int CountByInterval(std::int64_t end)
    {
        const std::uint64_t distance = static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(time_);
        const std::uint64_t steps = (distance - 1) / static_cast<std::uint64_t>(interval_) + 1;
        const int left = count_ - sample_;
        if (steps >= static_cast<std::uint64_t>(left))
            return left;
        const int n = static_cast<int>(steps);
        if (TimeAt(sample_ + n) >= end)
            return n;
        return CountByTimes(end);
    }

    // The samples from the current one (before `end`) up to the first at or after `end`, within
    // the chunk of times read from the current one on.
    int CountByTimes(std::int64_t end)
    {
        if (sample_ < timesFirst_ || sample_ - timesFirst_ >= timesCount_) {
            timesFirst_ = sample_;
            timesCount_ = std::min(ChunkLength, count_ - sample_);
            block_->GetTimes(sample_, std::span(times_).first(static_cast<std::size_t>(timesCount_)));
        }
        const int from = sample_ - timesFirst_;
        int k = from + 1;
        while (k < timesCount_ && times_[static_cast<std::size_t>(k)] < end)
            ++k;
        return k - from;
    }

    // Adds the values of the `n` samples from the current one: where the block stores them,
    // else a chunk at a time.
    void TakeValues(int n, ThinDataCalculator& calculator)
    {
        if (const std::span<const std::byte> stored = block_->StoredDoubles(sample_, n); !stored.empty()) {
            calculator.AddValues(stored);
            return;
        }
        for (int index = sample_; index < sample_ + n;) {
            if (index < valuesFirst_ || index - valuesFirst_ >= valuesCount_) {
                valuesFirst_ = index;
                valuesCount_ = std::min(ChunkLength, count_ - index);
                block_->GetValues(index, std::span(values_).first(static_cast<std::size_t>(valuesCount_)));
            }
            const int taken = std::min(sample_ + n, valuesFirst_ + valuesCount_) - index;
            calculator.AddValues(std::as_bytes(std::span(values_).subspan(
                static_cast<std::size_t>(index - valuesFirst_), static_cast<std::size_t>(taken))));
            index += taken;
        }
    }

    const std::vector<std::shared_ptr<GChRawData>>& blocks_;
    std::size_t blockIndex_ = 0;
    const GChRawData* block_ = nullptr;
    int count_ = 0;
    std::int64_t interval_ = 0;
    std::int64_t firstTime_ = 0;
    bool byInterval_ = false;
    // The current position: sample_ == count_ is the one after the block's samples.
    int sample_ = 0;
    std::int64_t time_ = -1;
    bool atEnd_ = true;
    // Chunks of the current block: samples first .. first + count - 1.
    int timesFirst_ = 0;
    int timesCount_ = 0;
    int valuesFirst_ = 0;
    int valuesCount_ = 0;
    std::array<std::int64_t, ChunkLength> times_;
    std::array<double, ChunkLength> values_;
};

// The latest of the blocks' last sample times; -1 when no block holds a sample.
std::int64_t LatestSampleTime(const GCh& channel)
{
    std::int64_t latest = -1;
    for (const auto& block : channel.GetBlocks())
        if (const int count = block->IndexCount(); count > 0)
            latest = std::max(latest, block->GetTime(count - 1));
    return latest;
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
        open->Append(result, static_cast<std::uint32_t>(times));
    };

    SourcePositions positions(source);
    std::int64_t skipped = 0;
    positions.TakeBefore(baseTime, nullptr, skipped);

    if (interval <= 0)
        Refuse(20020);
    // The first window holds the first remaining position; at the end GetTime is -1 and q <= 0.
    std::int64_t windowStart = baseTime;
    const std::int64_t q = WrapSub(positions.GetTime(), baseTime) / interval;
    if (q > 0)
        windowStart = baseTime + q * interval;

    // With markers skipped every window of the folding kinds gives a sample (no value where it
    // holds none), and the walk goes through every window from this one up to that of any later
    // sample: when those windows outnumber the bound, so would the result, and the thinning is
    // refused before a sample is read. (Only a sum that came out as GapMarker itself would leave
    // a window out.)
    if (condition.skipMarkers != 0 && condition.kind != 0 && !positions.AtEnd()) {
        const std::int64_t latest = LatestSampleTime(source);
        if (latest >= windowStart
            && static_cast<std::uint64_t>(latest - windowStart) / static_cast<std::uint64_t>(interval)
                   >= MaxThinnedCount)
            Refuse(20022);
    }

    const std::shared_ptr<ThinDataCalculator> calculator = CreateThinDataCalculator(condition.kind);
    while (!positions.AtEnd()) {
        const std::int64_t sourceInterval = source.GetInterval();
        const bool lastWindow = windowStart > MaxTime - interval;
        // A window that would end past the largest time ends there.
        const std::int64_t windowEnd = lastWindow ? MaxTime : windowStart + interval;
        // The windows from this one up to the one before the window of the next position hold no
        // sample. Each gets the GapMarker below and nothing else, so all give this window's
        // result, and the walk goes on at once from the window of that position.
        const std::int64_t time = positions.GetTime();
        const std::uint64_t emptyWindows = !lastWindow && time >= windowEnd
            ? static_cast<std::uint64_t>(time - windowStart) / static_cast<std::uint64_t>(interval)
            : 0;

        // The window's first sample comes at least one source interval after its start.
        if (WrapSub(time, windowStart) >= sourceInterval)
            calculator->Add(GapMarker);
        std::int64_t lastAdded = windowStart;
        // The positions before the window end; a sample whose time goes back joins the window the
        // walk is in.
        positions.TakeBefore(windowEnd, calculator.get(), lastAdded);
        // The data end before the window's last sample slot (window end - source interval).
        if (positions.AtEnd() && WrapSub(windowEnd, lastAdded) > sourceInterval)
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
    std::vector<std::shared_ptr<GChRawData>> blocks = Walk(source, condition);

    // The identity goes through a computed channel; the blocks, which may hold hundreds of
    // megabytes, are handed to the result rather than copied. Every block has the source's type
    // and the condition's interval.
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
    const std::shared_ptr<GCh> thinned = MakeGCh(result);
    std::uint64_t count = 0;
    for (const auto& block : blocks)
        count += block->GetCount();
    thinned->SetCount(static_cast<std::uint32_t>(count));
    thinned->SetType(blocks.empty() ? 0 : source.GetType());
    thinned->SetInterval(blocks.empty() ? -1 : condition.interval);
    thinned->SetFirstTime(blocks.empty() ? -1 : blocks.front()->GetFirstTime());
    thinned->SetLastTime(blocks.empty() ? -1 : blocks.back()->GetLastTime());
    thinned->SetRawData(std::move(blocks));
    return thinned;
}

} // namespace VnGraphFileLib
