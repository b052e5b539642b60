#pragma once

// Running the parsers and builders directly and reading what they filled.

#include "FakeDevices.h"

#include "libs/filewriter/KmxChRecordSet.h"
#include "libs/filewriter/VNFL_Exception.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vnfl_test {

// What an export would return for the run: 0 when it fills the set, else category + code.
template <typename Run>
int Outcome(Run&& run)
{
    try {
        run();
    } catch (const vnfl::VNFL_Exception& e) {
        return e.category + e.code;
    }
    return 0;
}

// `n` 16-bit samples first, first + 1, ..., little-endian as the device stores them.
inline Bytes Ramp16(std::uint16_t first, int n)
{
    Bytes out;
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint16_t>(first + i);
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return out;
}

// 4-byte frames of two channels' samples, channel A first.
inline Bytes Frames(const Bytes& a, const Bytes& b)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < a.size() && i + 1 < b.size(); i += 2) {
        out.insert(out.end(), {a[i], a[i + 1], b[i], b[i + 1]});
    }
    return out;
}

// A cumulative entry: the 64-bit little-endian time, then the value's bytes.
inline Bytes Entry(std::uint64_t time, const Bytes& value)
{
    Bytes out;
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(static_cast<std::uint8_t>(time >> shift));
    out.insert(out.end(), value.begin(), value.end());
    return out;
}

}  // namespace vnfl_test
