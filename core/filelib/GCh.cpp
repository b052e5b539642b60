/*
 * Implements the generic channel: it copies any ICh through its getters, writes and reads a
 * versioned binary form, and edits its block list in place. CopyFrom takes every property plus
 * cloned blocks. SaveImpl writes the fields in one fixed order with tags 700 to 721, and LoadImpl
 * reads them back in the same order, building each block from its class-name text through
 * GChRawDataFactory. The cuts drop emptied blocks and recompute count and times through
 * RecountFromBlocks, whereas ShiftTime only moves the stored values. FindRange turns a time window
 * into a pair of loaded ChDataIterator positions over the blocks.
 */
#include "core/filelib/GCh.h"

#include "core/base/TextConv.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Stuff.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

// Where texts for the stream fields; each is turned into std::string for the Result it throws.
constexpr std::string_view GChSaveWhere = "VnGraphFileLib::GCh::SaveImpl";
constexpr std::string_view GChLoadWhere = "VnGraphFileLib::GCh::LoadImpl";

// SaveImpl always writes this version; LoadImpl accepts this version and lower ones, and version 0
// lacks the channel number byte.
constexpr std::uint8_t StreamVersion = 1;
// The block count field is 16 bits wide.
constexpr std::size_t MaxBlocks = 65535;

