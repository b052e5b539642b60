#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace VnGraphFileLib {

// What tells the two files of the 4-channel logger apart: .n6m from its voltage model and .n6k
// from its thermocouple model share one layout (FileN6File and the classes it holds) and differ
// only in what these two sets of traits give.

struct FileN6mVariant
{
    // Bytes per sample: a little-endian int32.
    static constexpr unsigned SampleWidth = 4;
    // Channels carry limits and a scale expression from the settings table.
    static constexpr bool HasLimitsAndScale = true;
    static constexpr std::string_view FileHeaderWhere = "VnGraphFileLib::FileN6mFileHeader::LoadImpl";
    static constexpr std::string_view SettingsTableWhere =
        "VnGraphFileLib::FileN6mSettingsTable::LoadImpl";

    static QString ModelName();         // "BXN-6V"
    static QString ChClassName();       // "FileN6mCh"
    static QString RawDataClassName();  // "FileN6mChRawData"
    // Range code 0xA1: type 145, 5 decimals; 0xA2: type 146 (voltage in 100 µV steps),
    // 4 decimals. False, with the outputs untouched, for any other code.
    static bool RangeToType(std::uint8_t range, std::uint32_t& type, int& decimals);
    // The value of the SampleWidth bytes at `sample`: the int32 v; no value (NoValueMarker) for
    // the sixteen largest int32 values; type 145: v / 100000.0; type 146: v / 10000.0; any other
    // type: no value.
    static double Decode(const std::uint8_t* sample, std::uint32_t type);
};

struct FileN6kVariant
{
    // Bytes per sample: a little-endian uint16.
    static constexpr unsigned SampleWidth = 2;
    // Channels have no limits and an empty four-line scale expression.
    static constexpr bool HasLimitsAndScale = false;
    static constexpr std::string_view FileHeaderWhere = "VnGraphFileLib::FileN6kFileHeader::LoadImpl";
    static constexpr std::string_view SettingsTableWhere =
        "VnGraphFileLib::FileN6kSettingsTable::LoadImpl";

    static QString ModelName();         // "BXN-6TC"
    static QString ChClassName();       // "FileN6kCh"
    static QString RawDataClassName();  // "FileN6kChRawData"
    // Range code 0x0D: type 13 (Celsius), 1 decimal. False, with the outputs untouched, for any
    // other code.
    static bool RangeToType(std::uint8_t range, std::uint32_t& type, int& decimals);
    // The value of the uint16 w at `sample` in degrees, whatever the type: below 0xEEEE
    // (w - 1000) x 0.1; above 0xF93C (w as int16 - 1000) x 0.1; from 0xEEEE to 0xF93C no value
    // (NoValueMarker).
    static double Decode(const std::uint8_t* sample, std::uint32_t type);
};

} // namespace VnGraphFileLib
