#pragma once

#include "libs/filewriter/KmxChRecord.h"
#include "libs/filewriter/VnFlTime.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vnfl {

// Everything one export run writes: filled by a family builder, read by the writer.
struct KmxChRecordSet {
    std::int32_t model_code = 0;              // GetModelCode(serial)
    std::uint32_t serial = 0;                 // bits 17-23 carry the model code
    std::int32_t unit_index = 0;              // a remote unit's index byte (0-255); not written
    QString name;                             // logger name, written as every channel's `name`
    std::uint16_t interval = 0;               // recording interval in seconds, common to all records
    std::vector<KmxChRecord> records;         // in channel order
    VnFlTime time;                            // copy of the caller's time-zone values
    std::vector<std::uint8_t> settings;       // copy of the settings block where the builder keeps one
};

}  // namespace vnfl
