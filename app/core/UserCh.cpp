#include "app/core/UserCh.h"

#include "VnGraphMacro.h"
#include "core/base/TextConv.h"
#include "core/filelib/Markers.h"
#include "core/filelib/RawDataInvalidInterval.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/WrapArith.h"

#include <cfloat>

using namespace VnGraphFileLib;

namespace {

double LimitOrNone(const QString& text, double none)
{
    return text.isEmpty() ? none : ParseCDouble(text);
}

// The samples of one engine block as a raw-data block of the macro type. A negative interval
// (the host's own views answer -1 for samples with their own times) is no step to space samples
// by: such a block keeps its samples' times like one of interval 0.
std::shared_ptr<GChRawData> MakeBlock(const VnGraphMacroDataBlock& source)
{
    const int count = source.GetCount();
    const std::int64_t interval = source.GetInterval();
    const auto sample = [&source](int index, std::int64_t& time) {
        double value = 0;
        if (!source.GetData(index, time, value))
            value = NoValueMarker;
        return value;
    };

    std::shared_ptr<GChRawData> block;
    if (interval <= 0) {
        auto ownTimes = std::make_shared<RawDataInvalidInterval>();
        for (int j = 0; j < count; ++j) {
            std::int64_t time = 0;
            const double value = sample(j, time);
            ownTimes->Append(time, value);  // sets the first and the last time
        }
        block = ownTimes;
    } else {
        auto evenly = std::make_shared<RawDataValidInterval>();
        std::int64_t firstTime = 0;
        sample(0, firstTime);
        evenly->SetFirstTime(firstTime);
        evenly->SetInterval(interval);
        for (int j = 0; j < count; ++j) {
            std::int64_t time = 0;  // the block's grid gives the times
            evenly->Append(sample(j, time));  // sets the last time on the grid
        }
        block = evenly;
    }
    block->SetType(UserCh::MacroChType);
    block->SetInterval(interval);
    return block;
}

// The first block's interval when every block shares it and starts a whole number of intervals
// after the first block; else -1. Several blocks whose samples carry their own times (interval
// 0 or below) have no common step either.
std::int64_t CommonInterval(const std::vector<std::shared_ptr<GChRawData>>& blocks)
{
    if (blocks.empty())
        return -1;
    const std::int64_t interval = blocks.front()->GetInterval();
    const std::int64_t origin = blocks.front()->GetFirstTime();
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        const GChRawData& block = *blocks[i];
        if (interval <= 0 || block.GetInterval() != interval
            || WrapSub(block.GetFirstTime(), origin) % interval != 0)
            return -1;
    }
    return interval;
}

} // namespace

UserCh::~UserCh() = default;

void UserCh::FromMacroCh(const VnGraphMacroCh& source)
{
    SetSerial(ParseCUnsignedLong(QStringLiteral("0x") + source.GetSerial(), 0));
    SetChName(source.GetName());
    SetType(MacroChType);
    SetDecimals(source.GetDecimals());
    SetUpperLimit(LimitOrNone(source.GetUpperLimit(), DBL_MAX));
    SetLowerLimit(LimitOrNone(source.GetLowerLimit(), -DBL_MAX));
    SetTimeDiff(source.GetTimeDiff());
    SetScaleUnit(source.GetUnit());

    rawData_.clear();
    const int blockCount = source.GetBlockCount();
    for (int i = 0; i < blockCount; ++i) {
        const VnGraphMacroDataBlock* block = source.GetBlock(i);
        if (block && block->GetCount() > 0)
            rawData_.push_back(MakeBlock(*block));
    }
    SetInterval(CommonInterval(rawData_));
}
