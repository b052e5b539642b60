#pragma once

#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A recorded Celsius channel (type 13, one decimal place) of `blockCount` blocks of `perBlock` raw
// device codes each, one `interval` apart from `first` (2020-09-13), the blocks one day of samples apart;
// code i of every block = codeOf(i) (value = (code - 1000) / 10 degrees).
template <class CodeOf>
std::shared_ptr<VnGraphFileLib::GCh> CelsiusChannel(const QString& name, std::uint32_t blockCount,
                                                    std::uint32_t perBlock, std::int64_t interval, CodeOf codeOf,
                                                    std::int64_t first = 1'600'000'000'000)
{
    constexpr std::uint32_t celsius = 13;
    std::vector<std::uint8_t> bytes(std::size_t{perBlock} * 2);
    for (std::uint32_t i = 0; i < perBlock; ++i) {
        const auto code = static_cast<std::uint16_t>(codeOf(i));
        bytes[2 * i] = static_cast<std::uint8_t>(code & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(code >> 8);
    }
    std::vector<std::shared_ptr<VnGraphFileLib::GChRawData>> blocks;
    for (std::uint32_t b = 0; b < blockCount; ++b) {
        const std::int64_t start = first + std::int64_t{b} * (std::int64_t{perBlock} + 1440) * interval;
        auto block = std::make_shared<VnGraphFileLib::GChRawData>();
        block->SetType(celsius);
        block->SetInterval(interval);
        block->SetFirstTime(start);
        block->SetLastTime(start + (std::int64_t{perBlock} - 1) * interval);
        block->SetCount(perBlock);
        block->AppendBytes(bytes);
        blocks.push_back(std::move(block));
    }
    auto channel = std::make_shared<VnGraphFileLib::GCh>();
    channel->SetType(celsius);
    channel->SetInterval(interval);
    channel->SetDecimals(1);
    channel->SetCount(blockCount * perBlock);
    channel->SetChName(name);
    channel->SetRawData(std::move(blocks));
    return channel;
}
