#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vnfl {

// One channel of a .kmx document; the builders fill it, the writer reads it. A record whose `data`
// is empty is skipped by the writer but still counts for the channel number.
struct KmxChRecord {
    std::int32_t type = 0;                  // channel type code; 0 = the record holds no channel
    std::string tag;                        // ANSI (CP932); the tagged writer form writes it on `name`
    std::vector<std::uint8_t> data;         // raw samples as the device stores them (little-endian)
    std::uint16_t lower_limit = 0;          // raw 16-bit lower alarm limit
    std::uint16_t upper_limit = 0;          // raw 16-bit upper alarm limit
    std::int32_t lower_on = 0;              // non-zero when the lower limit is in use
    std::int32_t upper_on = 0;              // non-zero when the upper limit is in use
    std::uint64_t unix_time = 0;            // Unix time (seconds) of the first sample of `data`
    std::uint16_t data_id = 0;              // the device's identifier of this recording
    std::int32_t count = 0;                 // samples in `data`
    std::string scale;                      // scale-expression text: UTF-8 for the model codes 64, 65,
                                            // 66, 258 and 259, ANSI (CP932) otherwise
    std::vector<std::uint8_t> record_prop;  // copy of the device's settings block
};

}  // namespace vnfl
