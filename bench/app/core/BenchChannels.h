#pragma once

#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A recorded Celsius channel (type 13) of one block of `count` raw device codes, one `interval`
// apart from 2020-09-13, code i = codeOf(i) (value = (code - 1000) / 10 degrees).
template <class CodeOf>
std::shared_ptr<VnGraphFileLib::GCh> CelsiusChannel(const QString& name, std::uint32_t count, std::int64_t interval,
                                                    CodeOf codeOf)
{
    constexpr std::uint32_t celsius = 13;
    constexpr std::int64_t first = 1'600'000'000'000;
    std::vector<std::uint8_t> bytes(std::size_t{count} * 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto code = static_cast<std::uint16_t>(codeOf(i));
        bytes[2 * i] = static_cast<std::uint8_t>(code & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(code >> 8);
    }
    auto block = std::make_shared<VnGraphFileLib::GChRawData>();
    block->SetType(celsius);
    block->SetInterval(interval);
    block->SetFirstTime(first);
    block->SetLastTime(first + (std::int64_t{count} - 1) * interval);
    block->SetCount(count);
    block->AppendBytes(bytes);
    auto channel = std::make_shared<VnGraphFileLib::GCh>();
    channel->SetType(celsius);
    channel->SetInterval(interval);
    channel->SetDecimals(1);
    channel->SetCount(count);
    channel->SetChName(name);
    channel->SetRawData({block});
    return channel;
}
