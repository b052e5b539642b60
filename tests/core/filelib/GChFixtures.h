#pragma once

#include "core/filelib/GCh.h"
#include "core/filelib/RawDataInvalidInterval.h"
#include "core/filelib/RawDataValidInterval.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Small channels built in code for the generic-channel tests.
namespace GChFixtures {

// A fixed-interval block of computed values: sample i at first + i x interval.
inline std::shared_ptr<VnGraphFileLib::RawDataValidInterval>
FixedBlock(std::int64_t first, std::int64_t interval, std::initializer_list<double> values)
{
    auto block = std::make_shared<VnGraphFileLib::RawDataValidInterval>();
    block->SetFirstTime(first);
    block->SetInterval(interval);
    for (const double value : values)
        block->Append(value);
    return block;
}

// A block whose samples carry their own times.
inline std::shared_ptr<VnGraphFileLib::RawDataInvalidInterval>
TimedBlock(std::initializer_list<std::pair<std::int64_t, double>> samples)
{
    auto block = std::make_shared<VnGraphFileLib::RawDataInvalidInterval>();
    for (const auto& [time, value] : samples)
        block->Append(time, value);
    return block;
}

// A channel holding the blocks, with count, first and last time taken from them.
inline VnGraphFileLib::GCh
Channel(std::vector<std::shared_ptr<VnGraphFileLib::GChRawData>> blocks)
{
    VnGraphFileLib::GCh channel;
    std::uint32_t count = 0;
    for (const auto& block : blocks)
        count += block->GetCount();
    channel.SetCount(count);
    if (!blocks.empty()) {
        channel.SetFirstTime(blocks.front()->GetFirstTime());
        channel.SetLastTime(blocks.back()->GetLastTime());
    }
    channel.SetRawData(std::move(blocks));
    return channel;
}

} // namespace GChFixtures
