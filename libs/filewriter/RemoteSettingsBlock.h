#pragma once

#include <cstddef>

namespace vnfl {

// Layout of a remote unit's settings block: 64 bytes, little-endian. The models 96 and 98 use a
// 128-byte block whose first 64 bytes carry the same fields. Offsets in bytes.
struct RemoteSettingsBlock {
    static constexpr std::size_t kSize = 64;
    static constexpr std::size_t kLargeSize = 128;

    static constexpr std::size_t kInterval = 0;         // uint16, seconds
    static constexpr std::size_t kField2 = 2;           // 8 bytes
    static constexpr std::size_t kField10 = 10;         // uint8
    static constexpr std::size_t kField11 = 11;         // uint8
    static constexpr std::size_t kField12 = 12;         // uint32; model 96: its low 16 bits are the
                                                        // seconds from the last sample to the cumulative readings
    static constexpr std::size_t kField16 = 16;         // uint8
    static constexpr std::size_t kField17 = 17;         // uint8
    static constexpr std::size_t kUnitInterval = 18;    // uint8, coded interval
    static constexpr std::size_t kCh1Interval = 19;     // uint8, coded interval
    static constexpr std::size_t kCh1Lower = 20;        // int16 raw; -4000 = off
    static constexpr std::size_t kCh1Upper = 22;        // int16 raw; 11000 = off
    static constexpr std::size_t kCh2Interval = 24;     // uint8, coded interval
    static constexpr std::size_t kCh2Lower = 25;        // int16 raw (two-channel families)
    static constexpr std::size_t kCh2Upper = 27;        // int16 raw; model 258: bytes 27 and 28 are
                                                        // the decibel variant's check bytes
    static constexpr std::size_t kPulseCumulative = 25; // uint32, models 97/258 variant 165: cumulative count
    static constexpr std::size_t kLimitFlags = 29;      // pulse family: bit 0 lower on, bit 1 upper on
    static constexpr std::size_t kDataLength = 30;      // uint16, sample bytes held
    static constexpr std::size_t kCheckComplement = 31; // pulse family: complement of byte 30
    static constexpr std::size_t kField32 = 32;         // uint16
    static constexpr std::size_t kDataId = 34;          // uint16
    static constexpr std::size_t kSerial = 36;          // uint32; bits 17-23 the model code
    static constexpr std::size_t kField40 = 40;         // uint8
    static constexpr std::size_t kPulseFlags = 41;      // pulse family: bit 4 a flag, bits 0-3 a value
    static constexpr std::size_t kCh1Type = 42;         // uint8 channel type code
    static constexpr std::size_t kCh2Type = 43;         // uint8 (not used by the pulse family)
    static constexpr std::size_t kField44 = 44;         // 8 bytes
    static constexpr std::size_t kName = 52;            // ANSI, up to the first zero within 8 bytes
    static constexpr std::size_t kNameWidth = 8;
    static constexpr std::size_t kUnitIndex = 60;       // uint8; two units of one device: consecutive
    static constexpr std::size_t kField61 = 61;         // int8
    static constexpr std::size_t kVariant = 62;         // uint8; models 97/258: 161-165
    static constexpr std::size_t kField63 = 63;         // uint8

    // Further fields of model 96's 128-byte block.
    static constexpr std::size_t kIlluminanceCumUpper = 71;  // uint16 upper limit of the cumulative illuminance
    static constexpr std::size_t kUvCumUpper = 73;           // uint16 upper limit of the cumulative UV
    static constexpr std::size_t kIlluminanceCumValue = 117; // int16 cumulative illuminance reading
    static constexpr std::size_t kUvCumValue = 119;          // int16 cumulative UV reading
};

}  // namespace vnfl
