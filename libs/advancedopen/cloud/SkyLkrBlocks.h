#pragma once

// Runs of device samples joined from the data-download pages: a block holds consecutive data
// numbers at one fixed interval; the KS6 monitor run holds the records numbered 0.

#include "libs/advancedopen/cloud/SkyLkrValues.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace SkyLkr {

template <typename Record, typename Number>
struct DLDATABlockOf {
    int filled = 0;              // 0 = empty
    std::int64_t firstTime = 0;
    std::int64_t lastTime = 0;
    Number lastNumber = 0;
    std::int32_t interval = 0;   // seconds; 0 until the second record
    std::vector<std::uint16_t> values1;
    std::vector<std::uint16_t> values2;

    // An empty block takes any record; otherwise only the next data number (wrapping at the
    // number's width), later than the last time by exactly the interval (the first step sets it).
    bool TryAppend(const Record& record);
};
using HX4DLDATABlock = DLDATABlockOf<HX4DLDATARecord, std::uint16_t>;
using KS6DLDATABlock = DLDATABlockOf<KS6DLDATARecord, std::int32_t>;

struct KS6DLDATAMonitor {
    struct Item {
        std::int64_t time = 0;
        std::uint16_t value1 = 0;
        std::uint16_t value2 = 0;
    };
    std::int64_t firstTime = 0;
    std::int64_t lastTime = 0;
    std::deque<Item> items;

    // Takes records numbered 0 whose time is later than the run's last one.
    bool TryAppend(const KS6DLDATARecord& record);
};

} // namespace SkyLkr