// A block's count as a sample index bound.
int SampleCount(const GChRawData& block)
{
    const std::uint32_t count = block.GetCount();
    // A count of 3000000000 is clamped to INT_MAX (2147483647).
    return count > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

// Times moved by a user's offset wrap instead of overflowing, like the blocks' own time arithmetic.
std::int64_t AddWrapping(std::int64_t a, std::int64_t b)
{
    // The add is done in unsigned arithmetic, so INT64_MAX + 1 comes out as INT64_MIN rather than
    // overflowing.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

} // namespace

GCh::GCh(const GCh& other) : ICh()
{
    // Every member starts from its default and is then overwritten through the source's getters.
    CopyFrom(other);
}

GCh& GCh::operator=(const GCh& other)
{
    // Each property is replaced and the previous block pointers are dropped for clones of the
    // source's blocks.
    CopyFrom(other);
    return *this;
}

GCh::GCh(const ICh& source)
{
    CopyFrom(source);
}

void GCh::CopyFrom(const ICh& source)
{
    CopyProperties(source);
    // For a source GCh these are clones, so later edits on either channel stay apart.
    rawData_ = source.GetRawData();
}

void GCh::CopyProperties(const ICh& source)
{
    serial_ = source.GetSerial();
    modelName_ = source.GetModelName();
    baseName_ = source.GetBaseName();
    loggerName_ = source.GetLoggerName();
    chName_ = source.GetChName();
    interval_ = source.GetInterval();
    count_ = source.GetCount();
    type_ = source.GetType();
    SetDecimals(source.GetDecimals());
    SetUpperLimit(source.GetUpperLimit());
    SetLowerLimit(source.GetLowerLimit());
    // Count, first and last time are copied as the source reports them, not recomputed from the
    // blocks.
    firstTime_ = source.GetFirstTime();
    lastTime_ = source.GetLastTime();
    timeDiff_ = source.GetTimeDiff();
    stdBias_ = source.GetStdBias();
    dstBias_ = source.GetDstBias();
    SetScaleUnit(source.GetScaleUnit());
    SetScaleExpr(source.GetScaleExpr());
    chNumber_ = source.GetChNumber();
}

void GCh::SaveImpl(std::ostream& os)
{
    // Refused before anything is written: a wrapped count would make the stream unreadable.
    if (rawData_.size() > MaxBlocks)
        throw Result(51, 719, std::string(GChSaveWhere));

    // LoadImpl reads these fields in exactly this order, so any reorder here must be mirrored
    // there.
    Stuff::WriteValue(os, StreamVersion, 700, GChSaveWhere);
    Stuff::WriteValue(os, serial_, 701, GChSaveWhere);
    Stuff::WriteText(os, modelName_, 702, GChSaveWhere);
    Stuff::WriteText(os, baseName_, 703, GChSaveWhere);
    Stuff::WriteText(os, loggerName_, 704, GChSaveWhere);
    Stuff::WriteText(os, chName_, 705, GChSaveWhere);
    Stuff::WriteValue(os, interval_, 706, GChSaveWhere);
    Stuff::WriteValue(os, count_, 707, GChSaveWhere);
    // Only the low 16 bits are kept: 65920 (0x10180) is written as 384.
    Stuff::WriteValue(os, static_cast<std::uint16_t>(type_), 708, GChSaveWhere);
    // Narrowed to 8 bits; the default -1 survives as -1.
    Stuff::WriteValue(os, static_cast<std::int8_t>(decimals_), 709, GChSaveWhere);
    Stuff::WriteValue(os, upperLimit_, 710, GChSaveWhere);
    Stuff::WriteValue(os, lowerLimit_, 711, GChSaveWhere);
    Stuff::WriteValue(os, firstTime_, 712, GChSaveWhere);
    Stuff::WriteValue(os, lastTime_, 713, GChSaveWhere);
    Stuff::WriteValue(os, timeDiff_, 714, GChSaveWhere);
    Stuff::WriteValue(os, stdBias_, 715, GChSaveWhere);
    Stuff::WriteValue(os, dstBias_, 716, GChSaveWhere);
    Stuff::WriteText(os, scaleUnit_, 717, GChSaveWhere);
    Stuff::WriteText(os, scaleExpr_, 718, GChSaveWhere);
    // The count fits in 16 bits because of the check at the top.
    Stuff::WriteValue(os, static_cast<std::uint16_t>(rawData_.size()), 719, GChSaveWhere);
    for (const auto& block : rawData_) {
        // The class name goes before each block so that LoadImpl can choose the block class.
        Stuff::WriteText(os, block->GetClassName(), 720, GChSaveWhere);
        block->SaveImpl(os);
    }
    // Only the low 8 bits are kept: a channel number of 300 is written as 44.
    Stuff::WriteValue(os, static_cast<std::uint8_t>(chNumber_), 721, GChSaveWhere);
}

void GCh::LoadImpl(std::istream& is)
{
    std::uint8_t version = 0;
    Stuff::ReadValue(is, version, 730, GChLoadWhere);
    // Older versions are read; only a newer one is refused.
    if (version > StreamVersion)
        throw Result(55, 731, std::string(GChLoadWhere));

    Stuff::ReadValue(is, serial_, 732, GChLoadWhere);
    Stuff::ReadText(is, modelName_, 733, GChLoadWhere);
    Stuff::ReadText(is, baseName_, 734, GChLoadWhere);
    Stuff::ReadText(is, loggerName_, 735, GChLoadWhere);
    Stuff::ReadText(is, chName_, 736, GChLoadWhere);
    Stuff::ReadValue(is, interval_, 737, GChLoadWhere);
    Stuff::ReadValue(is, count_, 738, GChLoadWhere);
    std::uint16_t type = 0;
    Stuff::ReadValue(is, type, 739, GChLoadWhere);
    // Widened back to 32 bits, so 384 round-trips unchanged.
    type_ = type;
    std::int8_t decimals = 0;
    Stuff::ReadValue(is, decimals, 740, GChLoadWhere);
    decimals_ = decimals;
    Stuff::ReadValue(is, upperLimit_, 741, GChLoadWhere);
    Stuff::ReadValue(is, lowerLimit_, 742, GChLoadWhere);
    Stuff::ReadValue(is, firstTime_, 743, GChLoadWhere);
    Stuff::ReadValue(is, lastTime_, 744, GChLoadWhere);
    Stuff::ReadValue(is, timeDiff_, 745, GChLoadWhere);
    Stuff::ReadValue(is, stdBias_, 746, GChLoadWhere);
    Stuff::ReadValue(is, dstBias_, 747, GChLoadWhere);
    Stuff::ReadText(is, scaleUnit_, 748, GChLoadWhere);
    Stuff::ReadText(is, scaleExpr_, 749, GChLoadWhere);

    // The old blocks are cleared only after every property field has been read, so a failure
    // before this point leaves them in place.
    rawData_.clear();
    std::uint16_t blockCount = 0;
    Stuff::ReadValue(is, blockCount, 750, GChLoadWhere);
    for (std::uint16_t i = 0; i < blockCount; ++i) {
        QString className;
        Stuff::ReadText(is, className, 751, GChLoadWhere);
        std::shared_ptr<GChRawData> block = GChRawDataFactory::Create(className);
        // A class the factory cannot build is refused, with the class name as the where text.
        if (!block)
            throw Result(55, 752, WideToAnsi(className));
        block->LoadImpl(is);
        // A block joins the list only after its own load has returned.
        rawData_.push_back(std::move(block));
    }

    // Tag 752 is shared with the missing block above; the where texts tell them apart.
    if (version >= 1) {
        std::uint8_t number = 0;
        // The channel number is the last field, read after all the blocks.
        Stuff::ReadValue(is, number, 752, GChLoadWhere);
        chNumber_ = number;
    } else {
        // A version 0 stream has no channel number, so it falls back to 0.
        chNumber_ = 0;
    }
}

QString GCh::GetClassName() const
{
    return u"GCh"_s;
}

std::shared_ptr<ICh> GCh::Clone() const
{
    return std::make_shared<GCh>(*this);
}

std::vector<std::shared_ptr<GChRawData>> GCh::GetRawData() const
{
    // Clones are handed out, so the caller cannot change this channel's blocks through them.
    std::vector<std::shared_ptr<GChRawData>> copies;
    copies.reserve(rawData_.size());
    for (const auto& block : rawData_)
        copies.push_back(block->Clone());
    return copies;
}

void GCh::CutBefore(std::int64_t time)
{
    for (const auto& block : rawData_)
        block->CutBefore(time);
    // Blocks left with no samples are dropped so that FindRange and the recount see only blocks
    // with samples.
    std::erase_if(rawData_, [](const auto& block) { return block->GetCount() == 0; });
    // Count, first and last time are stored values, so they have to be refreshed after the cut.
    RecountFromBlocks();
}

void GCh::CutAfter(std::int64_t time)
{
    for (const auto& block : rawData_)
        block->CutAfter(time);
    std::erase_if(rawData_, [](const auto& block) { return block->GetCount() == 0; });
    RecountFromBlocks();
}

void GCh::ShiftTime(std::int64_t offset)
{
    // The stored times are moved directly, and each block shifts its own samples.
    firstTime_ = AddWrapping(firstTime_, offset);
    lastTime_ = AddWrapping(lastTime_, offset);
    for (const auto& block : rawData_)
        block->ShiftTime(offset);
}

std::pair<ChDataIterator, ChDataIterator> GCh::FindRange(std::int64_t from, std::int64_t to) const
{
    // For from = -5 and to = -1 the window becomes [0, INT64_MAX].
    const std::int64_t windowFrom = std::max<std::int64_t>(from, 0);
    const std::int64_t windowTo = to < 0 ? std::numeric_limits<std::int64_t>::max() : to;

    // The end position is one past the last sample of the last block, or a default iterator when
    // there are no blocks.
    ChDataIterator endPosition = rawData_.empty()
        ? ChDataIterator(*this)
        : ChDataIterator(*this, static_cast<std::uint32_t>(rawData_.size() - 1),
                         SampleCount(*rawData_.back()));
    // Loaded so that it can be compared with and returned like the other iterators.
    endPosition.Load();
    // A window that ends before it starts holds no samples.
    if (windowTo < windowFrom)
        return {endPosition, endPosition};

    // A block without samples has no time span, whatever its stored times say.
    const auto meetsWindow = [&](const std::shared_ptr<GChRawData>& block) {
        // The block's span [first, last] must overlap the window [windowFrom, windowTo].
        return block->GetCount() != 0 && block->GetFirstTime() <= windowTo
            && block->GetLastTime() >= windowFrom;
    };

    const auto first = std::find_if(rawData_.begin(), rawData_.end(), meetsWindow);
    if (first == rawData_.end())
        return {endPosition, endPosition};
    // The last sample strictly before the window, or the block's first sample.
    const int lowerBound = (*first)->LowerBound(windowFrom);
    // The begin steps back one so that a sample before the window is included: a lower bound of 5
    // gives index 4, and a lower bound of 0 stays at 0.
    ChDataIterator begin(*this, static_cast<std::uint32_t>(first - rawData_.begin()),
                         lowerBound == 0 ? 0 : lowerBound - 1);
    // A begin already at the end position leaves nothing to walk.
    if (begin == endPosition)
        return {endPosition, endPosition};
    begin.Load();

    // The forward search found a matching block, so this backward search also finds one and the
    // dereference below is valid.
    const auto last = std::find_if(rawData_.rbegin(), rawData_.rend(), meetsWindow);
    const GChRawData& lastBlock = **last;
    const int count = SampleCount(lastBlock);
    // One past the first sample after the window; the whole block when the window reaches its end.
    const int upperBound = lastBlock.UpperBound(windowTo);
    // Converts the reverse iterator to an index: with 4 blocks and last at rbegin, 4 - 0 - 1 = 3.
    const auto lastIndex = static_cast<std::uint32_t>(rawData_.rend() - last - 1);
    // With count 10, an upper bound of 6 and the window ending before the block's last time,
    // endIndex is 7, which keeps one sample after the window.
    int endIndex = windowTo >= lastBlock.GetLastTime() || upperBound >= count
        ? count
        : upperBound + 1;
    // Sample times out of order (records that carry their own times, as read) can put the end
    // found in the block before the begin: the range is then empty, never one whose walk from
    // begin passes its end.
    if (lastIndex == begin.GetBlockIndex())
        endIndex = std::max(endIndex, begin.GetSampleIndex());
    ChDataIterator end(*this, lastIndex, endIndex);
    // Loaded like the begin, so both returned iterators are ready to read.
    end.Load();
    return {begin, end};
}

void GCh::RecountFromBlocks()
{
    // Summed in 64 bits; only the low 32 bits are stored in count_.
    std::uint64_t count = 0;
    for (const auto& block : rawData_)
        count += block->GetCount();
    count_ = static_cast<std::uint32_t>(count);
    // Relies on the blocks being in time order: the first block gives the first time and the last
    // block the last time.
    firstTime_ = rawData_.empty() ? -1 : rawData_.front()->GetFirstTime();
    lastTime_ = rawData_.empty() ? -1 : rawData_.back()->GetLastTime();
}

std::shared_ptr<GCh> MakeGCh(const ICh& source)
{
    // Properties and cloned blocks, through the GCh(const ICh&) constructor.
    return std::make_shared<GCh>(source);
}

} // namespace VnGraphFileLib
