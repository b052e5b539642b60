#pragma once

#include "core/filelib/ChDataIterator.h"
#include "core/filelib/ICh.h"
#include "core/filelib/Result.h"

#include <cfloat>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace VnGraphFileLib {

// The generic channel: every property of ICh as a member and its own list of raw-data blocks in
// time order. Every channel the application loads is copied into one (MakeGCh), edited in place
// (cut, shift, join) and written into the graph document through its stream form.
//
// Count, first and last time are stored values: the setters set them directly, the cuts and the
// join recompute them from the blocks, and the stream form carries them unchecked.
//
// Copies (copy construction and assignment, Clone, CopyFrom) copy the blocks; only SetRawData
// shares blocks, and a move takes them over. A channel is used by one thread at a time.
class GCh : public ICh
{
public:
    // Every property unset (see ICh), no blocks.
    GCh() = default;
    GCh(const GCh& other);
    GCh& operator=(const GCh& other);
    GCh(GCh&&) = default;
    GCh& operator=(GCh&&) = default;
    // A copy of any channel (CopyFrom).
    explicit GCh(const ICh& source);

    // Reads every property of `source` through its getters and takes copies of its blocks
    // (GetRawData) as this channel's blocks.
    void CopyFrom(const ICh& source);
    // CopyFrom without the blocks: they stay as they are.
    void CopyProperties(const ICh& source);

    // Stream form (little-endian, no padding; a text is a u16 byte count and UTF-16LE units):
    // version u8 (1) | serial u32 | model, base, logger, channel name texts | interval i64 |
    // count u32 | type u16 (low 16 bits) | decimals i8 | upper, lower limit f64 |
    // first, last time, time difference, standard bias, daylight bias i64 |
    // scale unit, scale expression texts | block count u16 |
    // per block: class-name text and the block's own form | channel number u8.
    // Throws Result {51, 700..721, "VnGraphFileLib::GCh::SaveImpl"} when a field cannot be
    // written, {51, 719, ...} before writing anything when there are more than 65535 blocks.
    void SaveImpl(std::ostream& os) override;
    // Throws Result {52, 730..752, "VnGraphFileLib::GCh::LoadImpl"} when a field cannot be read,
    // {55, 731, ...} for a version above 1, the block factory's {56, 8999, ""} for an unknown
    // block class, and what a block's own LoadImpl throws. A version 0 stream has no channel
    // number byte (0). After a throw the members hold what was read before the failure.
    void LoadImpl(std::istream& is) override;

    QString GetClassName() const override;
    std::shared_ptr<ICh> Clone() const override;
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;
    std::uint32_t GetSerial() const override { return serial_; }
    QString GetModelName() const override { return modelName_; }
    QString GetBaseName() const override { return baseName_; }
    QString GetLoggerName() const override { return loggerName_; }
    QString GetChName() const override { return chName_; }
    std::int64_t GetInterval() const override { return interval_; }
    std::uint32_t GetCount() const override { return count_; }
    std::uint32_t GetType() const override { return type_; }
    int GetDecimals() const override { return decimals_; }
    double GetUpperLimit() const override { return upperLimit_; }
    double GetLowerLimit() const override { return lowerLimit_; }
    std::int64_t GetFirstTime() const override { return firstTime_; }
    std::int64_t GetLastTime() const override { return lastTime_; }
    std::int64_t GetTimeDiff() const override { return timeDiff_; }
    std::int64_t GetStdBias() const override { return stdBias_; }
    std::int64_t GetDstBias() const override { return dstBias_; }
    QString GetScaleUnit() const override { return scaleUnit_; }
    QString GetScaleExpr() const override { return scaleExpr_; }
    int GetChNumber() const override { return chNumber_; }

    // The blocks themselves (not copies), in time order; ChDataIterator walks them.
    const std::vector<std::shared_ptr<GChRawData>>& GetBlocks() const { return rawData_; }

    // Setters store their argument unchanged.
    void SetBaseName(const QString& name) { baseName_ = name; }
    void SetLoggerName(const QString& name) { loggerName_ = name; }
    void SetChName(const QString& name) { chName_ = name; }
    void SetDecimals(int decimals) { decimals_ = decimals; }
    void SetUpperLimit(double limit) { upperLimit_ = limit; }
    void SetLowerLimit(double limit) { lowerLimit_ = limit; }
    void SetTimeDiff(std::int64_t diff) { timeDiff_ = diff; }
    void SetStdBias(std::int64_t bias) { stdBias_ = bias; }
    void SetDstBias(std::int64_t bias) { dstBias_ = bias; }
    void SetScaleUnit(const QString& unit) { scaleUnit_ = unit; }
    void SetScaleExpr(const QString& expr) { scaleExpr_ = expr; }

    // Drop the samples before (after) `time` in every block, remove the blocks left empty, and
    // recompute count, first and last time from the blocks (-1 for both when none is left).
    void CutBefore(std::int64_t time);
    void CutAfter(std::int64_t time);
    // Appends the samples of `other`, a later recording of the same channel; `tolerance` (ms) is
    // how far the other channel's blocks may be moved onto this channel's sample grid. Returns
    // {0, 0, ""} when joined; otherwise the refusal, with this channel unchanged.
    // Refusals (where text empty), at the first failing check: {112, 7050} type codes differ;
    // {117, 7051/7052} this/the other channel has no samples; {103, 7053} intervals differ;
    // {101, 7054} time differences differ; {115, 7057} this channel starts later. With `strict`
    // also: {111, 7055} standard bias; {102, 7056} daylight bias; {105, 7058} model name;
    // {110, 7059} serial; {106, 7060/7061/7062} base, logger, channel name; {100, 7063} decimals;
    // {114, 7064} upper limit; {104, 7065} lower limit; {113, 7066} scale unit; {109, 7067}
    // scale expression. Then what MergeBlocks answers. The other channel is only read.
    Result Join(const ICh& other, bool strict, std::int64_t tolerance);
    // The block merge behind Join: orders the blocks of `channel` and `other` by first time,
    // moves each block of the other channel that does not fuse into its predecessor onto the
    // grid of the block before it (ComputeJoinShift) and fuses every block that continues or
    // overlaps the one before it (MergeRawDataPair). In an overlap a block of `channel` keeps
    // its samples and a block of `other` takes its follower's; with `strict` a block with a
    // counter flag refuses the overlap. The result becomes `channel`'s block list.
    // Changes `channel`'s block objects in place (Join hands it private copies) and leaves
    // count, first and last time alone. Refusals {199, tag}: 7070/7071 this/the other channel
    // has no blocks; 7072 this channel's first block starts after the other's; 7076 a channel's
    // blocks are out of order; 7077 fewer than two blocks; 7078 a block of the other channel
    // first; 7073 a block does not start after its predecessor's last time (or the first not
    // above 0); 7074 a block's first time after its last; 7075 an empty block in a channel of
    // interval -1; and what the pair merge and the alignment refuse.
    static Result MergeBlocks(GCh& channel, const ICh& other, bool strict, std::int64_t tolerance);
    // Adds `offset` to the first and last time and shifts every block; nothing is recomputed.
    void ShiftTime(std::int64_t offset);
    // Begin and end (exclusive) of the samples around the window [from, to], one sample before
    // and one after it where they exist; the window is found without walking the samples before
    // it. A negative `from` counts as 0, a negative `to` as no upper bound. Both are the end
    // position when no block meets the window (or `to` lies before `from`). The end never lies
    // before the begin, also in a block whose sample times are out of order. Both iterators are
    // loaded.
    std::pair<ChDataIterator, ChDataIterator> FindRange(std::int64_t from, std::int64_t to) const;

    void SetSerial(std::uint32_t serial) { serial_ = serial; }
    void SetModelName(const QString& name) { modelName_ = name; }
    void SetInterval(std::int64_t interval) { interval_ = interval; }
    void SetCount(std::uint32_t count) { count_ = count; }
    void SetType(std::uint32_t type) { type_ = type; }
    void SetFirstTime(std::int64_t time) { firstTime_ = time; }
    void SetLastTime(std::int64_t time) { lastTime_ = time; }
    // Replaces the block list; the blocks are shared, not copied. Count, first and last time are
    // left as they are.
    void SetRawData(std::vector<std::shared_ptr<GChRawData>> blocks) { rawData_ = std::move(blocks); }
    void SetChNumber(int number) { chNumber_ = number; }

private:
    // Count = sum of the block counts; first (last) time = that of the first (last) block, or -1.
    void RecountFromBlocks();

    std::uint32_t serial_ = 0;
    QString modelName_;
    QString baseName_;
    QString loggerName_;
    QString chName_;
    std::int64_t interval_ = -1;
    std::uint32_t count_ = 0;
    std::uint32_t type_ = 0;
    int decimals_ = -1;
    double upperLimit_ = DBL_MAX;
    double lowerLimit_ = -DBL_MAX;
    std::int64_t firstTime_ = -1;
    std::int64_t lastTime_ = -1;
    std::int64_t timeDiff_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t stdBias_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t dstBias_ = std::numeric_limits<std::int64_t>::max();
    QString scaleUnit_;
    QString scaleExpr_;
    std::vector<std::shared_ptr<GChRawData>> rawData_;
    int chNumber_ = 0;
};

// A new generic channel copied from `source` (GCh::CopyFrom).
std::shared_ptr<GCh> MakeGCh(const ICh& source);

// A new generic channel with the properties of `source`, read first, and the blocks that the
// reader's channel then hands over with its TakeRawData, which may leave it without samples.
template <typename ReaderCh>
std::shared_ptr<GCh> MakeGChTakingBlocks(ReaderCh& source)
{
    auto channel = std::make_shared<GCh>();
    channel->CopyProperties(source);
    channel->SetRawData(source.TakeRawData());
    return channel;
}

// MakeGChTakingBlocks for each of a reader's channels (objects or pointers to them), in order.
template <typename ReaderChs>
std::vector<std::shared_ptr<ICh>> MakeGChsTakingBlocks(ReaderChs& chs)
{
    std::vector<std::shared_ptr<ICh>> channels;
    channels.reserve(std::size(chs));
    for (auto& ch : chs) {
        if constexpr (requires { *ch; })
            channels.push_back(MakeGChTakingBlocks(*ch));
        else
            channels.push_back(MakeGChTakingBlocks(ch));
    }
    return channels;
}

} // namespace VnGraphFileLib
